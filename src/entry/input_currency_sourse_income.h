#pragma once
// TfmInputCurrencySourseIncome: the dialog "Доход" that asks for the country,
// town and name of a source of foreign-currency income (up to 94 characters).
// Enter closes it with OK and Esc with cancel wherever the focus is. Layout
// in input_currency_sourse_income.ui.

#include <memory>

#include "entry/name_dialog.h"

namespace Ui {
class fmInputCurrencySourseIncome;
}

class TfmInputCurrencySourseIncome : public TNameDialog {
  Q_OBJECT
 public:
  explicit TfmInputCurrencySourseIncome(QWidget* owner);
  ~TfmInputCurrencySourseIncome() override;

  QString SourseName() const { return Name(); }
  void SetSourseName(const QString& name) { SetName(name); }

  TMaskedEdit* NameEdit() const { return NameField(); }

 private:
  std::unique_ptr<Ui::fmInputCurrencySourseIncome> ui_;
};
