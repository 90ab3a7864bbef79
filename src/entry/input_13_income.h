#pragma once
// TfmInput13Income: the dialog "Сведения о доходе" for one income of a 13 %
// source: the income code and name from the code dictionary, the income sum,
// the deduction (expense) code and sum where the income allows one, and the
// month of receipt of a sale. TIncomeEntryRules decides, action by action,
// which fields take input and what the deduction sum becomes; the dialog
// only mirrors it onto its controls (TIncomeControls). Layout in
// input_13_income.ui.
//
// "Да" and Enter check the entry (one dialog per fault: fix, skip, skip
// all); a fault the user fixes focuses its control, and for a missing code
// opens the picker again. "Нет" and Escape cancel. Skipped faults let the
// dialog close with OK, except a missing income code: an income without its
// code can be neither stored nor summed, so the dialog stays open at it.
//
// The month of receipt is asked nowhere on screen (the field stays hidden);
// an income filled from a stored sale keeps its month, a stored 0 reading 1.

#include <memory>

#include "entry/bound_dialog.h"
#include "entry/income_entry_rules.h"
#include "model/sourse_income_info.h"

namespace Ui {
class fmInput13Income;
}
class QLabel;
class QLineEdit;
class QPushButton;
class TIncomeControls;
class TMaskedEdit;
class TPrompter;

class TfmInput13Income : public TBoundDialog {
  Q_OBJECT
 public:
  // A new income.
  TfmInput13Income(QWidget* owner, TPrompter& prompter);
  // An income filled from a stored entry.
  TfmInput13Income(QWidget* owner, TPrompter& prompter, const mTSourseIncome& entry);
  ~TfmInput13Income() override;

  static const QString& SectionName();

  // The entry as the dialog holds it now (empty fields are 0).
  mTSourseIncome Result() const;
  const TIncomeEntryRules& Rules() const;

  // CheckData (TBoundDialog) runs the check as "Да" does; its focus codes:
  // 1 income code, 2 income sum, 3 deduction code, 4 deduction sum.

  QLineEdit* IncomeCodePanel() const;
  QPushButton* IncomeCodeButton() const;
  TMaskedEdit* IncomeSumField() const;
  QLabel* DeductionCodeLabel() const;
  QLineEdit* DeductionCodePanel() const;
  QPushButton* DeductionCodeButton() const;
  QLabel* DeductionSumLabel() const;
  TMaskedEdit* DeductionSumField() const;
  TMaskedEdit* SaleMonthField() const;

 private:
  std::vector<TCheckFault> Faults() const override;
  QWidget* Unusable() const override;

  std::unique_ptr<Ui::fmInput13Income> ui_;
  TIncomeControls* income_ = nullptr;
  QString incomeName_;
};
