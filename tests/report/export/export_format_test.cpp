// The value formats of the electronic declaration, case by case.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "base/cp1251.h"
#include "base/date_time.h"
#include "base/money.h"
#include "report/export/export_clock.h"
#include "report/export/export_file.h"
#include "report/export/export_format.h"

namespace {

using namespace export_fmt;

Money Raw(int64_t r) { return Money::FromRaw(r); }

struct MoneyCase {
  int64_t raw;
  const char* amount;
  const char* whole;
};

TEST(ExportFormat, AmountsTruncateAndNegativesTakeASign) {
  const MoneyCase cases[] = {
      {0, "0.00", "0"},
      {12345000, "1234.50", "1234"},  // 1 234,5 roubles
      {12345999, "1234.59", "1234"},  // kopecks cut, never rounded up
      {9999, "0.99", "0"},            // under a rouble: the whole amount is 0
      {99, "0.00", "0"},              // under a kopeck
      {-123400, "-12.34", "-12"},
      {-129999, "-12.99", "-12"},      // truncated toward zero, not floor
      {-40, "0.00", "0"},              // formats as zero: no sign
      {-5000, "-0.50", "0"},           // the amount keeps its sign, the whole amount is 0
      // 15 characters fit, 16 do not; 12 digits fit a whole amount, 13 do not.
      {999999999999LL * 10000 + 9900, "999999999999.99", "999999999999"},
      {1000000000000LL * 10000, "", ""},
      {-1000000000000LL * 10000, "", ""},  // too long: empty, no lone "-"
      {-999999999999LL * 10000, "-999999999999.00", "-999999999999"},
      {std::numeric_limits<int64_t>::min(), "", ""},
  };
  for (const MoneyCase& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(Amount(Raw(c.raw)), c.amount);
    EXPECT_EQ(WholeAmount(Raw(c.raw)), c.whole);
  }
}

TEST(ExportFormat, RateIsCutToSevenCharacters) {
  struct Case {
    int64_t rateRaw;
    int32_t units;
    const char* text;
  } cases[] = {
      {289100, 10, "2.891"},      // 28,9100 roubles for 10 units
      {314500, 1, "31.45"},       // trailing zeros never written
      {300000, 1, "30"},          // a whole rate has no point
      {10000, 3, "0.33333"},      // 0.333333333333333 cut
      {316789, 1, "31.6789"},     // exactly seven characters
      {3167891, 1, "316.789"},    // 316.7891 cut, not rounded
      {12345678, 100, "12.3456"},  // 1234,5678 for 100 units
      {1, 1000, "0.00000"},       // 0.0000001: plain decimal, no exponent
      {12, 1, "0.0012"},          // 0.0012: no exponent either
      {3, 10000, "0.00000"},
      {289100, 0, ""},            // no units: no rate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Rate(Raw(c.rateRaw), c.units), c.text);
  }
}

TEST(ExportFormat, DatesYearsAndIntegers) {
  EXPECT_EQ(Date(dates::EncodeDate(2002, 3, 5)), "05.03.2002");
  EXPECT_EQ(Date(dates::EncodeDate(2002, 12, 31) + 0.75), "31.12.2002");  // the time is no part of it
  EXPECT_EQ(Year(dates::EncodeDate(2001, 7, 1)), "2001");
  EXPECT_EQ(Integer(0), "0");
  EXPECT_EQ(Integer(103), "103");
  EXPECT_EQ(Integer(-5), "-5");
}

TEST(ExportFormat, CleanTextReplacesCommasAndTrimsOnlyThen) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Сидоров-Иванов", "Сидоров-Иванов"},
      {"ООО \"Ромашка\", филиал", "ООО \"Ромашка\"  филиал"},
      {" Иванов,", "Иванов"},          // a comma: trimmed at both ends
      {" Иванов ", " Иванов "},        // no comma: unchanged
      {" ", " "},                      // the blank filler stays a space
      {",", ""},
      {"a,,b", "a  b"},
      {"", ""},
      // A line break is written as a space, and is trimmed as one.
      {" \r\n,Пётр, ", "Пётр"},
      {"Иванов\r\n", "Иванов  "},
      {"a\r,b\n", "a  b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Clean(cp1251::FromUtf8(c.in)), cp1251::FromUtf8(c.out));
  }
}

TEST(ExportFile, NameTakesDigitsFiveToNineOfTheInn) {
  struct Case {
    const char* inn;
    const char* name;
  } cases[] = {
      {"123456789047", "O5678902.001"},
      {"7701234567", "O2345602.001"},   // a ten-digit INN of an organisation
      {"1234567", "O56702.001"},        // shorter: fewer characters
      {"1234", "O0000002.001"},
      {" ", "O0000002.001"},            // the model's filler for no INN
      {"", "O0000002.001"},
      {"1234 56  ", "O5602.001"},       // spaces trimmed
      // Anything but a digit never reaches the path.
      {"1234/../../etc", "O0000002.001"},
      {"1234../x9", "O902.001"},
      {"12345/789047", "O578902.001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inn);
    EXPECT_EQ(ExportFileName(c.inn), c.name);
  }
}

TEST(ExportFile, LinesGoToCodePage866WithCrLf) {
  std::string bytes = EncodeExportFile(
      {cp1251::FromUtf8("ФИО:ЁЖИК,Я"), "###", cp1251::FromUtf8("НаимФОтч:№ 3"), "\x98"});
  // Ф И О in 866, then Ё=F0 Ж=86 И=88 К=8A, Я=9F; № is FC; 0x98 has no character.
  EXPECT_EQ(bytes, std::string("\x94\x88\x8E:\xF0\x86\x88\x8A,\x9F\r\n###\r\n"
                               "\x8D\xA0\xA8\xAC\x94\x8E\xE2\xE7:\xFC 3\r\n?\r\n"));
  EXPECT_EQ(EncodeExportFile({}), "");
}

TEST(ExportClock, SourceDateEpochIsUtcAndMalformedIsAnError) {
  EXPECT_EQ(ExportMomentFrom("1050397625"), (kTExportMoment{2003, 4, 15, 9, 7, 5}));
  EXPECT_EQ(ExportMomentFrom("0"), (kTExportMoment{1970, 1, 1, 0, 0, 0}));
  for (const char* bad : {"abc", "12x", "-1", " 5", "99999999999999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ExportMomentFrom(bad), kEExportClock);
  }
  // Unset or empty: the local clock, which has a date at least.
  kTExportMoment local = ExportMomentFrom("");
  EXPECT_GE(local.Year, 2003);
  EXPECT_GE(local.Month, 1);
}

}  // namespace
