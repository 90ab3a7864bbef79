/*
 * Tests Money, an amount held as a signed 64-bit count of ten-thousandths, so FromRaw(12500000) is
 * 1250. The tests cover its stored and fixed four-place texts, the reading form with grouped
 * thousands, parsing with a chosen decimal separator, rounding to kopecks and roubles, exact
 * multiply-divide, and results outside the range. Most tests walk a table of cases through one
 * call and print the raw value or text of any case that fails.
 */
#include "base/money.h"

#include <gtest/gtest.h>

namespace {

// One raw amount with both texts it must produce. The stored text is also parsed back, so it must
// lose nothing.
struct TextCase {
  int64_t raw;
  const char* stored;
  const char* fixed4;
};

// The stored form drops trailing zeros and a bare point, so 12505000 gives "1250.5". The fixed
// form always keeps four places. The two int64 extremes make sure the minimum, which has no
// positive counterpart, still formats without overflow.
TEST(MoneyText, StoredAndFixedForms) {
  const TextCase cases[] = {
      {12500000, "1250", "1250.0000"},
      {12505000, "1250.5", "1250.5000"},
      {1, "0.0001", "0.0001"},
      {0, "0", "0.0000"},
      {-37500, "-3.75", "-3.7500"},
      {-1, "-0.0001", "-0.0001"},
      {10, "0.001", "0.0010"},
      {INT64_MAX, "922337203685477.5807", "922337203685477.5807"},
      {INT64_MIN, "-922337203685477.5808", "-922337203685477.5808"},
  };
  for (const auto& c : cases) {
    Money m = Money::FromRaw(c.raw);
    EXPECT_EQ(m.ToStoredText(), c.stored) << c.raw;
    EXPECT_EQ(m.ToFixed4(), c.fixed4) << c.raw;
    // Parsing the stored text with '.' must give back exactly the raw value of every case, the
    // extremes included.
    auto back = Money::Parse(c.stored, '.');
    ASSERT_TRUE(back.has_value()) << c.stored;
    EXPECT_EQ(back->Raw(), c.raw) << c.stored;
  }
}

// The reading form puts a space between thousands and a comma before two decimals, rounding
// kopecks ties to even. 930711000 is 93071.1, so it reads "93 071,10".
TEST(MoneyText, ReadingFormGroupsThousandsAndKeepsTwoDecimals) {
  const struct {
    int64_t raw;
    const char* text;
  } cases[] = {
      {930711000, "93 071,10"},
      {0, "0,00"},
      {5000, "0,50"},
      {9990000, "999,00"},
      {10000000, "1 000,00"},
      {-12505000, "-1 250,50"},
      {1234567890000, "123 456 789,00"},
      {-5000, "-0,50"},
      {50, "0,00"},   // half a kopeck: the tie goes to the even kopeck
      {150, "0,02"},  // 1.5 kopecks -> 2
      {250, "0,02"},  // 2.5 kopecks -> 2
      {-51, "-0,01"},
      {-49, "0,00"},          // rounds to nothing: no minus before a zero
      {9999950, "1 000,00"},  // rounding carries into a new group
      {INT64_MAX, "922 337 203 685 477,58"},
      {INT64_MIN, "-922 337 203 685 477,58"},
  };
  for (const auto& c : cases) EXPECT_EQ(Money::FromRaw(c.raw).ToReadingText(), c.text) << c.raw;
}

// Parse accepts only the separator it is given, an optional sign, surrounding spaces and an
// exponent. Digits past four places are rounded ties to even, so "0.00025" is 2.5 ten-thousandths
// and becomes 2. Anything else gives nullopt.
TEST(MoneyParse, AcceptedAndRejectedTexts) {
  struct Case {
    const char* text;
    char sep;
    std::optional<int64_t> raw;
  };
  const Case cases[] = {
      {"12.5", '.', 125000},
      {"12,5", ',', 125000},
      {"12,5", '.', std::nullopt},  // the caller retries with ","
      {" 7 ", '.', 70000},
      {"-0.5", '.', -5000},
      {"+3", '.', 30000},
      {"1E3", '.', 10000000},
      {"1.5e-2", '.', 150},
      {".5", '.', 5000},
      {"5.", '.', 50000},
      {"0.00005", '.', 0},  // tie goes to the even ten-thousandth
      {"0.00015", '.', 2},  // 1.5 -> 2
      {"0.00025", '.', 2},  // 2.5 -> 2
      {"0.000251", '.', 3},
      {"", '.', std::nullopt},
      {"-", '.', std::nullopt},
      {"1.2.3", '.', std::nullopt},
      {"12a", '.', std::nullopt},
      {"1E", '.', std::nullopt},
      {"99999999999999999999", '.', std::nullopt},  // past the 64-bit range
  };
  for (const auto& c : cases) {
    auto v = Money::Parse(c.text, c.sep);
    // ASSERT ends the case here when acceptance differs, so the value is never read from an empty
    // optional.
    ASSERT_EQ(v.has_value(), c.raw.has_value()) << "'" << c.text << "'";
    if (v) {
      EXPECT_EQ(v->Raw(), *c.raw) << "'" << c.text << "'";
    }
  }
}

// Kopecks round ties to even. Roubles round a half toward the larger value: 5000 (0.5) becomes
// 10000, 4999 becomes 0, and -1234.50 becomes -1234.
TEST(MoneyRounding, KopecksTiesToEvenAndRoublesHalfUp) {
  struct Case {
    int64_t raw, kopecks, roubles;
  };
  const Case cases[] = {
      {1141970, 1142000, 1140000},        // 114.197
      {1141950, 1142000, 1140000},        // 114.195: 19.5 kopecks -> 20 (even)
      {1141850, 1141800, 1140000},        // 114.185: 18.5 -> 18 (even)
      {12345000, 12345000, 12350000},     // 1234.50 -> 1235 roubles
      {38461, 38500, 40000},              // 3.8461
      {-12345000, -12345000, -12340000},  // a negative amount drops its fraction
      {-1141950, -1142000, -1140000},
      {4999, 5000, 0},
      {5000, 5000, 10000},
  };
  for (const auto& c : cases) {
    Money m = Money::FromRaw(c.raw);
    EXPECT_EQ(m.RoundedToKopecks().Raw(), c.kopecks) << c.raw;
    EXPECT_EQ(m.RoundedToRoubles().Raw(), c.roubles) << c.raw;
  }
}

// The product and division are rounded once, at the end. 1 × 0.5 / 4 is 0.125 and ends as 0.12,
// which an earlier rounding of the product would not give.
TEST(MoneyRounding, ExactConversionToKopecks) {
  // income / units * rate, rounded to kopecks with ties to even
  struct Case {
    int64_t valueRaw, rateRaw, units, expectRaw;
  };
  const Case cases[] = {
      {1000000, 301400, 1, 30140000},   // 100 at 30.14 -> 3014
      {2500000, 456789, 100, 1142000},  // 250 at 45.6789 per 100 -> 114.197 -> 114.20
      {10000, 5000, 4, 1200},           // 1 * 0.5 / 4 = 0.125 -> 0.12 (even)
      {10000, 5000 * 3, 4, 3800},       // 0.375 -> 0.38 (even)
      {-2500000, 456789, 100, -1142000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Money::MulDivToKopecks(Money::FromRaw(c.valueRaw), Money::FromRaw(c.rateRaw), c.units)
                  .Raw(),
              c.expectRaw);
}

// Ten thousand additions of one ten-thousandth make exactly one rouble with no drift, and 0.1 +
// 0.2 stores as exactly "0.3".
TEST(MoneyArithmetic, IsExact) {
  Money a = Money::FromRaw(1);
  Money sum;
  for (int i = 0; i < 10000; ++i) sum += a;
  EXPECT_EQ(sum, Money::FromRoubles(1));
  EXPECT_EQ((Money::FromKopecks(10) + Money::FromKopecks(20)).ToStoredText(), "0.3");
  EXPECT_EQ((-Money::FromKopecks(375)).ToStoredText(), "-3.75");
}

// Each result past the int64 range throws EMoneyRange. Negating the minimum has no counterpart,
// and rounding the maximum to roubles would go up past it. A throwing += leaves its left side
// unchanged.
TEST(MoneyArithmetic, ResultsOutsideTheRangeThrowAndChangeNothing) {
  const Money max = Money::FromRaw(INT64_MAX), min = Money::FromRaw(INT64_MIN),
              one = Money::FromRaw(1);
  EXPECT_THROW(max + one, EMoneyRange);
  EXPECT_THROW(min - one, EMoneyRange);
  EXPECT_THROW(-min, EMoneyRange);
  EXPECT_THROW(max.RoundedToRoubles(), EMoneyRange);
  EXPECT_THROW(Money::MulDivToKopecks(max, Money::FromRoubles(2), 1), EMoneyRange);
  Money sum = max;
  EXPECT_THROW(sum += one, EMoneyRange);
  EXPECT_EQ(sum, max);
  // Evaluated left to right, max - max is 0, so adding min stays in range.
  EXPECT_EQ(max - max + min, min);
}

}  // namespace
