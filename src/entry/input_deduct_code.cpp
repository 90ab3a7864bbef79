/*
 * Fills the deduction picker with the deductions of one income code, each row carrying its index
 * into that income's list, and on a choice copies that entry's code, name and rule.
 */
#include "entry/input_deduct_code.h"

TfmInputDeductCode::TfmInputDeductCode(QWidget* owner, const QString& currentCode,
                                       const QString& incomeCode, const TIncomeDict& dict)
    : TDictionaryPicker(owner, QStringLiteral("fmInputDeductCode"), QStringLiteral("Справочник видов вычетов"),
                  QStringLiteral("lvDeductCode"), QStringLiteral("Виды вычетов")),
      income_(dict.FindIncome(incomeCode)) {
  // An income code the dictionary lacks leaves income_ null and the list without rows.
  if (!income_) return;
  for (size_t i = 0; i < income_->Deductions.size(); ++i)
    AddRow(income_->Deductions[i].Code, income_->Deductions[i].Name, static_cast<int>(i));
  Preselect(currentCode);
}

void TfmInputDeductCode::OnChosen(int data) {
  // data is the index AddRow stored, e.g. 2 for the third deduction; at() throws on an index
  // outside the list.
  const TDeductCodeEntry& d = income_->Deductions.at(static_cast<size_t>(data));
  code_ = d.Code;
  name_ = d.Name;
  rule_ = d.Rule();
}
