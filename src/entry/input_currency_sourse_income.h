#pragma once
// TfmInputCurrencySourseIncome: the dialog "Доход" that asks for the country,
// town and name of a source of foreign-currency income (up to 94 characters).
// Enter closes it with OK and Esc with cancel wherever the focus is. Layout
// in input_currency_sourse_income.ui.

#include <memory>
#include <string>

#include "entry/bound_dialog.h"

namespace Ui {
class fmInputCurrencySourseIncome;
}
class TMaskedEdit;

class TfmInputCurrencySourseIncome : public TBoundDialog {
  Q_OBJECT
 public:
  explicit TfmInputCurrencySourseIncome(QWidget* owner);
  ~TfmInputCurrencySourseIncome() override;

  QString SourseName() const;
  void SetSourseName(const QString& name);

  TMaskedEdit* NameEdit() const;

 private:
  std::unique_ptr<Ui::fmInputCurrencySourseIncome> ui_;
  mutable std::string name_;  // Windows-1251, as the record keeps it
};
