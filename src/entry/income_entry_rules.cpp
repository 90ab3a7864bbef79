/*
 * Implements the income entry model: each user action (Fill, ChooseIncome, ChooseDeduction and the
 * Changed handlers) rewrites the field texts and look_, and Values reads those texts back as
 * stored numbers. The deduction rule and percent_, shared by these methods, decide through
 * DeductionFromIncome and IncomeSumChanged whether the deduction sum is computed, follows the
 * income, is capped or stays as typed. Sums cross between fields and Money as comma texts through
 * SumText and ParseSum.
 */
#include "entry/income_entry_rules.h"

#include <algorithm>
#include <charconv>

namespace {

std::string CodeText(uint32_t code) { return std::to_string(code); }

// Leading spaces are skipped. from_chars leaves value at 0 when no digits follow or the number
// overflows, so " 12" gives 12 while "", blank text and "ab" give 0.
uint32_t ParseCode(const std::string& text) {
  uint32_t value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  while (first != last && *first == ' ') ++first;
  std::from_chars(first, last, value);
  return value;
}

}  // namespace

// Replaces every '.' of the stored text with ',', so a stored "2000.11" shows as "2000,11".
std::string TIncomeEntryRules::SumText(Money value) {
  std::string s = value.ToStoredText();
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

std::optional<Money> TIncomeEntryRules::ParseSum(const std::string& text) {
  // Blank text is an empty field and yields nullopt before Money::Parse sees it.
  if (text.find_first_not_of(' ') == std::string::npos) return std::nullopt;
  return Money::Parse(text, ',');
}

void TIncomeEntryRules::Fill(const TIncomeEntryValues& entry, const TIncomeInfo* income,
                             const TDeductionRule* deduction) {
  *this = TIncomeEntryRules(variant_);
  if (entry.IncomeCode == 0) return;  // looks like a new entry

  incomeCode_ = CodeText(entry.IncomeCode);
  incomeSum_ = entry.IncomeSum.IsZero() ? std::string() : SumText(entry.IncomeSum);
  look_.IncomeSumEditable = true;
  // The 35 % variant keeps percent_ at 0 in every method, so a stored percentage is ignored there.
  if (variant_ != TVariant::ThirtyFive) percent_ = static_cast<uint16_t>(entry.SubtractPercent);
  if (!income) return;  // a code the dictionary no longer has: no deduction part

  if (income->SaleDate && variant_ == TVariant::Thirteen) {
    look_.SaleMonthEditable = true;
    // Goes through the month rule, so a stored 0 shows as "1".
    SaleMonthChanged(std::to_string(entry.SaleMonth));
  }
  hasDeductions_ = income->HasDeductions;
  if (!hasDeductions_) return;
  look_.DeductionEnabled = true;
  deductionCode_ = CodeText(entry.SubtractCode);
  deductionSum_ = entry.SubtractSum.IsZero() ? std::string() : SumText(entry.SubtractSum);
  // A deduction code the dictionary lacks under this income empties both deduction fields, while
  // the deduction picker stays enabled.
  if (!deduction) {
    deductionCode_.clear();
    deductionSum_.clear();
    return;
  }
  deduction_ = *deduction;
  if (variant_ != TVariant::ThirtyFive) percent_ = deduction->Percent;
  ShowDeductionAttributes();
  // A computed or equivalent deduction replaces the stored sum with one taken from the current
  // income; any other deduction keeps the stored sum.
  if (std::optional<std::string> sum = DeductionFromIncome()) deductionSum_ = *sum;
}

bool TIncomeEntryRules::ChooseIncome(const std::string& code, const TIncomeInfo& income) {
  if (code == incomeCode_) return false;
  incomeCode_ = code;
  // Only the 13 % variant empties the income sum; the other two keep it. Outside the 35 % variant
  // the previous deduction's rule and percentage are dropped as well.
  if (variant_ == TVariant::Thirteen) incomeSum_.clear();
  if (variant_ != TVariant::ThirtyFive) {
    deduction_ = TDeductionRule();
    percent_ = 0;
  }
  look_.IncomeSumEditable = true;
  deductionCode_.clear();
  deductionSum_.clear();
  hasDeductions_ = income.HasDeductions;
  look_.DeductionEnabled = hasDeductions_;
  look_.DeductionSumLabelEnabled = hasDeductions_;
  look_.DeductionSumVisible = true;
  // Until a deduction code is chosen, the sum field is shown but does not take input.
  look_.DeductionSumEditable = false;
  saleMonth_.clear();
  look_.SaleMonthEditable = income.SaleDate && variant_ == TVariant::Thirteen;
  return true;
}

bool TIncomeEntryRules::ChooseDeduction(const std::string& code, const TDeductionRule& deduction) {
  if (code == deductionCode_) return false;
  deductionCode_ = code;
  deductionSum_.clear();
  deduction_ = deduction;
  percent_ = variant_ != TVariant::ThirtyFive ? deduction.Percent : 0;
  ShowDeductionAttributes();
  if (std::optional<std::string> sum = DeductionFromIncome()) deductionSum_ = *sum;
  return true;
}

void TIncomeEntryRules::ShowDeductionAttributes() {
  look_.DeductionSumVisible = deduction_.Visible;
  look_.DeductionSumLabelEnabled = deduction_.Visible;
  look_.DeductionSumEditable = deduction_.Enabled;
}

std::optional<std::string> TIncomeEntryRules::DeductionFromIncome() const {
  const std::optional<Money> income = ParseSum(incomeSum_);
  // Example: income "2000,50" at 20 % gives 2000,50 × 20 / 100 = 400,10; an empty income gives
  // "0".
  if (percent_ != 0)
    return income ? SumText(Money::MulDivToKopecks(*income, Money::FromRoubles(percent_), 100)) : "0";
  // A deduction that is neither computed nor equivalent yields nullopt, so the caller leaves the
  // field as it is.
  if (!deduction_.Equivalent) return std::nullopt;
  // Without a ceiling the deduction is the income as typed, empty included.
  if (deduction_.MaxSum <= Money()) return incomeSum_;
  // Example: income 2500 with MaxSum 1000 gives the text of 1000; an empty income gives "0".
  return income ? SumText(std::min(*income, deduction_.MaxSum)) : "0";
}

void TIncomeEntryRules::IncomeSumChanged(const std::string& text) {
  incomeSum_ = text;
  // Without deductions, only the income text changes.
  if (!hasDeductions_) return;
  const Money income = ParseSum(incomeSum_).value_or(Money());
  Money deduction;
  if (variant_ == TVariant::ThirtyFive) {
    // percent_ is always 0 in this variant, so the deduction is the income when equivalent and 0
    // otherwise.
    deduction = deduction_.Equivalent ? income : Money();
  } else if (variant_ == TVariant::Currency) {
    // The rouble income was recomputed: a deduction neither computed nor
    // equivalent starts again from 0 for the user to type.
    if (percent_ != 0)
      deduction = Money::MulDivToKopecks(income, Money::FromRoubles(percent_), 100);
    else if (deduction_.Equivalent)
      deduction = income;
  } else {
    // The 13 % variant starts from the deduction already in the field, so a typed deduction
    // survives a change of income.
    deduction = ParseSum(deductionSum_).value_or(Money());
    if (percent_ != 0)
      deduction = Money::MulDivToKopecks(income, Money::FromRoubles(percent_), 100);
    else if (deduction_.Equivalent)
      deduction = income;
  }
  // The ceiling holds in every variant, and a MaxSum of 0 or below means none. Example: 20 % of
  // 10000 is 2000, which a MaxSum of 1500 cuts to 1500.
  if (deduction_.MaxSum > Money() && deduction > deduction_.MaxSum) deduction = deduction_.MaxSum;
  const bool showZero = variant_ != TVariant::Thirteen;
  // Only the 13 % variant shows a zero deduction as an empty field.
  deductionSum_ = deduction.IsZero() && !showZero ? std::string() : SumText(deduction);
}

void TIncomeEntryRules::DeductionSumChanged(const std::string& text) {
  // Text that does not parse, or parses at or below the ceiling, stays as typed.
  deductionSum_ = text;
  const std::optional<Money> sum = ParseSum(text);
  if (sum && deduction_.MaxSum > Money() && *sum > deduction_.MaxSum) deductionSum_ = SumText(deduction_.MaxSum);
}

void TIncomeEntryRules::SaleMonthChanged(const std::string& text) {
  saleMonth_ = text;
  // Blank text stays as typed.
  if (text.find_first_not_of(' ') == std::string::npos) return;
  // Unreadable text reads 0 and so becomes "1"; "15" becomes "12".
  const uint32_t month = ParseCode(text);
  if (month >= 13) saleMonth_ = "12";
  if (month == 0) saleMonth_ = "1";
}

TIncomeEntryValues TIncomeEntryRules::Values() const {
  // Empty or unreadable texts become 0 through ParseCode and ParseSum. The month is narrowed to 16
  // bits.
  TIncomeEntryValues v;
  v.IncomeCode = ParseCode(incomeCode_);
  v.IncomeSum = ParseSum(incomeSum_).value_or(Money());
  v.SubtractCode = ParseCode(deductionCode_);
  v.SubtractSum = ParseSum(deductionSum_).value_or(Money());
  v.SubtractPercent = percent_;
  v.SaleMonth = static_cast<uint16_t>(ParseCode(saleMonth_));
  return v;
}
