#pragma once
// TfmZayava: the dialog "Доходы помесячно (накопительным итогом)" of the
// recalculation of the standard deductions on the taxpayer's application:
// twelve sums, field N holding the income from January through month N.
// "Да" and Enter close it with OK, "Нет" and Escape cancel. A field the user
// emptied reads as 0: clearing a field means "nothing" there.
// Layout in zayava.ui.

#include <QDialog>
#include <memory>

#include "base/money.h"

namespace Ui {
class fmZayava;
}
class QPushButton;
class TMaskedEdit;

class TfmZayava : public QDialog {
  Q_OBJECT
 public:
  explicit TfmZayava(QWidget* owner);
  ~TfmZayava() override;

  // month 1..12.
  Money Month(int month) const;
  void SetMonth(int month, Money sum);
  TMaskedEdit* MonthField(int month) const;

  QPushButton* OkButton() const;
  QPushButton* CancelButton() const;

 private:
  std::unique_ptr<Ui::fmZayava> ui_;
};
