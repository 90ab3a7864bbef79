/*
 * Fills the income picker from the dictionary, skipping incomes whose rate differs from a
 * non-empty filter, and on a choice records the chosen entry's details and a rate.
 */
#include "entry/input_income_code.h"

TfmInputIncomeCode::TfmInputIncomeCode(QWidget* owner, const QString& currentCode,
                                       const QString& rateFilter, const TIncomeDict& dict)
    : TDictionaryPicker(owner, QStringLiteral("fmInputIncomeCode"), QStringLiteral("Справочник видов доходов"),
                  QStringLiteral("lvIncomeCode"), QStringLiteral("Наименование дохода")),
      dict_(dict),
      rateFilter_(rateFilter) {
  const auto& incomes = dict_.Incomes();
  // Row data is the index in the whole dictionary, not the row's position, so a filter leaves
  // gaps: row 0 may carry index 4.
  for (size_t i = 0; i < incomes.size(); ++i)
    if (rateFilter_.isEmpty() || incomes[i].Stav == rateFilter_)
      AddRow(incomes[i].Code, incomes[i].Name, static_cast<int>(i));
  Preselect(currentCode);
}

void TfmInputIncomeCode::OnChosen(int data) {
  // entry_ points into dict_, which is held by reference, so the dictionary must outlive the
  // picker's results.
  entry_ = &dict_.Incomes().at(static_cast<size_t>(data));
  code_ = entry_->Code;
  name_ = entry_->Name;
  hasDeductions_ = entry_->HasDeductions();
  saleDate_ = entry_->IsSale();
  bool ok = false;
  // Filter "13" gives rate 13, a filter that is no number gives 0, and an empty filter takes the
  // entry's own Rate().
  const int filter = rateFilter_.trimmed().toInt(&ok);
  rate_ = rateFilter_.isEmpty() ? entry_->Rate() : (ok ? filter : 0);
}
