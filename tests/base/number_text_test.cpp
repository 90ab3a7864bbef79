/*
 * Tests the numtext formatting and parsing helpers and the dates helpers. These cover the general
 * 15-significant-digit form, independence from the process locale, int32 and double parsing with a
 * chosen separator, day numbers counted from 30 December 1899 with clamping of damaged values, and
 * short day.month.year texts.
 */
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "base/convert_error.h"
#include "base/date_time.h"

namespace {

// Up to 15 significant digits with trailing zeros dropped. A 16-digit integer switches to the E
// form, and 0.000001 does too while 0.00001 stays plain. The last case is already 37712 once
// stored as a double.
TEST(NumberText, GeneralFifteenDigitForm) {
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {
      {37712, "37712"},
      {37712.5, "37712.5"},
      {0.1, "0.1"},
      {-2.25, "-2.25"},
      {0, "0"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E15"},
      {0.00001, "0.00001"},
      {0.000001, "1E-6"},
      {37712.000000000001, "37712"},
  };
  for (const auto& c : cases) EXPECT_EQ(numtext::FormatGeneral15(c.v), c.text) << c.v;
}

TEST(NumberText, FormattingIgnoresTheProcessLocale) {
  // The name setlocale returns may be overwritten by the next call, so it is copied into a string
  // before the locale is switched.
  const char* old = std::setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  // With neither comma locale installed, both calls fail and leave the locale as it was, so
  // skipping needs no restore.
  if (std::setlocale(LC_ALL, "ru_RU.UTF-8") == nullptr && std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    GTEST_SKIP() << "no locale with a decimal comma installed";
  EXPECT_EQ(numtext::FormatGeneral15(37712.5), "37712.5");
  EXPECT_EQ(numtext::ParseDouble("37712.5", '.').value_or(0), 37712.5);
  // EXPECT failures do not return, so the saved locale is always restored here.
  std::setlocale(LC_ALL, saved.c_str());
}

// Leading zeros and spaces are accepted, but a trailing space is not. A sign must come first, so
// "00-1" fails, and 2147483648 is one past the int32 range.
TEST(NumberText, Int32Parsing) {
  struct Case {
    const char* text;
    std::optional<int32_t> v;
  };
  const Case cases[] = {
      {"0012", 12},        {"0000", 0},          {"  12", 12},       {"-1", -1},
      {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt},
      {"12 ", std::nullopt}, {"1a", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
      {"00-1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(numtext::ParseInt32(c.text), c.v) << "'" << c.text << "'";
  // The throwing variant raises EConvertError where ParseInt32 would give nullopt.
  EXPECT_THROW(numtext::ParseInt32OrThrow("x"), EConvertError);
}

TEST(NumberText, DoubleParsingWithSeparators) {
  EXPECT_EQ(numtext::ParseDouble("37712", '.'), 37712.0);
  EXPECT_EQ(numtext::ParseDouble("0.5", '.'), 0.5);
  EXPECT_EQ(numtext::ParseDouble("0,5", ','), 0.5);
  EXPECT_EQ(numtext::ParseDouble("0,5", '.'), std::nullopt);
  EXPECT_EQ(numtext::ParseDouble("1E-6", '.'), 1e-6);
  // A date text has two separators, so it is no number.
  EXPECT_EQ(numtext::ParseDouble("15.04.2003", '.'), std::nullopt);
  EXPECT_EQ(numtext::ParseDouble("", '.'), std::nullopt);
  // Two signs in front: no number (and no look at a character before the text).
  for (const char* t : {"++", "+-", "++1", "+-1", "-+1", "--1", "+", "-"})
    EXPECT_EQ(numtext::ParseDouble(t, '.'), std::nullopt) << t;
  // One sign before the number and one in the exponent are both allowed.
  EXPECT_EQ(numtext::ParseDouble("+1E+2", '.'), 100.0);
}

// Day 0 is 30 December 1899, so 1 January 1900 is day 2 and days before the epoch are negative.
TEST(Dates, DayNumbersAndCalendar) {
  struct Case {
    int y, m, d;
    double day;
  };
  const Case cases[] = {
      {1899, 12, 30, 0}, {1900, 1, 1, 2}, {2003, 4, 1, 37712}, {2002, 1, 1, 37257},
      {1999, 1, 1, 36161}, {2000, 2, 29, 36585}, {1899, 12, 29, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dates::EncodeDate(c.y, c.m, c.d), c.day);
    int y, m, d;
    // The time of day never moves the date (it counts away from zero).
    dates::DecodeDate(c.day + (c.day < 0 ? -0.75 : 0.75), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
  }
  // Garbage from a damaged document still decodes to a real calendar day.
  const std::pair<double, int> garbage[] = {
      {1e300, 99991231}, {-1e300, 10101}, {std::numeric_limits<double>::infinity(), 99991231},
      {std::numeric_limits<double>::quiet_NaN(), 18991230}};
  for (auto [v, ymd] : garbage) {
    int y, m, d;
    dates::DecodeDate(v, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, ymd) << v;
  }
  EXPECT_FALSE(dates::IsValidDate(2002, 2, 29));
  EXPECT_TRUE(dates::IsValidDate(2004, 2, 29));
}

// Two-digit years land in 1999 or 2003 here. An impossible day, a bare day number and a wrong
// separator are rejected. FormatShortDate pads day and month to two digits.
TEST(Dates, ShortDateTexts) {
  EXPECT_EQ(dates::ParseShortDate("15.04.2003", '.'), dates::EncodeDate(2003, 4, 15));
  EXPECT_EQ(dates::ParseShortDate("15,04,2003", ','), dates::EncodeDate(2003, 4, 15));
  EXPECT_EQ(dates::ParseShortDate("1.4.03", '.'), dates::EncodeDate(2003, 4, 1));
  EXPECT_EQ(dates::ParseShortDate("1.4.99", '.'), dates::EncodeDate(1999, 4, 1));
  EXPECT_EQ(dates::ParseShortDate("31.02.2003", '.'), std::nullopt);
  EXPECT_EQ(dates::ParseShortDate("37712", '.'), std::nullopt);
  EXPECT_EQ(dates::ParseShortDate("15.04.2003", ','), std::nullopt);
  EXPECT_EQ(dates::FormatShortDate(37712), "01.04.2003");
}

}  // namespace
