// The two roundings of the calculation and the cell text of an amount.

#include <gtest/gtest.h>

#include "base/money.h"
#include "report/model/cell_format.h"
#include "report/model/whole_roubles.h"

namespace {

// Checks the two roundings and the cell text of an amount against tables of cases; M parses a
// dot-separated decimal into Money and dereferences the result, so each case text must parse.
Money M(const char* text) { return *Money::Parse(text, '.'); }

// The percentage is taken of the exact amount: 3.8461 at 13 percent is 0.499993 and gives 0,
// whereas rounding to kopecks first would give 0.50 and then 1.
TEST(WholeRoubles, ProductIsExactThenHalfRoundsUpAndNegativeDropsFraction) {
  struct Case {
    const char* value;
    int percent;
    const char* expected;
  } cases[] = {
      {"50", 13, "7"},              // 6.5
      {"3.8461", 13, "0"},          // 0.499993: no kopeck rounding first
      {"4938", 25, "1235"},         // 1234.5
      {"4937.96", 25, "1234"},      // 1234.49
      {"90", 35, "32"},             // 31.5: a binary double gives 31.4999...
      {"10.1", 35, "4"},            // 3.535
      {"-90", 35, "-31"},           // negative: fraction dropped
      {"-3.8461", 13, "0"},
      {"-100", 6, "-6"},
      {"0", 13, "0"},
      {"100000", 13, "13000"},
      {"16519104980", 13, "2147483647"},  // 2 147 483 647.4: the largest supported
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoublesOfPercent(M(c.value), c.percent), M(c.expected)) << c.value << " x " << c.percent;
}

TEST(WholeRoubles, ResultOutsideThirtyTwoBitsIsRefused) {
  // 16519104981 at 13 percent is 2147483647.53, which rounds past 2147483647, the largest 32-bit
  // signed value.
  EXPECT_THROW(RoublesOfPercent(M("16519104981"), 13), kESummaryRange);  // 2 147 483 647.53
  EXPECT_THROW(RoublesOfPercent(M("-99999999999"), 35), kESummaryRange);
}

TEST(WholeRoubles, TwelfthRoundsHalfToEven) {
  struct Case {
    const char* value;
    const char* expected;
  } cases[] = {{"100", "8"}, {"102", "8"}, {"126", "10"}, {"138", "12"},
               {"-102", "-8"}, {"-138", "-12"}, {"5.99", "0"}, {"6", "0"}, {"6.01", "1"}};
  for (const Case& c : cases) EXPECT_EQ(TwelfthToRoubles(M(c.value)), M(c.expected)) << c.value;
}

// With kopecks, 1234.5 becomes 123450 right-aligned in 10 characters; -3.759 keeps only 375, zero
// is all blanks, and a wider number is not shortened.
TEST(CellFormat, AmountsAreCutNotRounded) {
  struct Case {
    bool kopecks;
    int width;
    const char* value;
    const char* expected;
  } cases[] = {
      {true, 10, "1234.5", "    123450"},  {false, 8, "1234.99", "    1234"},
      {true, 6, "0.5", "   050"},          {true, 10, "0", "          "},
      {true, 10, "-3.759", "       375"}, {true, 4, "123456", "12345600"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatCells(c.kopecks, c.width, M(c.value)), c.expected);
}

}  // namespace
