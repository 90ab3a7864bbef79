#pragma once
// TfmInputDeductCode: the picker "Справочник видов вычетов": the deductions
// the dictionary allows against one income code, in its order (the row "0",
// no deduction, included), starting with the current deduction selected.

#include "entry/dictionary_picker.h"
#include "entry/income_dict.h"

class TfmInputDeductCode : public TDictionaryPicker {
  Q_OBJECT
 public:
  TfmInputDeductCode(QWidget* owner, const QString& currentCode, const QString& incomeCode,
                     const TIncomeDict& dict = IncomeDictionary());

  // The choice, valid after OK.
  const QString& Code() const { return code_; }
  const QString& Name() const { return name_; }
  const TDeductionRule& Rule() const { return rule_; }

 protected:
  void OnChosen(int data) override;

 private:
  const TIncomeCodeEntry* income_ = nullptr;
  QString code_, name_;
  TDeductionRule rule_;
};
