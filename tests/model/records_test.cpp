// Behaviour of the records' setters and lists, independent of files.

#include <gtest/gtest.h>

#include <string>

#include "model/declaration.h"
#include "model_test_support.h"

namespace {
using fixture::Outcome;
using fixture::Attempt;

// Parses with '.' as the decimal separator; tests pass only literal amounts.
Money M(const char* text) { return *Money::Parse(text, '.'); }

// Gives the written bytes as text so tests can search them for stream names.
std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// Bit 1 owns the 13 %, 35 % and 30 % lists and bit 2 the currency list. Bit 4 owns the business
// list, so it is absent here. Bit 8 is not a section bit, so 1|2|8 reads back as 3.
TEST(SectionsTest, BitsCreateAndDropTheirListsIndependently) {
  mTDeclaration d(fixture::kToday);
  EXPECT_EQ(d.ThirteenPercentList(), nullptr);
  d.SetSections(1 | 2);
  ASSERT_NE(d.ThirteenPercentList(), nullptr);
  ASSERT_NE(d.ThirtyFivePercentList(), nullptr);
  ASSERT_NE(d.ThirtyPercentList(), nullptr);
  ASSERT_NE(d.CurrencyIncomeList(), nullptr);
  EXPECT_EQ(d.BusinessIncomeList(), nullptr);
  for (int i = 0; i < 3; ++i) d.CurrencyIncomeList()->Add();
  d.ThirteenPercentList()->Add();

  d.SetSections(1);  // currency off: its records go
  EXPECT_EQ(d.CurrencyIncomeList(), nullptr);
  EXPECT_EQ(d.ThirteenPercentList()->Count(), 1) << "an unchanged bit keeps its list";
  d.SetSections(1 | 2 | 8);
  EXPECT_EQ(d.CurrencyIncomeList()->Count(), 0) << "switched on again: empty";
  EXPECT_EQ(d.Sections(), 3) << "only the three section bits are kept";
}

// The automatic total tracks each number: B 2 and G 3 give 5, and lowering G to 1 gives 3. Once
// automatic counting is off, changes such as K = 10 leave the total alone.
TEST(DocumentsTest, AutomaticTotalFollowsTheChangesOfEachNumber) {
  mTDeclaration d(fixture::kToday);
  d.AutoCountDocuments = true;
  d.SetDocumentsB(2);
  d.SetDocumentsG(3);
  d.SetDocumentsG(1);
  EXPECT_EQ(d.DocumentsTotal(), 3u);
  d.SetDocumentsTotal(50);
  EXPECT_EQ(d.DocumentsTotal(), 3u) << "ignored while counting automatically";

  d.AutoCountDocuments = false;
  d.SetDocumentsK(10);
  EXPECT_EQ(d.DocumentsTotal(), 3u);
  EXPECT_EQ(d.DocumentsK(), 10u);
  d.SetDocumentsTotal(7);
  EXPECT_EQ(d.DocumentsTotal(), 7u);
}

// AddIncome returns the new entry's index. The sum goes 1000 + 2500.50 + 0 = 3500.50, back to 1000
// once "b" is deleted (so "c" moves to index 1), and to 700 after the replacement.
TEST(ThirteenPercentTest, IncomeSumFollowsTheEntries) {
  mTThirteenPercent t;
  t.AddIncome({2000, "a", M("1000"), 0, {}, 0, 0});
  EXPECT_EQ(t.AddIncome({2000, "b", M("2500.50"), 0, {}, 0, 0}), 1);
  t.AddIncome({2000, "c", M("0"), 0, {}, 0, 0});
  EXPECT_EQ(t.IncomeSum, M("3500.50"));
  t.DeleteIncome(1);
  EXPECT_EQ(t.IncomeSum, M("1000"));
  EXPECT_EQ(t.GetIncome(1).IncomeName, "c");
  t.ReplaceIncome(0, {2010, "d", M("700"), 103, M("5"), 20, 3});
  EXPECT_EQ(t.IncomeSum, M("700"));
  EXPECT_EQ(t.GetIncome(0).SubtractPercent, 20u);
  EXPECT_THROW(t.GetIncome(2), std::out_of_range);
}

// Bit m is set exactly when month m is non-zero: months 0 and 11 give 0x801, and zeroing month 11
// clears its bit.
TEST(ThirteenPercentTest, MonthsSetMarksTheNonZeroMonths) {
  mTThirteenPercent t;
  t.SetMonth(0, M("0.01"));
  t.SetMonth(11, M("5"));
  t.SetMonth(3, M("0"));
  EXPECT_EQ(t.MonthsSet(), (1u << 0) | (1u << 11));
  t.SetMonth(11, M("0"));
  EXPECT_EQ(t.MonthsSet(), 1u);
  EXPECT_EQ(t.GetMonth(11), M("0"));
}

// Roubles are sum × rate / units, rounded to the kopeck with ties to even. For example, 250 ×
// 45.6789 / 100 = 114.197 gives 114.20, and −2 × 1.01 / 4 = −0.505 gives −0.50.
TEST(CurrencyIncomeTest, RoubleSumsAreDerivedWhenTheSumsAreSet) {
  struct Case {
    const char* rate;
    uint32_t units;
    const char* sum;
    const char* roubles;
  } cases[] = {
      {"30.14", 1, "100", "3014"},
      {"45.6789", 100, "250", "114.2"},  // 114.197 to the kopeck
      {"1", 1, "0.125", "0.12"},         // a tie goes to the even kopeck
      {"1", 1, "0.135", "0.14"},
      {"-2", 4, "1.01", "-0.5"},         // -0.505: ties to even
      {"30", 0, "100", "0"},             // no units: nothing to convert
  };
  for (const auto& c : cases) {
    mTCurrencyIncome i;
    i.Rate = M(c.rate);
    i.Units = c.units;
    i.SetIncomeCurrencySum(M(c.sum));
    i.SetTaxCurrencySum(M(c.sum));
    EXPECT_EQ(i.IncomeRoubleSum(), M(c.roubles)) << c.rate << "/" << c.units << " x " << c.sum;
    EXPECT_EQ(i.TaxRoubleSum(), M(c.roubles));
  }
  // The rouble sum is fixed when the sum is set: 2 × 30 stays 60 after the rate changes.
  mTCurrencyIncome i;
  i.Rate = M("30");
  i.Units = 1;
  i.SetIncomeCurrencySum(M("2"));
  i.Rate = M("31");
  EXPECT_EQ(i.IncomeRoubleSum(), M("60")) << "not recomputed until the sum is set again";
  EXPECT_EQ(mTCurrencyIncome().IncomeDate, dates::EncodeDate(2002, 1, 1));
}

// Turning monthly income off and on again leaves the mask, the months and the period income all
// zero. Monthly-off expenses clear the months but keep the period group; unconfirmed expenses
// clear that too. Clear sets all three flags and a mask of 4095.
TEST(BusinessIncomeTest, FlagsClearWhatTheyHide) {
  mTBusinessIncome b;
  b.SetMonthIncome(4, M("10"));
  b.SetIncomeByMonth(false);
  b.SetPeriodIncome(M("99"));
  b.SetIncomeByMonth(true);
  EXPECT_EQ(b.IncomeMonths, 0);
  EXPECT_EQ(b.GetMonthIncome(4), M("0"));
  EXPECT_EQ(b.PeriodIncome(), M("0"));

  b.SetMonthExpenses(2, mTExpenseGroup{M("1"), M("2"), M("3"), M("4")});
  b.SetPeriodExpenses(mTExpenseGroup{M("5"), {}, {}, {}});
  b.SetExpensesByMonth(false);
  EXPECT_EQ(b.ExpenseMonths, 0);
  EXPECT_EQ(b.GetMonthExpenses(2), mTExpenseGroup{});
  EXPECT_EQ(b.GetPeriodExpenses().MatExpenses, M("5"));
  b.SetExpensesConfirmed(false);
  EXPECT_EQ(b.GetPeriodExpenses(), mTExpenseGroup{});
  b.SetPeriodExpenses(mTExpenseGroup{M("5"), {}, {}, {}});
  b.SetPeriodExpenses(std::nullopt);
  EXPECT_EQ(b.GetPeriodExpenses(), mTExpenseGroup{}) << "no group clears";

  b.Clear();
  EXPECT_TRUE(b.IncomeByMonth() && b.ExpensesConfirmed() && b.ExpensesByMonth());
  EXPECT_EQ(b.IncomeMonths, 4095);
}

// The first activity has period income and unconfirmed expenses, so it writes no expense stream.
// The second is left as Add made it and gets twelve monthly expense streams.
TEST(BusinessIncomeTest, StoredFormOfThePeriodAndTheMonthlyVariants) {
  mTDeclaration d(fixture::kToday);
  d.SetSections(4);
  auto& period = d.BusinessIncomeList()->Get(d.BusinessIncomeList()->Add());
  period.ActivityType = "X";
  period.SetIncomeByMonth(false);
  period.SetPeriodIncome(M("12.5"));
  period.SetExpensesConfirmed(false);
  period.ResultExpense = M("3");
  auto& monthly = d.BusinessIncomeList()->Get(d.BusinessIncomeList()->Add());
  const std::string text = Text(fixture::Bytes(d));

  // Name, 0, the period income, 0, the result: nothing else.
  EXPECT_NE(text.find("0018@BusinessIncome0000001X00010000412.50001000013"), std::string::npos);
  EXPECT_EQ(text.find("@BusinessExpense000"), std::string::npos);
  // The monthly expenses of the second activity: twelve streams, all months.
  for (int m = 0; m < 12; ++m) {
    char name[32];
    // Stream names end with a three-digit activity index followed by a three-digit month.
    std::snprintf(name, sizeof name, "@BusinessExpense001%03d", m);
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
  (void)monthly;
}

// SetChildrens switches to a constant count but keeps the monthly numbers. Application months run
// from 1 to 12.
TEST(StandartDeductTest, ChildrenPerMonthAndConstant) {
  mTStandartDeduct s;
  s.SetChildrenInMonth(5, 2);
  EXPECT_FALSE(s.ConstChildrens());
  s.SetChildrens(1);
  EXPECT_TRUE(s.ConstChildrens());
  EXPECT_EQ(s.Childrens(), 1u);
  EXPECT_EQ(s.GetChildrenInMonth(5), 2u) << "switching back keeps the monthly numbers";
  s.SetZayavaMonth(12, M("400"));
  EXPECT_EQ(s.GetZayavaMonth(12), M("400"));
  EXPECT_THROW(s.SetZayavaMonth(0, M("1")), std::out_of_range);
}

// An empty list fails with codes 310, 320 and 330 for get, set and delete. With entries present,
// an index past the end or a negative index fails with 311, 321 and 331. Deleting moves later sums
// down.
TEST(SocialDeductTest, EducationListAndItsErrors) {
  mTSocialDeduct s;
  const Outcome emptyGet = Attempt([&] { s.GetChildEduSum(0); });
  EXPECT_EQ(emptyGet, (Outcome{"mEMemoryAllocate", 310, 0, "Не выделена память."}));
  EXPECT_EQ(Attempt([&] { s.SetChildEduSum(0, M("1")); }).code, 320);
  EXPECT_EQ(Attempt([&] { s.DeleteChildEduSum(0); }).code, 330);

  EXPECT_EQ(s.AddChildEduSum(M("1000")), 0);
  EXPECT_EQ(s.AddChildEduSum(M("2000.50")), 1);
  EXPECT_EQ(s.AddChildEduSum(M("300")), 2);
  EXPECT_EQ(Attempt([&] { s.GetChildEduSum(3); }).code, 311);
  EXPECT_EQ(Attempt([&] { s.SetChildEduSum(-1, M("1")); }).code, 321);
  EXPECT_EQ(Attempt([&] { s.DeleteChildEduSum(3); }).code, 331);

  s.DeleteChildEduSum(1);
  ASSERT_EQ(s.ChildEduCount(), 2);
  EXPECT_EQ(s.GetChildEduSum(0), M("1000"));
  EXPECT_EQ(s.GetChildEduSum(1), M("300"));
  s.SetChildEduSum(1, M("301"));
  EXPECT_EQ(s.GetChildEduSum(1), M("301"));
}

TEST(SocialDeductTest, StoredAsCountFollowedByTheSums) {
  mTDeclaration d(fixture::kToday);
  d.SetSections(1);
  d.SocialDeduct.GrantingSocDeduct = true;
  for (const char* v : {"1000", "2000.50", "300"}) d.SocialDeduct.AddChildEduSum(M(v));
  const std::string text = Text(fixture::Bytes(d));
  EXPECT_NE(text.find("0013@SocialDeduct000110001000010000130004100000062000.500033000001000010"),
            std::string::npos);
}

// The 1001st Add throws code 240 and leaves the count at kMaxRecords. The 13 % income entries have
// the same limit, and the last record's stream name still fits in three digits.
TEST(RecordListTest, AThousandRecordsAtMost) {
  mTDeclaration d(fixture::kToday);
  d.SetSections(1);
  auto& list = *d.ThirtyPercentList();
  for (int i = 0; i < kMaxRecords; ++i) list.Add();
  const Outcome full = Attempt([&] { list.Add(); });
  EXPECT_EQ(full, (Outcome{"mEMemoryAllocate", 240, 0, "В списке может быть не более 1000 записей."}));
  EXPECT_EQ(list.Count(), kMaxRecords);

  list.Get(999).IncomeCode = 1010;
  const std::string text = Text(fixture::Bytes(d));
  EXPECT_NE(text.find("@ThirtyPercent99900041010"), std::string::npos);

  mTThirteenPercent t;
  for (int i = 0; i < kMaxRecords; ++i) t.AddIncome({});
  EXPECT_EQ(Attempt([&] { t.AddIncome({}); }).code, 240);
  EXPECT_EQ(t.IncomeCount(), kMaxRecords);
  EXPECT_THROW(list.Get(kMaxRecords), std::out_of_range);
  list.Delete(0);
  // Deleting record 0 moves the old record 999 to index 998.
  EXPECT_EQ(list.Get(998).IncomeCode, 1010u) << "later records move down";
}

// Fifteen records give stream names 000 to 014 and no 015. Entries are named by record and entry
// index, each three digits wide.
TEST(StreamNamesTest, ThreeDigitNumbersPerListIndexAndEntry) {
  mTDeclaration d(fixture::kToday);
  d.SetSections(1);
  for (int i = 0; i < 15; ++i) d.ThirteenPercentList()->Add();
  auto& first = d.ThirteenPercentList()->Get(0);
  for (int k = 0; k < 3; ++k) first.AddIncome({});
  const std::string text = Text(fixture::Bytes(d));
  for (const char* name : {"0019@ThirteenPercent000", "0019@ThirteenPercent014", "0019@SourseIncome000002"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
  EXPECT_EQ(text.find("@ThirteenPercent015"), std::string::npos);
}

}  // namespace
