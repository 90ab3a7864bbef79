// Sheets 01 and 02, the appendix frame with Appendix А, and the page
// selection of the print routine, on report models made in memory.

#include <gtest/gtest.h>

#include "form_probe.h"
#include "report/form/blocks.h"
#include "report/form/print_selection.h"
#include "report/form/sheets.h"
#include "report/model/svod_sum.h"

namespace {

using form_probe::Near;
using form_probe::Row;
using form_probe::Texts;

// Person names and payer names are held in cp1251, so every Cyrillic literal put into the model or
// looked for on a page is converted here first.
std::string Cp(const char* utf8) { return cp1251::FromUtf8(utf8); }

// A report model built straight in memory, with no stored block: the log carries a named declarant
// and the sums start at their defaults, so each test sets only the totals it checks.
struct Declaration {
  kTDanLog log;
  kTSvodSum sums;
  Declaration() {
    log.Person.SurName = Cp("Иванов");
    log.Person.Name = Cp("Пётр");
    log.Person.Patronymic = Cp("Ильич");
    log.Person.INN = "500100732259";
    log.Person.Sex = "0";
    log.Person.DocTypeName = Cp("Паспорт");
    // Sheet counts and page offsets are derived here from what the log holds. Payers and the Parts
    // test call it again after changing the income lists, so the builders see counts that match
    // the lists.
    log.ComputeSheets();
  }
  // Adds n payers with distinct INNs. Payer i gets 1000 × (i + 1) roubles of income and 130 × (i +
  // 1) withheld, so the third payer (i = 2) has INN 7700000003, 3000 of income and 390 withheld.
  void Payers(int n) {
    for (int i = 0; i < n; ++i) {
      kThirteenDoh p;
      p.INN = std::to_string(7700000001LL + i);
      p.KPP = "770001001";
      p.SourseName = Cp("Источник ") + std::to_string(i + 1);
      p.IncomeSum = Money::FromRoubles(1000 * (i + 1));
      p.HoldSum = Money::FromRoubles(130 * (i + 1));
      log.Dohody.Thirteen.Items.push_back(p);
    }
    // The list keeps its count apart from its items, so both are set before the sheets are
    // recomputed.
    log.Dohody.Thirteen.Count = static_cast<uint32_t>(n);
    log.ComputeSheets();
  }
  // Gives a fresh context over the current log and sums; take it only after the fields a test
  // needs are set.
  form::FormContext Ctx() const { return {log, sums}; }
};

// Tops of Sheet 01's bands.
constexpr double kDeclarant = 33.5;
// The filing band's top lies 159.52 below the declarant band's, at 193.02. Every row position in
// these tests is one of the two tops plus an offset.
constexpr double kFilling = 33.5 + 159.52;

// Only the exact string "0" selects the box at x 148; "1", an empty string and "00" all mark the
// box at 165.5.
TEST(Sheet01, SexMarkOverTheChosenBox) {
  struct Case {
    const char* sex;
    double x;
  } cases[] = {{"0", 148}, {"1", 165.5}, {"", 165.5}, {"00", 165.5}};
  for (const Case& c : cases) {
    Declaration d;
    d.log.Person.Sex = c.sex;
    const form::Page page = form::BuildSheet01(d.Ctx());
    // Counting the marks on the sex row (y 99.5) checks that exactly one box is crossed, not just
    // that the right one is.
    int marks = 0;
    for (const form::Item* it : Texts(page, "X"))
      if (Near(it->y, kDeclarant + 66)) {
        EXPECT_DOUBLE_EQ(it->x, c.x) << "sex " << c.sex;
        ++marks;
      }
    EXPECT_EQ(marks, 1) << "sex " << c.sex;
  }
}

// Filing ways 0 to 3 each put one X at their own x; an out-of-range way such as 7 leaves the row
// unmarked.
TEST(Sheet01, FilingWayMark) {
  struct Case {
    int way;
    int marks;
    double x;
  } cases[] = {{0, 1, 76.5}, {1, 1, 116.2}, {2, 1, 139.2}, {3, 1, 179.7}, {7, 0, 0}};
  for (const Case& c : cases) {
    Declaration d;
    d.log.Decl.FilingWay = static_cast<int8_t>(c.way);
    const form::Page page = form::BuildSheet01(d.Ctx());
    std::vector<double> xs;
    for (const form::Item* it : Texts(page, "X"))
      if (Near(it->y, kFilling + 52.4 - 1.5)) xs.push_back(it->x);
    // Asserting the count first keeps xs[0] from being read when no mark is expected.
    ASSERT_EQ(static_cast<int>(xs.size()), c.marks) << "way " << c.way;
    if (c.marks) {
      EXPECT_DOUBLE_EQ(xs[0], c.x) << "way " << c.way;
    }
  }
}

// Row reads the cells of one printed row, optionally limited to an x range. In the expected
// strings a '.' stands for a cell printed blank.
TEST(Sheet01, TextsSplitAcrossRowsAndNumbers) {
  Declaration d;
  // 30 characters: 25 on the first row, 5 at the start of the continuation.
  d.log.Person.DocTypeName = "ABCDEFGHIJKLMNOPQRSTUVWXY12345";
  d.log.Person.RegionCode = 9901;
  d.log.Person.StrSv = "123-456-789 01";
  d.log.Person.DocType = 7;
  d.log.TotalPages = 7;
  d.log.Decl.DocumentsTotal = 12;
  d.log.Decl.FilingDate = 37726;  // 15.04.2003
  const form::Page page = form::BuildSheet01(d.Ctx());
  EXPECT_EQ(Row(page, kDeclarant + 42), "ABCDEFGHIJKLMNOPQRSTUVWXY");
  // The continuation row has 33 cells: the five leftover characters and 28 blanks.
  EXPECT_EQ(Row(page, kDeclarant + 50), "12345" + std::string(28, '.'));
  EXPECT_EQ(Row(page, kDeclarant + 103.5, 177), "9901");
  // Document type 7 is padded to two digits.
  EXPECT_EQ(Row(page, kDeclarant + 58, 0, 45), "07");
  // The certificate's characters by position, in four groups.
  EXPECT_EQ(Row(page, kDeclarant + 10, 120), "123-456-789");
  // The page total 7 and the document total 12 are left-aligned, with their remaining cells blank.
  EXPECT_EQ(Row(page, kFilling + 3, 0, 45), "7.");
  EXPECT_EQ(Row(page, kFilling + 3, 70, 90), "12.");
  // The filing date prints as day, month and four-digit year, with no separators.
  EXPECT_EQ(Row(page, kFilling + 18.4, 50, 95), "15042003");
}

// The code fills cells from the left: 77 leaves the last two blank, 0 prints nothing at all, and
// 9901 fills all four.
TEST(Sheet01, RegionCodeFromTheFirstCellAndBlankWhenZero) {
  for (auto [code, row] : {std::pair{77, "77.."}, {0, "...."}, {9901, "9901"}}) {
    Declaration d;
    d.log.Person.RegionCode = static_cast<uint16_t>(code);
    EXPECT_EQ(Row(form::BuildSheet01(d.Ctx()), kDeclarant + 103.5, 177), row) << code;
  }
}

// A declarant who is not a foreigner still gets the block's cells, all blank: 3 on the first row,
// then 32, 27 and 36.
TEST(Sheet01, ForeignerBlockEmptyForOthersFilledForForeigners) {
  Declaration d;
  const form::Page plain = form::BuildSheet01(d.Ctx());
  EXPECT_EQ(Row(plain, kDeclarant + 74.5), "...");
  EXPECT_EQ(Row(plain, kDeclarant + 81.5), std::string(32, '.'));
  EXPECT_EQ(Row(plain, kDeclarant + 88.5), std::string(27, '.'));
  EXPECT_EQ(Row(plain, kDeclarant + 95.5), std::string(36, '.'));

  // The 67-character address fills 27 cells on one row and 36 on the next; its last four
  // characters are not printed.
  d.log.Person.Foreigner = {"183", "GERMANY", std::string(27, 'a') + std::string(40, 'b')};
  const form::Page foreign = form::BuildSheet01(d.Ctx());
  EXPECT_EQ(Row(foreign, kDeclarant + 74.5), "183");
  EXPECT_EQ(Row(foreign, kDeclarant + 81.5), "GERMANY" + std::string(25, '.'));
  EXPECT_EQ(Row(foreign, kDeclarant + 88.5), std::string(27, 'a'));
  EXPECT_EQ(Row(foreign, kDeclarant + 95.5), std::string(36, 'b'));  // characters 28-63
}

// The cells of a Sheet 02 line, found beside the line's second badge.
std::string Sheet02Line(const form::Page& page, const char* number) {
  // Only a badge at x 91.2 is used. Its value cells are read between x 97 and 153, on a row 0.5 or
  // 1.0 above the badge, whichever holds cells first.
  for (const form::Item* badge : Texts(page, number)) {
    if (!Near(badge->x, 91.2)) continue;
    for (double dy : {0.5, 1.0}) {
      std::string row = Row(page, badge->y - dy, 97, 153);
      if (!row.empty()) return row;
    }
  }
  // When no badge is found the result is "?", which no expected row equals, so the case fails with
  // the line named.
  return "?";
}

TEST(Sheet02, EachLineShowsItsSummaryValue) {
  Declaration d;
  d.Payers(1);
  kTSvodSumList02& s = d.sums.List02;
  s.Line1 = Money::FromKopecks(10000050);
  s.Line3 = Money::FromKopecks(10000050);
  s.Line4 = Money::FromRoubles(1235);
  s.Line7 = Money::FromRoubles(1235);
  s.Line8 = Money::FromRoubles(2000);
  s.Line9 = Money::FromRoubles(765);
  s.Line12 = Money::FromKopecks(99);
  const form::Page page = form::BuildSheet02(d.Ctx());
  // Sheet 02 is numbered as page 2 of the declaration.
  EXPECT_EQ(page.globalPage, 2);
  struct Case {
    const char* line;
    const char* cells;
  } cases[] = {
      {"1", "..10000050"}, {"2", ".........."}, {"3", "..10000050"}, {"4", "....1235"},
      {"5", "........"},   {"6", "........"},   {"7", "....1235"},   {"8", "....2000"},
      {"9", ".....765"},   {"10", "........"},  {"11", ".........."}, {"12", ".......099"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sheet02Line(page, c.line), c.cells) << "line " << c.line;
  // No page number, "02" as the sheet code.
  EXPECT_TRUE(Texts(page, "Лист №").empty());
  EXPECT_EQ(Texts(page, "02").size(), 1u);
}

// The summary totals are set by hand to match the payers: 1000 + 2000 + … + 7000 = 28000 roubles
// of income, and 130 × 28 = 3640 withheld.
TEST(AppendixA, SevenPayersMakeTwoSheetsWithTotalsOnTheLast) {
  Declaration d;
  d.Payers(7);
  d.sums.PrilA.Line2_1 = Money::FromRoubles(28000);
  d.sums.PrilA.Line2_2 = Money::FromRoubles(3640);
  const auto pages = form::BuildPart(d.Ctx(), form::PartOfSheet(kPrilA));
  ASSERT_EQ(pages.size(), 2u);
  // Payer rows start below the caption and each takes 35 units, five to a sheet; the totals block
  // starts after the fifth row.
  const double rows = 27.5 + form::CaptionHeight(9) + 3 + 14;
  const double totals = rows + 5 * 35;
  for (size_t k = 0; k < 2; ++k) {
    const form::Page& page = pages[k];
    // Appendix А follows Sheets 01 and 02, so its sheets are pages 3 and 4, and each prints its
    // own number.
    EXPECT_EQ(page.globalPage, 3 + static_cast<int>(k));
    EXPECT_EQ(Row(page, 10.5, 112, 125), k == 0 ? "3." : "4.");
    ASSERT_EQ(Texts(page, "А").size(), 1u);
    ASSERT_EQ(Texts(page, "Приложение").size(), 1u);
    for (int r = 0; r < 5; ++r) {
      const int payer = static_cast<int>(k) * 5 + r;
      const bool filled = payer < 7;
      const double top = rows + 35 * r;
      // A ten-digit INN leaves two of the twelve cells blank, and rows past the seventh payer on
      // the second sheet stay blank. Income 1000 × (payer + 1) prints with kopecks in ten cells,
      // so payer 0 shows as "....100000".
      EXPECT_EQ(Row(page, top + 2, 0, 115), filled ? std::to_string(7700000001LL + payer) + ".."
                                                   : std::string(12, '.'))
          << k << ":" << r;
      EXPECT_EQ(Row(page, top + 27.5, 60, 125),
                filled ? "...." + std::to_string(payer + 1) + "00000" : std::string(10, '.'));
    }
    // Totals print only on the last sheet: income with kopecks in ten cells, and withheld tax in
    // eight whole-rouble cells. The first sheet's totals stay blank.
    EXPECT_EQ(Row(page, totals + 10), k == 1 ? "...2800000" : std::string(10, '.'));
    EXPECT_EQ(Row(page, totals + 18), k == 1 ? "....3640" : std::string(8, '.'));
  }
}

// The payer name runs over two rows of 36 cells. Anything past 36 continues on the second row,
// while a 40-character name whose last 10 characters are blanks is trimmed to 30 and stays on the
// first row.
TEST(AppendixA, PayerNameOverTwoLines) {
  struct Case {
    std::string name, first, second;
  } cases[] = {
      {std::string(36, 'a'), std::string(36, 'a'), std::string(36, '.')},
      {std::string(36, 'a') + std::string(14, 'b'), std::string(36, 'a'),
       std::string(14, 'b') + std::string(22, '.')},
      // Trailing blanks do not count: the name stays on the first line.
      {std::string(30, 'a') + std::string(10, ' '), std::string(30, 'a') + std::string(6, '.'),
       std::string(36, '.')},
  };
  for (const Case& c : cases) {
    Declaration d;
    d.Payers(1);
    d.log.Dohody.Thirteen.Items[0].SourseName = c.name;
    // With a default Money as the withheld sum, the withheld cells from x 150 print blank, as the
    // last check expects.
    d.log.Dohody.Thirteen.Items[0].HoldSum = Money();
    const auto pages = form::BuildAppendixA(d.Ctx());
    ASSERT_EQ(pages.size(), 1u);
    const double top = 27.5 + form::CaptionHeight(9) + 3 + 14;
    EXPECT_EQ(Row(pages[0], top + 12.5), c.first) << c.name;
    EXPECT_EQ(Row(pages[0], top + 18.5), c.second) << c.name;
    EXPECT_EQ(Row(pages[0], top + 27.5, 150), std::string(8, '.'));  // no tax withheld
  }
}

// Four incomes at 6 % make two sheets of Б (6%). Both list counts are set by hand before the
// sheets are recomputed.
TEST(Parts, ListNamesAndPageNumbersOfAnAppendix) {
  Declaration d;
  d.Payers(1);
  kTInoValutDoh income;
  income.Stav = 6;
  d.log.Dohody.InoValut.Items = {income, income, income, income};
  d.log.Dohody.InoValut.Count = 4;
  d.log.Dohody.InoValut.Count6 = 4;
  d.log.ComputeSheets();
  ASSERT_EQ(d.log.SheetCount[kPrilB6], 2);
  const int part = form::PartOfSheet(kPrilB6);
  EXPECT_STREQ(form::PartListName(part), "Приложение Б (6%)");
  EXPECT_STREQ(form::PartListName(form::kPartList01), "Лист 01");
  EXPECT_STREQ(form::PartListName(form::PartOfSheet(kPrilB35)), "Приложение Б (35 %)");
  const auto pages = form::BuildPart(d.Ctx(), part);
  ASSERT_EQ(pages.size(), 2u);
  // A part's first page is its offset plus one, and its later pages print their own global numbers
  // in the page-number cells.
  EXPECT_EQ(pages[0].globalPage, d.log.PageOffset[kPrilB6] + 1);
  EXPECT_EQ(Row(pages[1], 10.5, 112, 125), std::to_string(pages[1].globalPage) + ".");
  EXPECT_EQ(Texts(pages[1], "Б").size(), 1u);
  // A part with no sheets builds no pages.
  EXPECT_TRUE(form::BuildPart(d.Ctx(), form::PartOfSheet(kPrilK)).empty());
}

// The arrays follow the log's layout. Sheet 01 is not in them and takes page 1 as part 0, and
// Sheet 02 has offset 1. Each appendix starts where the previous one ended, so А at offset 2
// covers pages 3-4, Б (13 %) page 5 and Е page 6.
TEST(PrintSelection, PagesInOrderPartByPart) {
  // Sheet 02 on page 2, Appendix А on 3-4, Б (13 %) on 5, Appendix Е on 6.
  std::array<int, kSheetParts> count{}, offset{};
  count[kSheet02] = 1;
  count[kPrilA] = 2;
  count[kPrilB13] = 1;
  count[kPrilE] = 1;
  int o = 2;
  offset[kSheet02] = 1;
  for (int s = kPrilA; s < kSheetParts; ++s) {
    offset[s] = o;
    o += count[s];
  }
  using R = form::PrintRange;
  const int A = form::PartOfSheet(kPrilA), B = form::PartOfSheet(kPrilB13),
            E = form::PartOfSheet(kPrilE), L2 = form::PartOfSheet(kSheet02);
  struct Case {
    int from, to;
    std::vector<R> ranges;
  } cases[] = {
      {1, 1, {{0, 1, 1}}},
      {3, 3, {{A, 1, 1}}},
      {4, 5, {{A, 2, 2}, {B, 1, 1}}},
      {1, 6, {{0, 1, 1}, {L2, 1, 1}, {A, 1, 2}, {B, 1, 1}, {E, 1, 1}}},
      {2, 2, {{L2, 1, 1}}},
      {6, 9, {{E, 1, 1}}},
      {7, 9, {}},
      {4, 3, {}},
  };
  // Each expected range names a part and the first and last of its pages, counted from 1, so pages
  // 4-5 are А's second page and Б's first. A range that runs past the end is clipped (6-9 gives
  // Е's page); one wholly past the end, or reversed, gives nothing.
  for (const Case& c : cases)
    EXPECT_EQ(form::SelectPrintPages(count, offset, c.from, c.to), c.ranges)
        << c.from << "-" << c.to;
}

}  // namespace
