// The rules by which the chosen income and deduction codes drive an income
// entry, as one table: each case is a few user actions and the fields they
// leave behind.

#include "entry/income_entry_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TVariant = TIncomeEntryRules::TVariant;
using TInfo = TIncomeEntryRules::TIncomeInfo;

// Deductions as the dictionary has them.
TDeductionRule Rule(bool visible, bool enabled, bool equivalent, int64_t maxSum, uint16_t percent) {
  // Arguments fill TDeductionRule by position (visible, enabled, equivalent, ceiling, percent),
  // and the ceiling becomes Money in whole roubles. For example, Rule(true, true, true, 2000, 0)
  // is an editable equivalent deduction with a 2 000 ceiling and no normative share.
  return {visible, enabled, equivalent, Money::FromRoubles(maxSum), percent};
}
// Not visible, so choosing code 0 hides the deduction sum. The "no deduction hides the sum" case
// also shows the sum stays empty while the income changes.
const TDeductionRule kNone = Rule(false, true, false, 0, 0);           // 0
// Equivalent, capped and not enabled, so the deduction is read-only and is the lower of income and
// ceiling. An income of 1 200 000 gives 1 000 000, and 800 000 stays 800 000.
const TDeductionRule k301 = Rule(true, false, true, 1000000, 0);       // sale, under 5 years
// Here a zero ceiling means no cap. The cases expect the deduction to copy the income exactly as
// typed, kopecks included, and to stay empty while there is no income.
const TDeductionRule k302 = Rule(true, false, true, 0, 0);             // sale, 5 years and more
// Neither equivalent nor normative, but enabled. What the user types stays: 1 500 remains after
// the income drops to 900.
const TDeductionRule k306 = Rule(true, true, false, 0, 0);             // documented expenses
// A 20 percent read-only share of the income. It is recomputed on every income change and reported
// back through Percent().
const TDeductionRule k405_20 = Rule(true, false, false, 0, 20);        // normative, literature
// Percent 0 and not equivalent, so nothing is computed. The deduction stays empty whatever income
// is typed.
const TDeductionRule k405_0 = Rule(true, false, false, 0, 0);          // normative, other fees
// Equivalent with a 2 000 ceiling and enabled, so the user may type a lower sum. A higher typed
// sum is cut back: with income 5 000, typing 2 500 shows 2000.
const TDeductionRule k501 = Rule(true, true, true, 2000, 0);           // gifts
// IncomeDecidesWhatIsAsked shows the flags: the first enables a deduction and the second asks for
// the month of sale. kGift carries the same flags as kFee.
const TInfo kWages{false, false}, kFee{true, false}, kSale{true, true}, kGift{true, false};

// One user step. Text holds the code or the typed text; Info matters only to Income and Rule only
// to Deduction.
struct TAction {
  enum { Income, Deduction, IncomeSum, DeductionSum, Month } Kind;
  std::string Text;
  TInfo Info{};
  TDeductionRule Rule{};
};
// Each helper builds one kind of step and leaves the members that kind ignores at their defaults.
TAction Income(std::string code, TInfo info) { return {TAction::Income, code, info, {}}; }
TAction Deduct(std::string code, TDeductionRule r) { return {TAction::Deduction, code, {}, r}; }
TAction Sum(std::string text) { return {TAction::IncomeSum, text, {}, {}}; }
TAction Typed(std::string text) { return {TAction::DeductionSum, text, {}, {}}; }

// A case runs its actions on fresh rules of the given variant. It then compares the two sums as
// field text, whether the deduction sum is visible and editable, and the normative percent.
struct TCase {
  const char* Name;
  TVariant Variant;
  std::vector<TAction> Actions;
  std::string IncomeSum, DeductionSum;
  bool SumVisible, SumEditable;
  uint16_t Percent;
};

