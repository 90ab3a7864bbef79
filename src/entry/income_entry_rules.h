#pragma once
// TIncomeEntryRules: how the income code and the deduction code chosen from
// the code dictionary drive the fields of one income entry — which fields
// take input, whether the deduction sum is shown, typed, computed as a share
// of the income, follows the income, or is capped, and whether the month of a
// sale is asked.
//
// It is the model behind the income entry dialogs and holds no widget: the
// dialog passes every user action in (a code chosen, a sum typed) and copies
// the field texts and the Look() back onto its controls. Sums are field texts
// as the user sees them, with "," as the decimal separator; an empty text is
// an empty field. Codes are decimal texts, empty when none is chosen.
//
// Three variants: the 13 % income dialog applies the rules as they are; the
// 35 % source dialog keeps the income sum and the previous deduction's
// attributes when another income is chosen, knows no normative percentage,
// and always shows the deduction it computes from the income, 0 included.
// The currency frame works on the income converted into roubles: it keeps
// the income sum when another income is chosen but forgets the deduction's
// attributes, and on every change of the rouble income shows the deduction
// again — computed, equivalent, or 0 for one the user types — 0 included.

#include <cstdint>
#include <optional>
#include <string>

#include "base/money.h"

// What the dictionary says about one deduction code under one income.
struct TDeductionRule {
  bool Visible = false;     // the deduction sum is shown (false only for "no deduction")
  bool Enabled = false;     // the user types the sum; otherwise it is computed
  bool Equivalent = false;  // the sum follows the income sum
  Money MaxSum;             // ceiling in roubles; 0 is none
  uint16_t Percent = 0;     // normative share of the income in percent; 0 is none
  bool operator==(const TDeductionRule&) const = default;
};

// How the entry's controls look after the last action.
struct TIncomeEntryLook {
  bool IncomeSumEditable = false;
  bool DeductionEnabled = false;  // the deduction code's label and picker button
  bool DeductionSumLabelEnabled = false;
  bool DeductionSumVisible = true;
  bool DeductionSumEditable = false;
  bool SaleMonthEditable = false;
  bool operator==(const TIncomeEntryLook&) const = default;
};

// One stored income entry, as far as the rules are concerned.
struct TIncomeEntryValues {
  uint32_t IncomeCode = 0;
  Money IncomeSum;
  uint32_t SubtractCode = 0;
  Money SubtractSum;
  uint32_t SubtractPercent = 0;
  uint16_t SaleMonth = 0;
  bool operator==(const TIncomeEntryValues&) const = default;
};

class TIncomeEntryRules {
 public:
  enum class TVariant { Thirteen, ThirtyFive, Currency };

  // What the dictionary says about an income code.
  struct TIncomeInfo {
    bool HasDeductions = false;
    bool SaleDate = false;
  };

  explicit TIncomeEntryRules(TVariant variant = TVariant::Thirteen) : variant_(variant) {}

  // Fills the entry from a stored one. income is the dictionary's entry of
  // its code and deduction that of its deduction code under that income;
  // nullptr when the dictionary does not have it.
  void Fill(const TIncomeEntryValues& entry, const TIncomeInfo* income, const TDeductionRule* deduction);

  // An income code chosen from the picker. Returns false, changing nothing,
  // when it is the code already chosen.
  bool ChooseIncome(const std::string& code, const TIncomeInfo& income);
  // A deduction code chosen from the picker; false when it is the current one.
  bool ChooseDeduction(const std::string& code, const TDeductionRule& deduction);
  // The user changed the income sum field to text.
  void IncomeSumChanged(const std::string& text);
  // The user changed the deduction sum field to text; a sum above the
  // ceiling becomes the ceiling.
  void DeductionSumChanged(const std::string& text);
  // The user changed the month field: 13 and above read 12, 0 reads 1.
  void SaleMonthChanged(const std::string& text);

  const std::string& IncomeCode() const { return incomeCode_; }
  const std::string& IncomeSum() const { return incomeSum_; }
  const std::string& DeductionCode() const { return deductionCode_; }
  const std::string& DeductionSum() const { return deductionSum_; }
  const std::string& SaleMonth() const { return saleMonth_; }
  bool HasDeductions() const { return hasDeductions_; }
  const TDeductionRule& Deduction() const { return deduction_; }
  // The normative percentage in force (stored with the entry).
  uint16_t Percent() const { return percent_; }
  const TIncomeEntryLook& Look() const { return look_; }

  // The entry as it is stored: empty fields are 0.
  TIncomeEntryValues Values() const;

  // A sum as its field shows it: "2000", "2000,11"; nullopt for an empty or
  // unreadable text.
  static std::string SumText(Money value);
  static std::optional<Money> ParseSum(const std::string& text);

 private:
  // The deduction that a computed or equivalent deduction takes from the
  // income; nullopt leaves the field as it is.
  std::optional<std::string> DeductionFromIncome() const;
  void ShowDeductionAttributes();

  TVariant variant_;
  std::string incomeCode_, incomeSum_, deductionCode_, deductionSum_, saleMonth_;
  bool hasDeductions_ = false;
  TDeductionRule deduction_;
  uint16_t percent_ = 0;
  TIncomeEntryLook look_;
};
