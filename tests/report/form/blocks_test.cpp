// The building blocks: the cell formatter and where each block puts its cells.

#include <gtest/gtest.h>

#include "form_probe.h"
#include "report/form/blocks.h"
#include "report/model/cell_format.h"

namespace {

using form_probe::Lefts;
using form_probe::Row;
using form_probe::Texts;

// The parse result is dereferenced without a check, so every case value must be a valid number
// with '.' as the separator.
Money M(const char* text) { return *Money::Parse(text, '.'); }

// FormatCells right-aligns the digits in width cells. With kopecks, the last two cells hold the
// kopecks. For example, 1234.5 at width 10 gives "123450" preceded by four blanks. Zero becomes
// all blanks, a negative value prints as its absolute value, and a value too long for the cells
// overflows instead of being cut.
TEST(FormatCells, TableOfCases) {
  struct Case {
    bool kopecks;
    int width;
    const char* value;
    const char* cells;
  } cases[] = {
      {true, 10, "1234.5", "    123450"},
      {false, 8, "1234.99", "    1234"},  // kopecks dropped, not rounded
      {true, 6, "0.5", "   050"},
      {true, 6, "0.05", "   005"},
      {true, 10, "0.125", "       012"},  // cut after two decimals
      {true, 10, "0.0099", "       000"},  // below a kopeck: roubles 0, kopecks 00
      {true, 10, "0", "          "},     // zero prints as empty cells
      {false, 8, "0", "        "},
      {true, 10, "-1234.5", "    123450"},  // the absolute value
      {false, 8, "-0.5", "       0"},
      {true, 10, "100000.50", "  10000050"},
      {false, 8, "1235", "    1235"},
      {false, 8, "123456789", "123456789"},  // longer than the cells: not shortened
      {true, 10, "99999999.99", "9999999999"},
  };
  // The cases have no SCOPED_TRACE, so the message names the value, the width and the mode.
  for (const Case& c : cases)
    EXPECT_EQ(FormatCells(c.kopecks, c.width, M(c.value)), c.cells)
        << c.value << " width " << c.width << (c.kopecks ? " with kopecks" : "");
}

// Cell k of a line from start cell S stands at 32 + 5 (S + k), one above the
// caption; the text goes one character per cell and is cut to the cells.
TEST(CellLine, ColumnsAndText) {
  struct Case {
    int start, count;
    const char* text;
    const char* row;
  } cases[] = {
      {0, 5, "abc", "abc.."},
      {3, 4, "7701", "7701"},
      {-3, 3, "abcdef", "abc"},
      {1, 2, "", ".."},
  };
  // Start cell -3 shows the formula also holds to the left of cell 0: its first cell stands at 32
  // + 5 × (-3) = 17.
  for (const Case& c : cases) {
    form::Page page;
    form::Band band(page, 100);
    form::clGeneralStroka(band, 16, 20, c.start, c.text, c.count, "caption");
    EXPECT_EQ(Row(page, 119), c.row) << c.text;
    const auto lefts = Lefts(page, 119);
    // There is always one cell per count, whatever the text length. An empty text leaves count
    // blank cells, and a longer text is cut to count characters.
    ASSERT_EQ(lefts.size(), static_cast<size_t>(c.count));
    for (int k = 0; k < c.count; ++k) EXPECT_DOUBLE_EQ(lefts[k], 32 + 5.0 * (c.start + k));
    ASSERT_EQ(page.items[0].kind, form::ItemKind::Text);
    EXPECT_DOUBLE_EQ(page.items[0].y, 120);  // the caption, on the band's top
  }
}

// Eight cells: two for the day, two for the month, four for the year. Cells within a group are 5
// apart. The gap after the day and after the month is 6.1 (36.5 to 42.6, 47.6 to 53.7), which
// leaves room for the dividers.
TEST(DateLine, DayMonthYearAroundTwoDividers) {
  form::Page page;
  form::Band band(page, 0);
  form::clStrokaData(band, 16, 67, 31.5, "05032001", form::Cp("Дата"));
  EXPECT_EQ(Row(page, 66), "05032001");
  const std::vector<double> expected = {31.5, 36.5, 42.6, 47.6, 53.7, 58.7, 63.7, 68.7};
  const auto lefts = Lefts(page, 66);
  ASSERT_EQ(lefts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(lefts[i], expected[i], 1e-9) << i;
  // The hint text is drawn once, at x 31.8, y 62.3.
  auto hint = Texts(page, "Цифрами день, месяц, год");
  ASSERT_EQ(hint.size(), 1u);
  EXPECT_DOUBLE_EQ(hint[0]->x, 31.8);
  EXPECT_DOUBLE_EQ(hint[0]->y, 62.3);
}

// Money lines: two cells, a separator, three, a separator, three, a divider,
// and for ten cells the two kopeck cells.
TEST(MoneyLine, CellsGroupedByThousands) {
  // The first cell stands at 97 and the next at 102. Crossing a thousands separator adds 4 + 1.2 +
  // sep + 0.4 instead of 5. The last two rouble cells are 5 apart, so x[7] is x[5] + 10. Kopeck
  // cells follow the divider at a step of 6.2.
  const double sep = form::kSeparatorWidth;
  struct Case {
    int cells;
    const char* text;
    const char* row;
  } cases[] = {{10, "  10000050", "..10000050"}, {8, "    1235", "....1235"}};
  for (const Case& c : cases) {
    form::Page page;
    form::Band band(page, 0);
    form::clStrokaSum(band, 10, 13, c.text, c.cells);
    EXPECT_EQ(Row(page, 10), c.row);
    const auto x = Lefts(page, 10);
    ASSERT_EQ(x.size(), static_cast<size_t>(c.cells));
    EXPECT_DOUBLE_EQ(x[0], 97);
    EXPECT_DOUBLE_EQ(x[1], 102);
    EXPECT_NEAR(x[2], 102 + 4 + 1.2 + sep + 0.4, 1e-9);
    EXPECT_NEAR(x[5], x[4] + 4 + 1.2 + sep + 0.4, 1e-9);
    EXPECT_NEAR(x[7], x[5] + 10, 1e-9);
    if (c.cells == 10) {
      EXPECT_NEAR(x[8], x[7] + 4 + 0.6 + 1 + 0.6, 1e-9);
      EXPECT_NEAR(x[9], x[8] + 5, 1e-9);
    }
    // The two "," texts are the thousands separators. The kopeck caption appears only on the
    // ten-cell line.
    EXPECT_EQ(Texts(page, ",").size(), 2u);
    EXPECT_EQ(Texts(page, "Рублей").size(), 1u);
    EXPECT_EQ(Texts(page, "Копеек").size(), c.cells == 10 ? 1u : 0u);
  }
}

// The four rouble cells split one, then three, around a separator, followed by the divider and two
// kopeck cells.
TEST(MoneyLine, ShortLineHasFourRoubleAndTwoKopeckCells) {
  form::Page page;
  form::Band band(page, 0);
  form::clShortStrokaSum(band, 5, 0, "   050");
  EXPECT_EQ(Row(page, 5), "...050");
  const auto x = Lefts(page, 5);
  ASSERT_EQ(x.size(), 6u);
  EXPECT_DOUBLE_EQ(x[0], 32);
  EXPECT_NEAR(x[1], 32 + 4 + 1.2 + form::kSeparatorWidth + 0.4, 1e-9);
  EXPECT_NEAR(x[4], x[3] + 4 + 0.6 + 1 + 0.6, 1e-9);
}

// "02" and "12" fill both page cells, while "3" leaves the second cell blank. Both "2" and "" drop
// the field together with its "Лист №" caption.
TEST(SheetHeader, PageNumberFieldOnlyForOtherPagesThanTwo) {
  struct Case {
    const char* page;
    const char* cells;  // "" when the field is left out
  } cases[] = {{"02", "02"}, {"3", "3."}, {"12", "12"}, {"2", ""}, {"", ""}};
  for (const Case& c : cases) {
    form::Page page;
    form::Band band(page, 0);
    const double height =
        form::clZagLists(band, c.page, "02", form::Cp("ЛИСТ"), form::Cp("Петрович"),
                         form::Cp("Иван"), form::Cp("Сидоров"), "771234567890", "");
    EXPECT_EQ(Row(page, 10.5, 112, 125), c.cells) << c.page;
    EXPECT_EQ(Texts(page, "Лист №").size(), c.cells[0] ? 1u : 0u) << c.page;
    EXPECT_EQ(Row(page, 18.5), "771234567890");
    // The surname takes 28 cells: 7 letters and 21 blanks. The two cells from x 180 hold the
    // initials, here И and П.
    EXPECT_EQ(Row(page, 26.5, 0, 180), "Сидоров" + std::string(21, '.'));
    EXPECT_EQ(Row(page, 26.5, 180), "ИП");
    // The returned height is the header height that the appendix tests use as the top of their
    // first band.
    EXPECT_NEAR(height, 27.5 + 9 * form::kPoint + 3, 1e-9);
    ASSERT_EQ(Texts(page, "ЛИСТ").size(), 1u);
    EXPECT_DOUBLE_EQ(Texts(page, "ЛИСТ")[0]->x, 182.01);
  }
}

// Item 0 is the black square, 3.877 wide at x 7. Item 1 is the white number at x 7.2 and y 15
// (band top 10 + 5). It records the square's left edge and width so the number can be centred when
// it is narrower.
TEST(LineBadge, NumberCentredWhenNarrowerThanTheSquare) {
  form::Page page;
  form::Band band(page, 10);
  form::clNomStroki(band, 7, 5, "10");
  ASSERT_EQ(page.items.size(), 2u);
  EXPECT_EQ(page.items[0].fill, form::Fill::Black);
  EXPECT_DOUBLE_EQ(page.items[0].w, 3.877);
  const form::Item& number = page.items[1];
  EXPECT_EQ(number.colour, form::Colour::White);
  EXPECT_DOUBLE_EQ(number.x, 7.2);
  EXPECT_DOUBLE_EQ(number.y, 15);
  EXPECT_DOUBLE_EQ(number.centreLeft, 7);
  EXPECT_DOUBLE_EQ(number.centreWidth, 3.877);
}

// The first call passes the offset 1.5, the height 5 and the width 146: its caption's barTop is 50
// + 1.5 = 51.5. The two-argument call gets a bar 196.5 wide at x 7, and its caption's barTop is 50
// + 20 = 70.
TEST(SectionTitle, CaptionCentredInItsBar) {
  form::Page page;
  form::Band band(page, 50);
  form::clNazvStatDecl(band, 1.5, 5, 146, "I");
  form::clNazvStatDecl(band, 20, "II");
  EXPECT_DOUBLE_EQ(page.items[0].w, 146);
  EXPECT_DOUBLE_EQ(page.items[1].barTop, 51.5);
  EXPECT_DOUBLE_EQ(page.items[1].barHeight, 5);
  EXPECT_DOUBLE_EQ(page.items[2].w, 196.5);
  EXPECT_DOUBLE_EQ(page.items[2].x, 7);
  EXPECT_DOUBLE_EQ(page.items[3].barTop, 70);
  EXPECT_DOUBLE_EQ(page.items[3].x, 15.1);
}

}  // namespace