// Each action goes to the rules method of its kind. The order of actions matters, because every
// call works from what the earlier ones left.
void Apply(TIncomeEntryRules& r, const TAction& a) {
  switch (a.Kind) {
    case TAction::Income: r.ChooseIncome(a.Text, a.Info); break;
    case TAction::Deduction: r.ChooseDeduction(a.Text, a.Rule); break;
    case TAction::IncomeSum: r.IncomeSumChanged(a.Text); break;
    case TAction::DeductionSum: r.DeductionSumChanged(a.Text); break;
    case TAction::Month: r.SaleMonthChanged(a.Text); break;
  }
}

// The variants differ on a new income. Under Thirteen, choosing another income clears sums and
// deduction. Under ThirtyFive, the typed 700 survives the switch from 3010 to 2740, and an emptied
// income shows deduction "0" rather than "".
const TVariant k13 = TVariant::Thirteen, k35 = TVariant::ThirtyFive;

// Sums are compared as text, so "1200,5" is kept as typed and "" differs from "0". A capped
// equivalent deduction shows "0" before any income, while 302 shows "". A worked rounding: 0,125 ×
// 20 % = 0,025, and the half kopeck goes to the even 0,02. Rechoosing the same code keeps what was
// entered.
const std::vector<TCase> kCases = {
    // A gift: equivalent up to 2 000, and the user may type less.
    {"2720/501 caps the income", k13, {Income("2720", kGift), Sum("5000"), Deduct("501", k501)}, "5000", "2000", true, true, 0},
    {"2720/501 follows a lower income", k13, {Income("2720", kGift), Sum("5000"), Deduct("501", k501), Sum("1500")}, "1500", "1500", true, true, 0},
    {"2720/501 typed above the ceiling", k13, {Income("2720", kGift), Sum("5000"), Deduct("501", k501), Typed("2500")}, "5000", "2000", true, true, 0},
    {"2720/501 typed below the ceiling", k13, {Income("2720", kGift), Sum("5000"), Deduct("501", k501), Typed("1200,5")}, "5000", "1200,5", true, true, 0},
    {"2720/501 before any income", k13, {Income("2720", kGift), Deduct("501", k501)}, "", "0", true, true, 0},
    // Authors' fees: a read-only share of the income, halves to the even kopeck.
    {"2201/405 normative 20 %", k13, {Income("2201", kFee), Sum("10000,55"), Deduct("405", k405_20)}, "10000,55", "2000,11", true, false, 20},
    {"2201/405 follows the income", k13, {Income("2201", kFee), Sum("10000"), Deduct("405", k405_20), Sum("20000")}, "20000", "4000", true, false, 20},
    {"2201/405 half a kopeck to even", k13, {Income("2201", kFee), Deduct("405", k405_20), Sum("0,125")}, "0,125", "0,02", true, false, 20},
    {"2201/405 income emptied", k13, {Income("2201", kFee), Sum("100"), Deduct("405", k405_20), Sum("")}, "", "", true, false, 20},
    {"2201/405 before any income", k13, {Income("2201", kFee), Deduct("405", k405_20)}, "", "0", true, false, 20},
    {"2299/405 has no normative", k13, {Income("2299", kFee), Sum("10000"), Deduct("405", k405_0)}, "10000", "", true, false, 0},
    {"2299/405 stays empty as the income changes", k13, {Income("2299", kFee), Sum("10000"), Deduct("405", k405_0), Sum("7000")}, "7000", "", true, false, 0},
    // Sales: equivalent, with or without a ceiling.
    {"1510/301 ceiling", k13, {Income("1510", kSale), Sum("1200000"), Deduct("301", k301)}, "1200000", "1000000", true, false, 0},
    {"1510/301 under the ceiling", k13, {Income("1510", kSale), Sum("800000"), Deduct("301", k301)}, "800000", "800000", true, false, 0},
    {"1510/302 equals the income as typed", k13, {Income("1510", kSale), Sum("1200000,50"), Deduct("302", k302)}, "1200000,50", "1200000,50", true, false, 0},
    {"1510/302 before any income stays empty", k13, {Income("1510", kSale), Deduct("302", k302)}, "", "", true, false, 0},
    {"1520/306 typed expenses stay", k13, {Income("1520", kSale), Sum("1000"), Deduct("306", k306), Typed("1500"), Sum("900")}, "900", "1500", true, true, 0},
    {"no deduction hides the sum", k13, {Income("1510", kSale), Sum("1000"), Deduct("0", kNone), Sum("2000")}, "2000", "", false, true, 0},
    // Another income forgets what the last one had.
    {"another income clears sums and deduction", k13, {Income("2201", kFee), Sum("100"), Deduct("405", k405_20), Income("2720", kGift)}, "", "", true, false, 0},
    {"the same income changes nothing", k13, {Income("2201", kFee), Sum("100"), Deduct("405", k405_20), Income("2201", kFee)}, "100", "20", true, false, 20},
    {"the same deduction changes nothing", k13, {Income("2720", kGift), Sum("5000"), Deduct("501", k501), Typed("100"), Deduct("501", k501)}, "5000", "100", true, true, 0},
    // The 35 % source keeps the income and shows every computed deduction.
    {"35 %: 2740/505 caps the income", k35, {Income("2740", kGift), Sum("5000"), Deduct("505", k501)}, "5000", "2000", true, true, 0},
    {"35 %: lower income", k35, {Income("2740", kGift), Sum("5000"), Deduct("505", k501), Sum("1500")}, "1500", "1500", true, true, 0},
    {"35 %: income kept on another code", k35, {Income("3010", kWages), Sum("700"), Income("2740", kGift)}, "700", "", true, false, 0},
    {"35 %: empty income shows 0", k35, {Income("2740", kGift), Sum("5000"), Deduct("505", k501), Sum("")}, "", "0", true, true, 0},
};

