#include "base/cp1251.h"

#include <gtest/gtest.h>

namespace {

// "Фиснар" in Windows-1251
const std::string kFisnar1251 = "\xD4\xE8\xF1\xED\xE0\xF0";

TEST(Cp1251, RoundTripWithUtf8) {
  EXPECT_EQ(cp1251::ToUtf8(kFisnar1251), "Фиснар");
  EXPECT_EQ(cp1251::FromUtf8("Фиснар"), kFisnar1251);
  EXPECT_EQ(cp1251::FromUtf8("ёЁ №"), "\xB8\xA8 \xB9");
  // Every defined byte survives the round trip.
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;  // the one hole of the code page
    std::string s(1, static_cast<char>(b));
    EXPECT_EQ(cp1251::FromUtf8(cp1251::ToUtf8(s)), s) << b;
  }
}

TEST(Cp1251, UnmappableBecomesQuestionMark) {
  EXPECT_EQ(cp1251::FromUtf8("a€b"), "a\x88" "b");  // the euro sign exists in 1251
  EXPECT_EQ(cp1251::FromUtf8("a中b"), "a?b");
  EXPECT_EQ(cp1251::FromUtf8("a\xFF" "b"), "a?b");  // broken UTF-8
  EXPECT_EQ(cp1251::ToUtf8("\x98"), "?");
}

TEST(Cp1251, Cp866ForTheExport) {
  // А Я а я Ё ё in 866: 0x80 0x9F 0xA0 0xEF 0xF0 0xF1
  EXPECT_EQ(cp1251::ToCp866("\xC0\xDF\xE0\xFF\xA8\xB8"), "\x80\x9F\xA0\xEF\xF0\xF1");
  EXPECT_EQ(cp1251::ToCp866("No 12"), "No 12");
  EXPECT_EQ(cp1251::ToCp866("\x88"), "?");  // no euro in 866
}

TEST(Cp1251, UpperCase) {
  EXPECT_EQ(cp1251::ToUpper(cp1251::FromUtf8("иванов ёж, street 5")),
            cp1251::FromUtf8("ИВАНОВ ЁЖ, STREET 5"));
  EXPECT_EQ(cp1251::ToUpper(cp1251::FromUtf8("ўіїєґ")), cp1251::FromUtf8("ЎІЇЄҐ"));
  EXPECT_EQ(cp1251::ToUpper(cp1251::FromUtf8("№«»")), cp1251::FromUtf8("№«»"));
}

}  // namespace
