// The summary lines computed from small declarations: the worked examples of
// Sheet 02 and the appendices, each checked through the keys of the summary
// text, plus the row lists the printed sheets read.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "fixture.h"
#include "report/model/summary_text.h"

using namespace fixture;

namespace {

// A line with no space gets the whole line as key and as value, because npos + 1 wraps to 0; a
// repeated key keeps its last value, and values with spaces, like Е.1.1, stay whole since only the
// first space splits.
std::map<std::string, std::string> Keyed(const Computed& c) {
  std::map<std::string, std::string> lines;
  std::istringstream in(SummaryText(*c.log, c.sum));
  std::string line;
  while (std::getline(in, line)) {
    size_t space = line.find(' ');
    lines[line.substr(0, space)] = line.substr(space + 1);
  }
  return lines;
}

// One parameterised case: sections goes to NewDeclaration, fill adds the records, and only the
// keys listed in expected are checked, each against its exact text with four decimals.
struct LineCase {
  const char* name;
  uint8_t sections;
  std::function<void(mTDeclaration&)> fill;
  std::vector<std::pair<const char*, const char*>> expected;
};

class SummaryLines : public testing::TestWithParam<LineCase> {};

TEST_P(SummaryLines, Values) {
  const LineCase& c = GetParam();
  mTDeclaration d = NewDeclaration(c.sections);
  c.fill(d);
  auto lines = Keyed(Compute(d));
  for (const auto& [key, value] : c.expected) {
    // count comes first because operator[] would insert an empty value for a missing key and hide
    // the miss.
    ASSERT_TRUE(lines.count(key)) << key;
    EXPECT_EQ(lines[key], value) << key;
  }
}

// One wage record of code 2000 with the tax held by the payer, empty when omitted.
void Wages(mTDeclaration& d, Money sum, Money hold = {}) { AddThirteen(d, {{2000, sum}}, hold); }

// Sheet 02 examples at 13 %: 100000 gives 13000; held 14000 refunds 1000 (02.9), held 12000 leaves
// 1000 to pay (02.10). Rounding is to whole roubles on the unrounded base: 50 × 0.13 = 6.5 gives
// 7, while 3.8461 × 0.13 = 0.49999 gives 0, where a base rounded to 3.85 would give 1. In
// DeductionsAboveIncome 920000 of deductions against 905000 leaves a base of 0, not a negative
// one.
INSTANTIATE_TEST_SUITE_P(
    Sheet02, SummaryLines,
    testing::Values(
        LineCase{"NoIncome", 1, [](mTDeclaration&) {},
                 {{"02.1", "0.0000"}, {"02.3", "0.0000"}, {"02.4", "0.0000"}, {"02.7", "0.0000"},
                  {"02.9", "0.0000"}, {"02.10", "0.0000"}, {"pages", "1"}}},
        LineCase{"RefundOfOverwithheldTax", 1, [](mTDeclaration& d) { Wages(d, R(100000), R(14000)); },
                 {{"02.1", "100000.0000"}, {"02.3", "100000.0000"}, {"02.4", "13000.0000"},
                  {"02.7", "13000.0000"}, {"02.8", "14000.0000"}, {"02.9", "1000.0000"},
                  {"02.10", "0.0000"}, {"А.2.1", "100000.0000"}, {"А.2.2", "14000.0000"}}},
        LineCase{"AdditionalPayment", 1, [](mTDeclaration& d) { Wages(d, R(100000), R(12000)); },
                 {{"02.9", "0.0000"}, {"02.10", "1000.0000"}}},
        LineCase{"HalfRoubleRoundsUp", 1, [](mTDeclaration& d) { Wages(d, R(50)); }, {{"02.4", "7.0000"}}},
        LineCase{"NoKopeckRoundingFirst", 1, [](mTDeclaration& d) { Wages(d, M("3.8461")); },
                 {{"02.3", "3.8461"}, {"02.4", "0.0000"}}},
        LineCase{"TaxOf123449", 1, [](mTDeclaration& d) { Wages(d, M("9496.0769")); },  // 1234.489997
                 {{"02.4", "1234.0000"}}},
        LineCase{"TaxOf123450", 1, [](mTDeclaration& d) { Wages(d, M("9496.1539")); },  // 1234.500007
                 {{"02.4", "1235.0000"}}},
        LineCase{"DeductionsAboveIncome", 1,
                 [](mTDeclaration& d) {
                   AddThirteen(d, {{1510, R(900000), 301, R(900000)}, {2000, R(5000)}});
                   d.SocialDeduct.GrantingSocDeduct = true;
                   d.SocialDeduct.SelfEducationSum = R(20000);
                 },
                 {{"02.1", "905000.0000"}, {"02.2", "920000.0000"}, {"02.3", "0.0000"}, {"02.4", "0.0000"}}},
        LineCase{"ForeignTaxCreditUpToRussianTax", 2,
                 [](mTDeclaration& d) {
                   AddCurrency(d, 13, 2000, R(10000), R(1500));
                   AddCurrency(d, 13, 2000, R(10000), R(1000));
                 },
                 {{"Б13.2.1", "20000.0000"}, {"Б13.2.2", "2500.0000"}, {"Б13.2.3", "2300.0000"},
                  {"02.1", "20000.0000"}, {"02.4", "2600.0000"}, {"02.8", "2300.0000"},
                  {"02.10", "300.0000"}}},
        LineCase{"ForeignAtSixAndThirtyFive", 2,
                 [](mTDeclaration& d) {
                   AddCurrency(d, 6, 1010, R(1000), R(100));
                   AddCurrency(d, 35, 3010, R(90), R(10));
                 },
                 {{"Б6.2.1", "1000.0000"}, {"Б6.2.3", "60.0000"}, {"Б35.2.1", "90.0000"},
                  {"Б35.2.3", "10.0000"}, {"02.1", "0.0000"}, {"02.5", "60.0000"},
                  {"02.6", "32.0000"}, {"02.7", "92.0000"}, {"02.8", "70.0000"}, {"02.10", "22.0000"}}},
        LineCase{"Dividends", 1,
                 [](mTDeclaration& d) {
                   AddThirty(d, R(10000), R(600));
                   AddThirty(d, R(20000), R(1000));
                 },
                 {{"И.1.1", "30000.0000"}, {"И.1.2", "1800.0000"}, {"И.1.3", "1600.0000"},
                  {"02.5", "1800.0000"}, {"02.9", "0.0000"}, {"02.10", "200.0000"}}},
        LineCase{"ThirtyFiveDeductionCap", 1, [](mTDeclaration& d) { AddThirtyFive(d, R(5000), R(2500), R(1000)); },
                 {{"З.1.1", "5000.0000"}, {"З.1.2", "2000.0000"}, {"З.1.3", "3000.0000"},
                  {"З.1.4", "1050.0000"}, {"З.1.5", "1000.0000"}, {"02.6", "1050.0000"},
                  {"02.10", "50.0000"}}},
        LineCase{"ThirtyFiveNegativeBase", 1, [](mTDeclaration& d) { AddThirtyFive(d, R(1000), M("1090.5")); },
                 {{"З.1.3", "-90.5000"}, {"З.1.4", "-31.0000"}, {"02.6", "-31.0000"}}},
        LineCase{"CharityLimitedToAQuarterOfIncome", 1,
                 [](mTDeclaration& d) {
                   Wages(d, R(100000));
                   d.SocialDeduct.GrantingSocDeduct = true;
                   d.SocialDeduct.CharitySum = R(40000);
                 },
                 {{"Е.3.1", "25000.0000"}, {"Е.4", "25000.0000"}, {"02.2", "25000.0000"},
                  {"02.3", "75000.0000"}, {"02.4", "9750.0000"}}},
        LineCase{"CharityLimitIsWholeRoubles", 1,
                 [](mTDeclaration& d) {
                   Wages(d, R(100001));  // limit 25 000.25 -> 25 000
                   d.SocialDeduct.GrantingSocDeduct = true;
                   d.SocialDeduct.CharitySum = M("25000.1");
                 },
                 {{"Е.3.1", "25000.0000"}}},
        LineCase{"BusinessExpensesAsOneRecord", 4,
                 [](mTDeclaration& d) {
                   mTBusinessIncome& b = AddBusiness(d, R(50000), R(99));
                   b.SetExpensesConfirmed(true);
                   b.SetExpensesByMonth(false);
                   b.SetPeriodExpenses(mTExpenseGroup{R(1000), R(2000), R(3000), R(4000)});
                   d.ActualPrepayment = R(500);
                   d.SupposeIncome = R(60000);
                   d.SupVich = R(7000);
                 },
                 {{"В.3.1", "50000.0000"}, {"В.3.2", "10000.0000"}, {"В.3.3", "500.0000"},
                  {"02.2", "10000.0000"}, {"02.4", "5200.0000"}, {"02.8", "500.0000"},
                  {"02.11", "60000.0000"}, {"02.12", "7000.0000"}}},
        LineCase{"BusinessExpensesByMonth", 4,
                 [](mTDeclaration& d) {
                   mTBusinessIncome& b = AddBusiness(d, R(1000), R(1));
                   b.SetExpensesConfirmed(true);
                   b.SetExpensesByMonth(true);
                   b.SetMonthExpenses(3, mTExpenseGroup{R(1), R(2), R(3), R(4)});
                   b.SetMonthExpenses(9, mTExpenseGroup{R(10), R(0), R(0), M("0.5")});
                   AddBusiness(d, R(500), R(70));
                 },
                 {{"В.3.1", "1500.0000"}, {"В.3.2", "90.5000"}}},
        LineCase{"PrepaymentOnlyWithActivities", 4, [](mTDeclaration& d) { d.ActualPrepayment = R(500); },
                 {{"В.3.3", "0.0000"}, {"02.8", "0.0000"}}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Appendix Г caps: material aid from two payers, 1500 + 1200 claimed, is held to 2000 in all; the
// prize's 2000 and the medicines' 800 both stand, Г.1.5 = 2800. The flat's claim of 1200000 is cut
// to 1000000, documented expenses of 1600000 to the 1500000 income, and a long-held flat deducts
// its whole 1000000 whatever is claimed.
INSTANTIATE_TEST_SUITE_P(
    AppendixG, SummaryLines,
    testing::Values(
        LineCase{"MaterialAidFromTwoPayers", 1,
                 [](mTDeclaration& d) {
                   AddThirteen(d, {{2760, R(1500), 503, R(1500)}});
                   AddThirteen(d, {{2760, R(1200), 503, R(1200)}});
                 },
                 {{"Г.1.1.1", "2700.0000"}, {"Г.1.1.2", "2000.0000"}, {"Г.1.5", "2000.0000"}}},
        LineCase{"GiftWithoutDeduction", 1, [](mTDeclaration& d) { AddThirteen(d, {{2720, R(3000)}}); },
                 {{"Г.1.2.1", "3000.0000"}, {"Г.1.2.2", "0.0000"}}},
        LineCase{"PrizeAndMedicinesPerItemCap", 2,
                 [](mTDeclaration& d) {
                   AddCurrency(d, 13, 2730, R(5000), {}, 502, R(2000));
                   AddCurrency(d, 6, 2770, R(800), {}, 504, R(800));
                 },
                 {{"Г.1.3.1", "5000.0000"}, {"Г.1.3.2", "2000.0000"}, {"Г.1.4.1", "800.0000"},
                  {"Г.1.4.2", "800.0000"}, {"Г.1.5", "2800.0000"}}},
        LineCase{"FlatFixedDeductionCapped", 1,
                 [](mTDeclaration& d) { AddThirteen(d, {{1510, R(1500000), 301, R(1200000)}}); },
                 {{"Г.2.1.1", "1500000.0000"}, {"Г.2.1.2", "1000000.0000"}, {"Г.2.7", "1000000.0000"}}},
        LineCase{"FlatDocumentedExpensesUpToIncome", 1,
                 [](mTDeclaration& d) { AddThirteen(d, {{1510, R(1500000), 305, R(1600000)}}); },
                 {{"Г.2.1.2", "1500000.0000"}}},
        LineCase{"FlatOwnedFiveYears", 1,
                 [](mTDeclaration& d) {
                   AddThirteen(d, {{1510, R(900000), 302, R(900000)}, {1510, R(100000), 302, R(1)}});
                 },
                 {{"Г.2.2.1", "1000000.0000"}, {"Г.2.2.2", "1000000.0000"}, {"Г.2.7", "1000000.0000"}}},
        LineCase{"OtherPropertyFixedAndLongOwned", 1,
                 [](mTDeclaration& d) {
                   AddThirteen(d, {{1520, R(200000), 303, R(150000)}, {1520, R(70000), 304, R(70000)}});
                 },
                 {{"Г.2.3.1", "200000.0000"}, {"Г.2.3.2", "125000.0000"}, {"Г.2.4.1", "70000.0000"},
                  {"Г.2.4.2", "70000.0000"}, {"Г.2.7", "195000.0000"}}},
        LineCase{"SharesFixedDeductionUpToIncome", 1,
                 [](mTDeclaration& d) {
                   AddThirteen(d, {{1530, R(100000), 303, R(125000)}, {1532, R(5000), 304, R(6000)}});
                 },
                 {{"Г.2.5.1", "100000.0000"}, {"Г.2.5.2", "100000.0000"}, {"Г.2.6.1", "5000.0000"},
                  {"Г.2.6.2", "5000.0000"}, {"Г.2.7", "105000.0000"}}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Twelve monthly incomes of a payer that granted the standard deductions.
void MonthlyWages(mTDeclaration& d, std::initializer_list<int> roubles) {
  // The record's own item is 0; the month values set below are cumulative income, and months after
  // the list keep the last value, as the Е.1.1 strings show.
  mTThirteenPercent& p = AddThirteen(d, {{2000, R(0)}});
  p.PrimaryWorkplace = true;
  int m = 0;
  for (int r : roubles) p.SetMonth(m++, R(r));
}

// Е.1.2 counts the months whose cumulative income stays within 20000: 18000 and 19000 count, 21000
// does not, so code 103 gives 2 × 400 = 800. Code 104 gives 12 × 500 = 6000 whatever the months.
INSTANTIATE_TEST_SUITE_P(
    AppendixE, SummaryLines,
    testing::Values(
        LineCase{"TwentyThousandReachedInMarch", 1,
                 [](mTDeclaration& d) {
                   d.StandartDeduct.GrantingStanDeduct = true;
                   d.StandartDeduct.StanDeductCode = 103;
                   d.StandartDeduct.SetChildrens(0);
                   MonthlyWages(d, {18000, 1000, 2000, 5000});
                 },
                 {{"Е.1.1", "18000.0000 19000.0000 21000.0000 26000.0000 26000.0000 26000.0000 26000.0000 "
                            "26000.0000 26000.0000 26000.0000 26000.0000 26000.0000"},
                  {"Е.1.2", "2"}, {"Е.2.1", "800.0000"}, {"Е.std", "800.0000"}}},
        LineCase{"Code104IgnoresMonths", 1,
                 [](mTDeclaration& d) {
                   d.StandartDeduct.GrantingStanDeduct = true;
                   d.StandartDeduct.StanDeductCode = 104;
                   d.StandartDeduct.SetChildrens(0);
                   MonthlyWages(d, {18000, 1000, 2000});
                 },
                 {{"Е.1.2", "2"}, {"Е.2.1", "6000.0000"}, {"Е.std", "6000.0000"}}},
        LineCase{"OnlyPayersThatGrantedCount", 1,
                 [](mTDeclaration& d) {
                   d.StandartDeduct.GrantingStanDeduct = true;
                   d.StandartDeduct.SetChildrens(0);
                   MonthlyWages(d, {5000, 5000, 5000});
                   AddThirteen(d, {{2000, R(90000)}}).SetMonth(0, R(90000));
                 },
                 {{"Е.1.2", "12"}, {"Е.2.1", "4800.0000"}}},
        LineCase{"NoIncomeNoMonths", 1,
                 [](mTDeclaration& d) {
                   d.StandartDeduct.GrantingStanDeduct = true;
                   d.StandartDeduct.StanDeductCode = 105;
                   d.StandartDeduct.SetChildrens(2);
                 },
                 {{"Е.1.2", "0"}, {"Е.2.1", "36000.0000"}, {"Е.2.2", "0.0000"}, {"Е.std", "0.0000"},
                  {"Е.4", "0.0000"}}},
        LineCase{"TwoChildrenConstantCode101", 1,
                 [](mTDeclaration& d) {
                   d.StandartDeduct.GrantingStanDeduct = true;
                   d.StandartDeduct.StanDeductCode = 0;
                   d.StandartDeduct.ChildDeductCode = 101;
                   d.StandartDeduct.SetChildrens(2);
                   MonthlyWages(d, {4000, 4000, 4000, 4000, 4000, 4000});
                 },
                 {{"Е.1.2", "5"}, {"Е.2.2", "3000.0000"}, {"Е.2.3", "0.0000"}}},
        LineCase{"ChildrenByMonthSingleParent", 1,
                 [](mTDeclaration& d) {
                   d.StandartDeduct.GrantingStanDeduct = true;
                   d.StandartDeduct.StanDeductCode = 0;
                   d.StandartDeduct.ChildDeductCode = 102;
                   d.StandartDeduct.SetChildrenInMonth(0, 1);
                   d.StandartDeduct.SetChildrenInMonth(1, 2);
                   d.StandartDeduct.SetChildrenInMonth(2, 5);  // beyond line 1.2: not counted
                   MonthlyWages(d, {10000, 10000, 10000});
                 },
                 {{"Е.1.2", "2"}, {"Е.2.2", "0.0000"}, {"Е.2.3", "1800.0000"}}},
        LineCase{"StandardTotalAtMostDecemberIncome", 1,
                 [](mTDeclaration& d) {
                   d.StandartDeduct.GrantingStanDeduct = true;
                   d.StandartDeduct.StanDeductCode = 105;
                   d.StandartDeduct.SetChildrens(0);
                   MonthlyWages(d, {1000, 1000});
                 },
                 {{"Е.2.1", "36000.0000"}, {"Е.std", "2000.0000"}, {"Е.4", "2000.0000"}}},
        LineCase{"RecalculationTakesTheApplicationMonths", 1,
                 [](mTDeclaration& d) {
                   d.StandartDeduct.GrantingStanDeduct = true;
                   d.StandartDeduct.SetChildrens(0);
                   d.StandartDeduct.Zayava = true;
                   for (int m = 1; m <= 12; ++m) d.StandartDeduct.SetZayavaMonth(m, R(7000 * m));
                   MonthlyWages(d, {90000});
                 },
                 {{"Е.1.2", "2"}, {"Е.2.1", "800.0000"}}},
        LineCase{"BusinessIncomeSpreadOverTheYear", 4,
                 [](mTDeclaration& d) {
                   d.StandartDeduct.GrantingStanDeduct = true;
                   d.StandartDeduct.SetChildrens(0);
                   AddBusiness(d, R(100));
                 },
                 {{"Е.1.1", "8.0000 16.0000 24.0000 32.0000 40.0000 48.0000 56.0000 64.0000 72.0000 "
                            "80.0000 88.0000 100.0000"},
                  {"Е.1.2", "12"}}},
        LineCase{"BusinessLossMonthsAreZero", 4,
                 [](mTDeclaration& d) {
                   d.StandartDeduct.GrantingStanDeduct = true;
                   d.StandartDeduct.SetChildrens(0);
                   mTBusinessIncome& b = AddBusiness(d, R(0));
                   b.SetIncomeByMonth(true);
                   b.SetMonthIncome(11, R(60000));
                   b.ResultExpense = R(12000);  // 1000 a month
                 },
                 {{"Е.1.1", "0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 "
                            "0.0000 48000.0000"},
                  {"Е.1.2", "11"}, {"Е.2.1", "4400.0000"}}},
        LineCase{"BusinessYearLossGivesNoIncome", 4,
                 [](mTDeclaration& d) {
                   d.StandartDeduct.GrantingStanDeduct = true;
                   d.StandartDeduct.SetChildrens(0);
                   AddBusiness(d, R(1000), R(1000));
                 },
                 {{"Е.1.2", "0"}, {"Е.2.1", "0.0000"}}},
        LineCase{"PropertyDeductionAloneFillsMonths", 1,
                 [](mTDeclaration& d) {
                   d.ConstructionDeduct.GrantingDeduct = true;
                   MonthlyWages(d, {30000});
                 },
                 {{"Е.1.1", "30000.0000 30000.0000 30000.0000 30000.0000 30000.0000 30000.0000 30000.0000 "
                            "30000.0000 30000.0000 30000.0000 30000.0000 30000.0000"},
                  {"Е.1.2", "0"}}},
        LineCase{"SocialCaps", 1,
                 [](mTDeclaration& d) {
                   Wages(d, R(1000000));
                   mTSocialDeduct& s = d.SocialDeduct;
                   s.GrantingSocDeduct = true;
                   s.CharitySum = R(1000);
                   s.SelfEducationSum = R(30000);
                   s.AddChildEduSum(R(30000));
                   s.AddChildEduSum(R(10000));
                   s.MedicalSum = R(26000);
                   s.ExpensiveMedicalSum = R(100000);
                 },
                 {{"Е.3.1", "1000.0000"}, {"Е.3.2", "25000.0000"}, {"Е.3.3", "35000.0000"},
                  {"Е.3.4", "25000.0000"}, {"Е.3.5", "100000.0000"}, {"Е.4", "186000.0000"},
                  {"02.2", "186000.0000"}}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// PostYears and PostYearsIp come back unchanged as Ж.3.10 and Ж.3.11.
void Dwelling(mTDeclaration& d, Money charge, Money confirmed, Money credit, Money creditPaid) {
  mTConstructionDeduct& c = d.ConstructionDeduct;
  c.GrantingDeduct = true;
  c.TransferringChargeSum = charge;
  c.ConfirmedChargeSum = confirmed;
  c.TransferringCreditSum = credit;
  c.ConfirmedCreditSum = creditPaid;
  c.PostYears = R(11);
  c.PostYearsIp = R(12);
}

// The dwelling deduction is held to 600000 and to the income left: with 1000000 of room 600000 is
// granted; with 400000 only 400000, and both credit sums, 30000 + 20000, go to Ж.3.9.
INSTANTIATE_TEST_SUITE_P(
    AppendixZhAndK, SummaryLines,
    testing::Values(
        LineCase{"DwellingAbove600000WithRoom", 1,
                 [](mTDeclaration& d) {
                   Wages(d, R(1000000));
                   Dwelling(d, R(200000), R(500000), R(0), R(0));
                 },
                 {{"Ж.3.5", "1000000.0000"}, {"Ж.3.6", "600000.0000"}, {"Ж.3.8", "0.0000"},
                  {"Ж.3.7", "0.0000"}, {"Ж.3.10", "11.0000"}, {"Ж.3.11", "12.0000"},
                  {"02.2", "600000.0000"}}},
        LineCase{"DwellingLimitedByIncome", 1,
                 [](mTDeclaration& d) {
                   Wages(d, R(400000));
                   Dwelling(d, R(200000), R(500000), R(30000), R(20000));
                 },
                 {{"Ж.3.5", "400000.0000"}, {"Ж.3.6", "400000.0000"}, {"Ж.3.8", "200000.0000"},
                  {"Ж.3.7", "0.0000"}, {"Ж.3.9", "50000.0000"}, {"02.3", "0.0000"}}},
        LineCase{"DwellingCreditInterestFitsTheRest", 1,
                 [](mTDeclaration& d) {
                   Wages(d, R(400000));
                   Dwelling(d, R(0), R(300000), R(40000), R(80000));
                 },
                 {{"Ж.3.6", "300000.0000"}, {"Ж.3.7", "100000.0000"}, {"Ж.3.9", "20000.0000"},
                  {"02.2", "400000.0000"}}},
        // Ж sees Е line 4 before the charity limit; Sheet 02 after it.
        LineCase{"DwellingSeesCharityBeforeItsLimit", 1,
                 [](mTDeclaration& d) {
                   Wages(d, R(100000));
                   d.SocialDeduct.GrantingSocDeduct = true;
                   d.SocialDeduct.CharitySum = R(40000);
                   Dwelling(d, R(0), R(100000), R(0), R(0));
                 },
                 {{"Ж.3.5", "60000.0000"}, {"Ж.3.6", "60000.0000"}, {"Е.4", "25000.0000"},
                  {"02.2", "85000.0000"}, {"02.3", "15000.0000"}}},
        LineCase{"SecuritiesLossCarriedToNextCategory", 1,
                 [](mTDeclaration& d) {
                   AddThirteen(d, {{1530, R(100), 307, R(150)}, {1531, R(200), 308, R(100)}});
                 },
                 {{"К.1.1.4", "0.0000"}, {"К.1.1.5", "50.0000"}, {"К.1.2.4", "50.0000"},
                  {"К.2.1", "300.0000"}, {"К.2.2", "50.0000"}, {"К.2.3", "250.0000"},
                  {"02.2", "250.0000"}}},
        LineCase{"SecuritiesOneRowPerPayerAndCode", 3,
                 [](mTDeclaration& d) {
                   AddThirteen(d, {{1530, R(100), 307, R(40)}, {1530, R(50), 308, R(20)}, {1530, R(999), 303, R(1)}});
                   AddCurrency(d, 35, 1532, R(300), {}, 307, R(400));
                   AddCurrency(d, 6, 1533, R(80), {}, 308, R(30));
                   AddCurrency(d, 13, 1533, R(10), {}, 0, R(0));
                 },
                 {{"К.1.1.4", "90.0000"}, {"К.1.1.5", "0.0000"}, {"К.1.3.4", "0.0000"},
                  {"К.1.4.3", "50.0000"}, {"К.2.1", "530.0000"}, {"К.2.2", "140.0000"},
                  {"К.2.3", "390.0000"}}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Computing writes back into the log: the payer's IncomeSum becomes 100 + 0.55, and each
// child-education sum is held to 25000 separately.
TEST(SvodSum, PayerTotalIncomeAndCappedEducationSumsAreWrittenBack) {
  mTDeclaration d = NewDeclaration(1);
  AddThirteen(d, {{2000, R(100)}, {2000, M("0.55")}});
  d.SocialDeduct.GrantingSocDeduct = true;
  d.SocialDeduct.AddChildEduSum(R(30000));
  d.SocialDeduct.AddChildEduSum(R(10000));
  Computed c = Compute(d);
  EXPECT_EQ(c.log->Dohody.Thirteen.Items[0].IncomeSum, M("100.55"));
  EXPECT_EQ(c.log->Vychety.Social.ChildEduSums, (std::vector<Money>{R(25000), R(10000)}));
}

// Fee deductions 200 + 50 + 40 = 290, the foreign 6 % fee excluded; contract deductions 100 + 9 =
// 109. IncomeSumCells holds the amount in kopecks right-aligned in ten cells: 1000 gives 100000
// and 500.5 gives 50050. SourceIndex counts payers or foreign records of the row's kind, and
// foreign rows carry kForeignItem.
TEST(SvodSum, AppendixDRowsAreFilledUpToWholeSheets) {
  mTDeclaration d = NewDeclaration(3);
  const std::string fee = W("Авторские вознаграждения за создание литературных произведений");
  AddThirteen(d, {{2201, R(1000), 405, R(200), 20, fee}, {2100, M("500.5"), 403, R(100)}, {2299, R(300)}},
              {}, "7704000004");
  AddThirteen(d, {{2209, R(700), 404, R(50)}});
  AddCurrency(d, 13, 2203, R(400), {}, 404, R(40)).IncomeName = fee;
  AddCurrency(d, 6, 2100, R(90), {}, 403, R(9));  // a contract at any rate
  AddCurrency(d, 6, 2201, R(90), {}, 404, R(9));  // a fee only at 13 %
  Computed c = Compute(d);
  const kTSvodSumPrilE& e = c.sum.PrilE;
  EXPECT_EQ(e.Line1_1, R(290));
  EXPECT_EQ(e.Line2_1, R(109));
  // Four fees make two sheets: four fee rows and two contract rows.
  ASSERT_EQ(e.AvtVozn.size(), 4u);
  ASSERT_EQ(e.GragdPravHar.size(), 2u);
  const DohodAvtVozn& first = e.AvtVozn[0];
  EXPECT_EQ(first.INN, "7704000004");
  EXPECT_EQ(first.IncomeCode, "2201");
  EXPECT_EQ(first.Kind, W("создание литературных произведений"));
  EXPECT_EQ(first.Norm, "20");
  EXPECT_EQ(first.SubtractCode, "405");
  EXPECT_EQ(first.IncomeSumCells, "    100000");
  EXPECT_EQ(first.Origin.SourceIndex, 0);
  EXPECT_EQ(first.Origin.ItemIndex, 0);
  EXPECT_EQ(e.AvtVozn[1].SubtractCode, "0");  // 2299 without a deduction is still a row
  EXPECT_EQ(e.AvtVozn[1].Origin.ItemIndex, 2);
  EXPECT_EQ(e.AvtVozn[2].Origin.SourceIndex, 1);
  const DohodAvtVozn& foreign = e.AvtVozn[3];
  EXPECT_EQ(foreign.INN, "");
  EXPECT_EQ(foreign.SourseName, W("США, Нью-Йорк, Payer Inc"));
  EXPECT_EQ(foreign.Origin.SourceIndex, 0);
  EXPECT_EQ(foreign.Origin.ItemIndex, kTRowOrigin::kForeignItem);
  EXPECT_EQ(e.GragdPravHar[0].IncomeSumCells, "     50050");
  EXPECT_EQ(e.GragdPravHar[1].Origin.SourceIndex, 1);
  EXPECT_EQ(e.GragdPravHar[1].Origin.ItemIndex, kTRowOrigin::kForeignItem);
}

// Each Appendix Д sheet holds two fee rows and one contract row, so the sheets number the larger
// of half the fees rounded up and the contracts: 3 fees and 1 contract make 2 sheets, 4 and 2
// rows; 0 and 3 make 3 sheets, 6 and 3 rows.
TEST(SvodSum, AppendixDFillerRows) {
  struct Case {
    int fees, contracts;
    size_t feeRows, contractRows;
  } cases[] = {{3, 1, 4, 2}, {1, 2, 4, 2}, {2, 0, 2, 1}, {0, 3, 6, 3}, {5, 1, 6, 3}};
  for (const Case& c : cases) {
    mTDeclaration d = NewDeclaration(1);
    for (int i = 0; i < c.fees; ++i) AddThirteen(d, {{2202, R(10), 404, R(1)}});
    for (int i = 0; i < c.contracts; ++i) AddThirteen(d, {{2100, R(10), 403, R(1)}});
    Computed r = Compute(d);
    const kTSvodSumPrilE& e = r.sum.PrilE;
    ASSERT_EQ(e.AvtVozn.size(), c.feeRows) << c.fees << "/" << c.contracts;
    ASSERT_EQ(e.GragdPravHar.size(), c.contractRows) << c.fees << "/" << c.contracts;
    // Filler rows come last and have no origin.
    EXPECT_EQ(e.AvtVozn.back().Origin.SourceIndex == -1, c.feeRows > static_cast<size_t>(c.fees));
    EXPECT_EQ(e.GragdPravHar.back().Origin.SourceIndex == -1,
              c.contractRows > static_cast<size_t>(c.contracts));
    // The sheet count equals the contract rows, one per sheet.
    EXPECT_EQ(r.log->SheetCount[kPrilD], static_cast<int>(c.contractRows));
  }
}


// The kind of fee is characters 29 to 78 of the income's name, whatever the
// name: the dictionary's common opening is dropped, a short name loses the
// same 28 characters, and a long one is cut after character 78.
TEST(SvodSum, AppendixDFeeKindIsCharacters29To78OfTheName) {
  // Characters are counted, not UTF-8 bytes: the 35-character "Суммы иных…" keeps its last 7.
  const std::string opening = "Авторские вознаграждения за ";  // 28 characters
  const std::string fifty(50, 'k');
  struct Case {
    std::string name, kind;  // UTF-8
  } cases[] = {
      {opening + "создание литературных произведений", "создание литературных произведений"},
      {"Суммы иных авторских вознаграждений", "аждений"},
      {opening, ""},
      {"", ""},
      {opening + fifty, fifty},
      {opening + fifty + "Z", fifty},
      {opening + "Z" + fifty, "Z" + fifty.substr(1)},
  };
  mTDeclaration d = NewDeclaration(1);
  mTThirteenPercent& payer = AddThirteen(d, {});
  for (const Case& c : cases) {
    mTSourseIncome e;
    e.IncomeCode = 2201;
    e.IncomeName = W(c.name.c_str());
    e.IncomeSum = R(100);
    e.SubtractCode = 404;
    e.SubtractSum = R(10);
    payer.AddIncome(e);
  }
  Computed r = Compute(d);
  const auto& rows = r.sum.PrilE.AvtVozn;
  // Seven fees and no contracts make four sheets, eight rows, so the last row is filler.
  ASSERT_GE(rows.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(rows[i].Kind, W(cases[i].kind.c_str())) << cases[i].name;
}
TEST(SvodSum, AppendixDIsEmptyWithoutItsSheet) {
  mTDeclaration d = NewDeclaration(1);
  AddThirteen(d, {{2201, R(1000)}, {2100, R(500)}});  // no deduction codes: no sheet
  Computed c = Compute(d);
  EXPECT_EQ(c.log->SheetCount[kPrilD], 0);
  EXPECT_TRUE(c.sum.PrilE.AvtVozn.empty());
  EXPECT_TRUE(c.sum.PrilE.GragdPravHar.empty());
}

// The 301 claim on 1510 sets RealEstateFixed, while 306 on 1520 leaves OtherPropertyFixed at 0.
// Code 1532 falls in the third Appendix К category: income 10 against expenses 25 is a loss of 15,
// carried as Loss1_3, and RowCount counts one row there.
TEST(SvodSum, AppendixGMarkersAndAppendixKRows) {
  mTDeclaration d = NewDeclaration(1);
  AddThirteen(d, {{1510, R(10), 301, R(10)}, {1520, R(10), 306, R(10)}, {1532, R(10), 307, R(25)}});
  Computed c = Compute(d);
  EXPECT_EQ(c.sum.PrilD.RealEstateFixed, 1);
  EXPECT_EQ(c.sum.PrilD.OtherPropertyFixed, 0);
  const auto& rows = c.sum.PrilK.Rows[2];
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Income, R(10));
  EXPECT_EQ(rows[0].Expenses, R(25));
  EXPECT_EQ(rows[0].Loss, R(15));
  EXPECT_EQ(rows[0].Profit, R(0));
  EXPECT_EQ(c.sum.PrilK.Loss1_3, R(15));
  EXPECT_EQ(c.sum.PrilK.RowCount, (std::array<int, 4>{0, 0, 1, 0}));
}

// 200 × 99999999 roubles is close to 20 billion. The block and log are built directly because
// fixture::Compute would expect success and fail the test.
TEST(SvodSum, AmountOutsideTheSupportedRangeFailsTheComputation) {
  mTDeclaration d = NewDeclaration(1);
  for (int i = 0; i < 200; ++i) AddThirteen(d, {{2000, R(99999999)}});  // 20 billion
  std::vector<uint8_t> block = ToBlock(d);
  auto log = kTDanLog::Build(block.data(), static_cast<uint32_t>(block.size()));
  kTSvodSum sum;
  EXPECT_FALSE(sum.Compute(*log));
  EXPECT_FALSE(sum.FailureMessage().empty());
}

}  // namespace
