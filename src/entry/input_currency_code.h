#pragma once
// TfmInputCurrencyCode: the picker "Справочник валют", one row per currency
// of the exchange-rate reference in file order, with its code and name.
//
// It opens on the last row whose code equals the code it was given (the
// first row when none does), so a code the user already has is found again.
// The row selected when it closes with OK is the choice; with no rows there
// is no choice, ChosenCode() is empty and OK closes like cancel.

#include <QDialog>
#include <memory>
#include <vector>

#include "entry/reference_files.h"

namespace Ui {
class fmInputCurrencyCode;
}
class QTreeWidget;
class QPushButton;

class TfmInputCurrencyCode : public QDialog {
  Q_OBJECT
 public:
  // code: the code now in the field ("0" when the field is empty).
  TfmInputCurrencyCode(QWidget* owner, const std::vector<TCurrencyEntry>& currencies,
                       const QString& code);
  ~TfmInputCurrencyCode() override;

  const QString& ChosenCode() const { return chosenCode_; }
  const QString& ChosenName() const { return chosenName_; }

  QTreeWidget* List() const;

 private:
  void TryAccept();

  std::unique_ptr<Ui::fmInputCurrencyCode> ui_;
  QString chosenCode_;
  QString chosenName_;
};
