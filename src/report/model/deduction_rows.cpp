/*
 * Counts the Appendix Д and К rows from the 13 % payers' items and the currency incomes, so that
 * the sheet counts match the rows the summaries build.
 */
#include "report/model/deduction_rows.h"

#include "report/model/income_codes.h"

// Only 0, 303 and 304 are refused, so 301 and 307 both qualify.
bool IsSecuritiesRowDeduction(int32_t deductCode) {
  return deductCode != deduct_code::kNone && deductCode != deduct_code::kPropertyFixed &&
         deductCode != deduct_code::kPropertyLongOwned;
}

kTProfessionalRows CountProfessionalRows(const kTDohody& incomes) {
  kTProfessionalRows rows;
  for (const kThirteenDoh& payer : incomes.Thirteen.Items)
    for (const kTSpisVidDoh& it : payer.Items) {
      rows.fees += income_code::IsAuthorFeeForRows(it.IncomeCode);
      rows.contracts += it.IncomeCode == income_code::kCivilContract;
    }
  for (const kTInoValutDoh& it : incomes.InoValut.Items) {
    // A currency fee needs rate 13, while a currency civil contract counts at any rate.
    rows.fees += it.Stav == 13 && income_code::IsAuthorFeeForRows(it.IncomeCode);
    rows.contracts += it.IncomeCode == income_code::kCivilContract;
  }
  return rows;
}

std::array<size_t, 4> CountSecuritiesRows(const kTDohody& incomes) {
  std::array<size_t, 4> rows{};
  for (const kThirteenDoh& payer : incomes.Thirteen.Items) {
    // Flags collapse repeats: two 1531 sales and one 1530 sale of one payer add one row each to
    // categories 1 and 0.
    std::array<bool, 4> has{};
    for (const kTSpisVidDoh& it : payer.Items)
      if (income_code::IsSecurities(it.IncomeCode) && IsSecuritiesRowDeduction(it.SubtractCode))
        has[it.IncomeCode - income_code::kSecuritiesTraded] = true;
    for (size_t c = 0; c < 4; ++c) rows[c] += has[c];
  }
  for (const kTInoValutDoh& v : incomes.InoValut.Items)
    if (income_code::IsSecurities(v.IncomeCode) && IsSecuritiesRowDeduction(v.SubtractCode))
      ++rows[v.IncomeCode - income_code::kSecuritiesTraded];
  return rows;
}
