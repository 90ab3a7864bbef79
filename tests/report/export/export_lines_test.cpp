// Lines of the indicator sections whose rules the golden files do not reach:
// each test builds the smallest declaration that shows one rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "export_test_support.h"

namespace {

using export_test::ExportLines;
using export_test::NewDeclaration;

Money R(int64_t roubles) { return Money::FromRoubles(roubles); }

// The lines that begin with key.
std::vector<std::string> With(const std::vector<std::string>& lines, const std::string& key) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.rfind(key, 0) == 0) out.push_back(l);
  return out;
}

void AddItem(mTDeclaration& d, uint32_t code, Money sum, uint32_t deduct = 0, Money deductSum = {}) {
  auto& list = *d.ThirteenPercentList();
  if (list.Count() == 0) list.Add();
  mTSourseIncome e;
  e.IncomeCode = code;
  e.IncomeSum = sum;
  e.SubtractCode = deduct;
  e.SubtractSum = deductSum;
  list.Get(0).AddIncome(e);
}

TEST(ExportSections, MonthLineOfBusinessIncome) {
  struct Case {
    bool byMonth;
    uint16_t mask;
    const char* line;
  } cases[] = {
      {false, 0, "ПериодПД:111111111111"},  // no month anywhere: the whole year
      {true, 1u << 2, "ПериодПД:001000000000"},
      {true, (1u << 0) | (1u << 11), "ПериодПД:100000000001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    mTDeclaration d = NewDeclaration(mTDeclaration::kSectionBusiness);
    auto& list = *d.BusinessIncomeList();
    mTBusinessIncome& b = list.Get(list.Add());
    b.ActivityType = "x";
    b.SetIncomeByMonth(c.byMonth);
    if (c.byMonth) {
      b.IncomeMonths = c.mask;
      b.SetMonthIncome(2, R(100));
    } else {
      b.SetPeriodIncome(R(100));
    }
    b.SetExpensesConfirmed(false);
    EXPECT_EQ(With(ExportLines(d), "ПериодПД:"), std::vector<std::string>{c.line});
  }
}

// Material aid only: its line and the sum, none of the property lines.
TEST(ExportSections, PartlyExemptIncomeWithoutPropertyDeductions) {
  mTDeclaration d = NewDeclaration(mTDeclaration::kSectionRussian);
  AddItem(d, 2760, R(1500), 503, R(1500));
  AddItem(d, 2720, R(3000));  // a gift without the exempt code
  std::vector<std::string> lines = ExportLines(d);
  EXPECT_EQ(With(lines, "ВычПримЧН:"),
            (std::vector<std::string>{"ВычПримЧН:2760,1500.00,503,1500.00", "ВычПримЧН:2720,3000.00,0,0.00"}));
  EXPECT_EQ(With(lines, "ВычСуммЧН:"), std::vector<std::string>{"ВычСуммЧН:1500.00"});
  EXPECT_TRUE(With(lines, "ВычИмущ").empty());
}

// A payer whose items add up to nothing gets no line; when no payer has a
// line the section ends without its total.
TEST(ExportSections, PayersWithoutIncomeAndTheirTotal) {
  mTDeclaration d = NewDeclaration(mTDeclaration::kSectionRussian);
  AddItem(d, 2000, R(0));
  std::vector<std::string> lines = ExportLines(d);
  EXPECT_TRUE(With(lines, "ДоходВал:").empty());
  EXPECT_TRUE(With(lines, "ИтогВал:").empty());
  // The section is still there, so nothing follows Sheet 02 but the end.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 4], "НалВыч:");
  EXPECT_EQ(With(lines, "КолПокФОтч:"), std::vector<std::string>{"КолПокФОтч:23"});
}

// Blocks of foreign-currency income by rate: a rate without income has no
// block; an income of 0 roubles has no line but its block keeps its total.
TEST(ExportSections, ForeignIncomeBlocksByRate) {
  mTDeclaration d = NewDeclaration(mTDeclaration::kSectionCurrency);
  auto& list = *d.CurrencyIncomeList();
  for (int64_t income : {1000, 0}) {
    mTCurrencyIncome& c = list.Get(list.Add());
    c.Stav = 35;
    c.IncomeCode = 2000;
    c.SourseName = "s";
    c.CurrencyCode = "840";
    c.Rate = R(30);
    c.Units = 1;
    c.SetIncomeCurrencySum(R(income));
  }
  std::vector<std::string> lines = ExportLines(d);
  EXPECT_TRUE(With(lines, "Ставка13").empty());
  EXPECT_TRUE(With(lines, "Ставка6").empty());
  EXPECT_EQ(With(lines, "Ставка35:").size(), 1u);
  EXPECT_EQ(With(lines, "ИнСумм:").size(), 1u);
  EXPECT_EQ(With(lines, "ИнИтог35:"), std::vector<std::string>{"ИнИтог35:30000.00,0.00,0"});
}

// Appendix К: every row but the last carries zero results, the last the
// category's lines; two rows of category 1.3 show both.
TEST(ExportSections, SecuritiesRowsCarryResultsOnTheLastRow) {
  mTDeclaration d = NewDeclaration(mTDeclaration::kSectionRussian);
  AddItem(d, 1532, R(300), 307, R(100));
  auto& list = *d.ThirteenPercentList();
  mTThirteenPercent& second = list.Get(list.Add());
  second.SourseName = "b,c";
  mTSourseIncome e;
  e.IncomeCode = 1532;
  e.IncomeSum = R(100);
  e.SubtractCode = 307;
  e.SubtractSum = R(150);
  second.AddIncome(e);
  EXPECT_EQ(With(ExportLines(d), "ЦенБумНеОбр:"),
            (std::vector<std::string>{"ЦенБумНеОбр:,,,300.00,100.00,200.00,0.00,0.00",
                                      "ЦенБумНеОбр:,,B,C,100.00,150.00,0.00,50.00,150.00"}));
}


// A stored text may hold line breaks, which no typed name has: they must not
// make lines of their own, nor change the indicator count.
TEST(ExportSections, LineBreaksInsideATextStayInItsLine) {
  mTDeclaration d = NewDeclaration(mTDeclaration::kSectionRussian);
  d.PersonInformation.SurName = "A\r\n###\r\nX";
  AddItem(d, 2000, R(100));
  std::vector<std::string> lines = ExportLines(d);
  EXPECT_EQ(With(lines, "ФИО:"), std::vector<std::string>{"ФИО:A  ###  X,ПЁТР, "});
  EXPECT_EQ(With(lines, "КолПокФОтч:"), std::vector<std::string>{"КолПокФОтч:25"});
}

// A line break is written as a space and trimmed as one: a name that is a
// line break and a comma comes out empty, and a work phone that is only a
// line break is no work phone, so the home phone follows.
TEST(ExportSections, LineBreaksTrimLikeSpaces) {
  mTDeclaration d = NewDeclaration(mTDeclaration::kSectionRussian);
  d.PersonInformation.Patronymic = "\r\n,";
  d.PersonInformation.WorkCode = "\r\n";
  d.PersonInformation.HomeCode = "095";
  d.PersonInformation.HomePhone = "1234567";
  AddItem(d, 2000, R(100));
  std::vector<std::string> lines = ExportLines(d);
  EXPECT_EQ(With(lines, "ФИО:"), std::vector<std::string>{"ФИО:ПЕТРОВ,ПЁТР,"});
  EXPECT_EQ(With(lines, "ТелДом:"), std::vector<std::string>{"ТелДом:0951234567"});
}

}  // namespace
