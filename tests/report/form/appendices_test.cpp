// Appendices Б to К on report models made in memory: the rules each appendix
// adds to the common frame. Whole pages are covered by the golden dumps.

#include <gtest/gtest.h>

#include "form_probe.h"
#include "report/form/blocks.h"
#include "report/form/sheets.h"
#include "report/model/svod_sum.h"

namespace {

using form_probe::Row;


// Tops of an appendix's first row band: the header, then a title band of one
// bar line and a section heading, or of two bar lines.
constexpr double kHeader = 27.5 + 9 * form::kPoint + 3;
constexpr double kRowsAfterTitle = kHeader + 14;
constexpr double kRowsAfterTwoLineTitle = kHeader + 24;

struct Declaration {
  kTDanLog log;
  kTSvodSum sums;
  Declaration() { log.ComputeSheets(); }
  // Sheets of one part, the rest of the form empty.
  void Sheets(kTSheet sheet, int count) {
    log.SheetCount.fill(0);
    log.SheetCount[sheet] = count;
    log.PageOffset.fill(1);
    log.PageOffset[sheet] = 2;
  }
  form::FormContext Ctx() const { return {log, sums}; }
};

TEST(AppendixB, ExchangeRateCells) {
  struct Case {
    int64_t kopecks;
    int32_t units;
    const char* cells;
  } cases[] = {
      {2891, 1, "28,91"},      {345678, 100, "34,5678"}, {100, 3, "0,33333"},
      {3000, 1, "30"},         {345678, 0, ""},          {123456789, 1, "1234567"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(form::RateCells(Money::FromKopecks(c.kopecks), c.units), c.cells)
        << c.kopecks << "/" << c.units;
}

TEST(AppendixV, MonthsCrossedFromEveryActivity) {
  kTPredprinimDeyatList list;
  EXPECT_EQ(form::MonthString(list), "111111111111");
  kTPredprinimDeyatDoh a;
  list.Items.push_back(a);
  EXPECT_EQ(form::MonthString(list), "111111111111");  // no month given anywhere
  list.Items[0].IncomeMonths = (1u << 2) | (1u << 4);
  EXPECT_EQ(form::MonthString(list), "001010000000");
  a.ExpenseMonths = 1u << 11;
  list.Items.push_back(a);
  EXPECT_EQ(form::MonthString(list), "001010000001");
}

// Five payers, the third and the fifth with the 2 000 deduction: only the
// third band shows it; the totals only on the second sheet, and a taxable
// amount below zero prints no cells rather than its absolute value.
TEST(AppendixZ, OneDeductionAndTotalsOnTheLastSheet) {
  Declaration d;
  for (int i = 0; i < 5; ++i) {
    kTThirtyFiveDoh p;
    p.INN = std::to_string(7700000001LL + i);
    p.IncomeSum = Money::FromRoubles(1000 * (i + 1));
    if (i == 2 || i == 4) p.SubtractSum = Money::FromRoubles(2000);
    d.log.Dohody.ThirtyFive.Items.push_back(p);
  }
  d.Sheets(kPrilZ, 2);
  d.sums.PrilZ.Line1_1 = Money::FromRoubles(15000);
  d.sums.PrilZ.Line1_3 = Money::FromRoubles(-1000);
  const auto pages = form::BuildAppendixZ(d.Ctx());
  ASSERT_EQ(pages.size(), 2u);
  constexpr double kPayerBand = 42.5;
  for (int payer = 0; payer < 8; ++payer) {
    const form::Page& page = pages[static_cast<size_t>(payer / 4)];
    const double top = kRowsAfterTitle + kPayerBand * (payer % 4);
    EXPECT_EQ(Row(page, top + 35.5, 60, 115), payer == 2 ? "200000" : "......") << payer;
    EXPECT_EQ(Row(page, top + 2, 0, 110),
              payer < 5 ? std::to_string(7700000001LL + payer) + ".." : std::string(12, '.'));
  }
  const double totals = kRowsAfterTitle + 4 * kPayerBand;
  EXPECT_EQ(Row(pages[0], totals + 7, 60, 117), std::string(10, '.'));
  EXPECT_EQ(Row(pages[1], totals + 7, 60, 117), "...1500000");
  EXPECT_EQ(Row(pages[1], totals + 15, 60, 117), std::string(10, '.'));
}

// Three fees and one contract: sheet 1 fees 1-2 and the contract, sheet 2 fee
// 3 and two empty bands; a norm of 0 leaves its cells empty.
TEST(AppendixD, TwoFeesAndOneContractPerSheet) {
  Declaration d;
  kTSvodSumPrilE& e = d.sums.PrilE;
  for (int i = 0; i < 3; ++i) {
    DohodAvtVozn r;
    r.INN = std::to_string(7700000001LL + i);
    r.IncomeCode = "2201";
    r.Norm = i == 1 ? "0" : "20";
    e.AvtVozn.push_back(r);
  }
  e.AvtVozn.emplace_back();
  DohodGragdPravHar c;
  c.INN = "7799999999";
  e.GragdPravHar = {c, DohodGragdPravHar()};
  e.Line1_1 = Money::FromRoubles(4000);
  d.Sheets(kPrilD, 2);
  const auto pages = form::BuildAppendixD(d.Ctx());
  ASSERT_EQ(pages.size(), 2u);
  const double fee = kRowsAfterTwoLineTitle, total1 = fee + 100, contract = total1 + 10;
  const char* inns[2][2] = {{"7700000001..", "7700000002.."}, {"7700000003..", "............"}};
  for (size_t k = 0; k < 2; ++k) {
    for (size_t r = 0; r < 2; ++r)
      EXPECT_EQ(Row(pages[k], fee + 50 * r + 2, 0, 110), inns[k][r]) << k << r;
    EXPECT_EQ(Row(pages[k], contract + 9.5, 0, 110), k == 0 ? "7799999999.." : "............");
    EXPECT_EQ(Row(pages[k], total1 + 3), k == 1 ? "....400000" : "..........");
  }
  EXPECT_EQ(Row(pages[0], fee + 23.5, 160), "20");
  EXPECT_EQ(Row(pages[0], fee + 50 + 23.5, 160), "..");
}

// Category 1.1 with three rows and 1.3 with one: three sheets; each
// category's totals stand beside its last row, the appendix totals on the
// last sheet; 1.2 and 1.4 stay empty.
TEST(AppendixK, CategoryTotalsBesideTheLastRow) {
  Declaration d;
  kTSvodSumPrilK& k = d.sums.PrilK;
  for (int i = 0; i < 3; ++i) {
    CBDoh r;
    r.INN = std::to_string(7700000001LL + i);
    r.Income = Money::FromRoubles(100 * (i + 1));
    k.Rows[0].push_back(r);
  }
  CBDoh r13;
  r13.INN = "7711111111";
  k.Rows[2].push_back(r13);
  k.Line1_1_4 = Money::FromRoubles(600);
  k.Line1_3_4 = Money::FromRoubles(30);
  k.Line2_1 = Money::FromRoubles(700);
  d.Sheets(kPrilK, 3);
  const auto pages = form::BuildAppendixK(d.Ctx());
  ASSERT_EQ(pages.size(), 3u);
  const double cat11 = kRowsAfterTitle, cat13 = cat11 + 2 * 51, totals = cat11 + 3 * 51 + 36;
  for (size_t s = 0; s < 3; ++s) {
    const form::Page& p = pages[s];
    EXPECT_EQ(Row(p, cat11 + 6, 0, 110), std::to_string(7700000001LL + s) + "..");
    EXPECT_EQ(Row(p, cat11 + 29.5, 0, 73), "....." + std::to_string(s + 1) + "0000");
    EXPECT_EQ(Row(p, cat11 + 44.5, 75, 133), s == 2 ? ".....60000" : "..........");
    EXPECT_EQ(Row(p, cat11 + 51 + 6, 0, 110), "............");  // 1.2: no row
    EXPECT_EQ(Row(p, cat13 + 6, 0, 110), s == 0 ? "7711111111.." : "............");
    EXPECT_EQ(Row(p, cat13 + 44.5, 75, 133), s == 0 ? "......3000" : "..........");
    EXPECT_EQ(Row(p, totals + 14.5, 0, 73), s == 2 ? ".....70000" : "..........");
  }
}

}  // namespace
