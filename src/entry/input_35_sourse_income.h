#pragma once
// TfmInput35SourseIncome: the dialog "Доход" of a source of incomes taxed at
// 35 % (prizes, winnings, interest above the norm...): its name, ИНН and КПП,
// one income code from the dictionary (35 % codes only) with its sum, the one
// deduction the code allows, and the tax withheld. TIncomeEntryRules (its
// 35 % variant) decides what the deduction becomes as the income changes.
// Layout in input_35_sourse_income.ui.
//
// "Да" and Enter run the source check, then the income tests; a fault the
// user fixes focuses its control, and for a missing code opens the picker.
// "Нет" and Escape cancel.

#include <memory>

#include "base/money.h"
#include "entry/source_fields.h"

namespace Ui {
class fmInput35SourseIncome;
}
class QLineEdit;
class QPushButton;
class TIncomeControls;

// What the dialog edits, as the source stores it.
struct TPrizeSource {
  QString SourseName, INN, KPP;
  uint32_t IncomeCode = 0;
  Money IncomeSum;
  uint32_t SubtractCode = 0;
  Money SubtractSum;
  Money HoldSum;
  bool operator==(const TPrizeSource&) const = default;
};

class TfmInput35SourseIncome : public TSourceDialog {
  Q_OBJECT
 public:
  TfmInput35SourseIncome(QWidget* owner, TPrompter& prompter);
  ~TfmInput35SourseIncome() override;

  void Fill(const TPrizeSource& source);
  TPrizeSource Result() const;

  // CheckData (TBoundDialog) runs the checks as "Да" does; its focus codes:
  // 1 name, 2 ИНН, 3 КПП, 4 income code, 5 income sum, 6 deduction code,
  // 7 deduction sum, 8 tax withheld.

  QLineEdit* IncomeCodePanel() const;
  QPushButton* IncomeCodeButton() const;
  TMaskedEdit* IncomeSumField() const;
  QPushButton* DeductionCodeButton() const;
  TMaskedEdit* DeductionSumField() const;
  TMaskedEdit* HeldTaxField() const;

 private:
  std::vector<TCheckFault> RecordFaults() const override;

  std::unique_ptr<Ui::fmInput35SourseIncome> ui_;
  TIncomeControls* income_ = nullptr;
  mutable Money held_;
};