// All cases run inside one test, so SCOPED_TRACE puts the case name on any failed expectation.
TEST(IncomeEntryRules, Table) {
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a fresh object, so no state leaks from one case to the next.
    TIncomeEntryRules r(c.Variant);
    for (const TAction& a : c.Actions) Apply(r, a);
    EXPECT_EQ(r.IncomeSum(), c.IncomeSum);
    EXPECT_EQ(r.DeductionSum(), c.DeductionSum);
    EXPECT_EQ(r.Look().DeductionSumVisible, c.SumVisible);
    EXPECT_EQ(r.Look().DeductionSumEditable, c.SumEditable);
    EXPECT_EQ(r.Percent(), c.Percent);
  }
}

// Every row chooses the same code "2000", so only the info flags can explain the differences
// between rows.
TEST(IncomeEntryRules, IncomeDecidesWhatIsAsked) {
  struct {
    const char* Name;
    TInfo Info;
    bool DeductionEnabled, MonthEditable;
  } rows[] = {
      {"wages: no deduction, no month", kWages, false, false},
      {"fee: deduction, no month", kFee, true, false},
      {"sale: deduction and month", kSale, true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TIncomeEntryRules r;
    EXPECT_FALSE(r.Look().IncomeSumEditable);  // nothing to type before a code
    // ChooseIncome reports whether the code was taken. ASSERT ends the row at once, since every
    // later check assumes a chosen income.
    ASSERT_TRUE(r.ChooseIncome("2000", row.Info));
    EXPECT_TRUE(r.Look().IncomeSumEditable);
    EXPECT_EQ(r.Look().DeductionEnabled, row.DeductionEnabled);
    EXPECT_EQ(r.Look().DeductionSumLabelEnabled, row.DeductionEnabled);
    EXPECT_TRUE(r.Look().DeductionSumVisible);
    EXPECT_FALSE(r.Look().DeductionSumEditable);  // until a deduction says so
    EXPECT_EQ(r.Look().SaleMonthEditable, row.MonthEditable);
    // HasDeductions follows the same flag that enables the deduction controls.
    EXPECT_EQ(r.HasDeductions(), row.DeductionEnabled);
  }
}

// Typed months are clamped into 1..12: 13 and 99 show 12, 0 and 00 show 1. An empty text stays
// empty rather than becoming a month.
TEST(IncomeEntryRules, MonthOfSale) {
  const std::pair<const char*, const char*> rows[] = {{"3", "3"}, {"12", "12"}, {"13", "12"}, {"99", "12"},
                                                      {"0", "1"}, {"00", "1"}, {"", ""}};
  for (auto [typed, shown] : rows) {
    TIncomeEntryRules r;
    // No income is chosen first, so the clamping does not wait for a sale code.
    r.SaleMonthChanged(typed);
    EXPECT_EQ(r.SaleMonth(), shown) << typed;
  }
}

// Filling from a stored entry, then what it stores back.
TEST(IncomeEntryRules, FillFromStoredEntry) {
  const TInfo kSaleInfo = kSale;
  // The rows' Stored values show the order of TIncomeEntryValues: income code, income sum,
  // deduction code, deduction sum, percent, month. For example, the sale stored with month 0 comes
  // back with 1.
  struct {
    const char* Name;
    TIncomeEntryValues Entry;
    // These pointers stand for what the dictionaries found for the stored codes. nullptr means the
    // code was not found.
    const TInfo* Income;
    const TDeductionRule* Deduction;
    std::vector<TAction> Then;
    std::string DeductionCode, DeductionSum;
    // Look and Stored are each compared whole with operator==, so one row checks every flag and
    // value at once.
    TIncomeEntryLook Look;
    // Worked results from the rows. 2201/405 recomputes a stored 1 to 2000, which is 20 % of 10
    // 000. A typed 3000 against the 501 ceiling stores 2000. A lost income code keeps 9999, its
    // 700 and percent 20, but drops the deduction to 0 and empty Money. An unlisted 777 is dropped
    // the same way.
    TIncomeEntryValues Stored;
  } rows[] = {
      {"no code looks new", {}, nullptr, nullptr, {}, "", "", {}, {}},
      {"2720/501 re-opened, typed above the ceiling",
       {2720, Money::FromRoubles(1500), 501, Money::FromRoubles(1500), 0, 0}, &kGift, &k501, {Typed("3000")},
       "501", "2000", {true, true, true, true, true, false},
       {2720, Money::FromRoubles(1500), 501, Money::FromRoubles(2000), 0, 0}},
      {"2201/405 recomputed on opening",
       {2201, Money::FromRoubles(10000), 405, Money::FromRoubles(1), 20, 0}, &kFee, &k405_20, {},
       "405", "2000", {true, true, true, true, false, false},
       {2201, Money::FromRoubles(10000), 405, Money::FromRoubles(2000), 20, 0}},
      {"a code the dictionary lost keeps code and income",
       {9999, Money::FromRoubles(700), 405, Money::FromRoubles(140), 20, 0}, nullptr, nullptr, {},
       "", "", {true, false, false, true, false, false},
       {9999, Money::FromRoubles(700), 0, Money(), 20, 0}},
      {"a deduction the income no longer lists",
       {2201, Money::FromRoubles(700), 777, Money::FromRoubles(140), 0, 0}, &kFee, nullptr, {},
       "", "", {true, true, false, true, false, false},
       {2201, Money::FromRoubles(700), 0, Money(), 0, 0}},
      {"a sale stored without its month reads January",
       {1510, Money::FromRoubles(900000), 301, Money::FromRoubles(900000), 0, 0}, &kSaleInfo, &k301, {},
       "301", "900000", {true, true, true, true, false, true},
       {1510, Money::FromRoubles(900000), 301, Money::FromRoubles(900000), 0, 1}},
      {"wages have no deduction",
       {2000, Money::FromRoubles(15000), 0, Money(), 0, 0}, &kWages, nullptr, {},
       "", "", {true, false, false, true, false, false},
       {2000, Money::FromRoubles(15000), 0, Money(), 0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TIncomeEntryRules r;
    // Fill reads the stored entry together with the dictionary lookups. The Then actions
    // afterwards act like the user editing the re-opened entry.
    r.Fill(row.Entry, row.Income, row.Deduction);
    for (const TAction& a : row.Then) Apply(r, a);
    EXPECT_EQ(r.DeductionCode(), row.DeductionCode);
    EXPECT_EQ(r.DeductionSum(), row.DeductionSum);
    EXPECT_EQ(r.Look(), row.Look);
    // Values is what the entry would be stored back as after the edits.
    EXPECT_EQ(r.Values(), row.Stored);
  }
}

}  // namespace
