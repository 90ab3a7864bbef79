// The built-in tables: their rows as the pickers list them and the row a
// picker opens on for a stored code.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/cp1251.h"
#include "model/reference_tables.h"

namespace {
using reftables::TCodeName;

// Names are kept in Windows-1251, so they are converted before being compared with the UTF-8
// literals.
std::string Utf8(const TCodeName& row) { return cp1251::ToUtf8(row.Name); }

// Codes are unique, ascending, at least two digits; names are not empty and
// have no blanks at their ends (they are shown and stored as they are).
void ExpectWellFormed(const std::vector<TCodeName>& table) {
  std::set<std::string> codes;
  uint16_t previous = 0;
  for (const TCodeName& row : table) {
    SCOPED_TRACE(row.Code);
    EXPECT_GE(row.Code.size(), 2u);
    EXPECT_TRUE(codes.insert(row.Code).second) << "duplicate code";
    // Strictly greater also rejects two texts with the same value. Since previous starts at 0, a
    // code whose value is 0 fails here.
    EXPECT_GT(row.Value(), previous) << "table order is ascending by code";
    previous = row.Value();
    ASSERT_FALSE(row.Name.empty());
    EXPECT_NE(row.Name.front(), ' ');
    EXPECT_NE(row.Name.back(), ' ');
  }
}

TEST(ReferenceTablesTest, DocumentKindsAreTheEighteenRowsInOrder) {
  const auto& kinds = reftables::DocumentKinds();
  ASSERT_EQ(kinds.size(), 18u);
  ExpectWellFormed(kinds);
  std::string codes;
  for (const TCodeName& row : kinds) codes += row.Code + " ";
  // The code list skips 08 and several other numbers, so a row index is not the code's value.
  EXPECT_EQ(codes, "01 02 03 04 05 06 07 09 10 11 12 13 14 21 22 26 27 91 ");
  struct {
    std::size_t Row;
    const char* Name;
  } const spots[] = {
      {0, "Паспорт гражданина СССР"},
      {6, "Военный билет солдата (матроса, сержанта, старшины)"},
      {9, "Свидетельство о регистрации ходатайства иммигранта о признании его беженцем"},
      {13, "Паспорт гражданина РФ"},
      {17, "Иные документы, выдаваемые органами МВД"},
  };
  for (const auto& s : spots) EXPECT_EQ(Utf8(kinds[s.Row]), s.Name);
}

TEST(ReferenceTablesTest, RegionsAreTheNinetyRowsWithBaikonurLast) {
  const auto& regions = reftables::Regions();
  ASSERT_EQ(regions.size(), 90u);
  ExpectWellFormed(regions);
  // Row i holds code i + 1 here, so row 76 is code 77, the case the picker test uses.
  for (std::size_t i = 0; i < 89; ++i) EXPECT_EQ(regions[i].Value(), i + 1) << "01 to 89 without a gap";
  EXPECT_EQ(regions[89].Code, "9901");
  EXPECT_EQ(regions[89].Value(), 9901);
  struct {
    std::size_t Row;
    const char* Name;
  } const spots[] = {
      {0, "Республика Адыгея"},
      {6, "Кабардино - Балканская Республика"},
      {13, "Республика Саха (Якутия)"},
      {19, "Чеченсая Республика"},
      {76, "г. Москва"},
      {77, "г. Санкт - Петербург"},
      {83, "Таймырский (Долгано - Ненецкий) автономный округ"},
      {88, "Ямало - Ненецкий автономный округ"},
      {89, "город и космодром Байконур"},
  };
  for (const auto& s : spots) EXPECT_EQ(Utf8(regions[s.Row]), s.Name);
}

// PreselectCode writes the stored number with at least two digits, except that 0 (nothing chosen)
// becomes "01". PreselectRow finds the row with that code, or gives no row when the table lacks
// it, as 08 and 90 show.
TEST(ReferenceTablesTest, PickerOpensOnTheRowOfTheStoredCode) {
  const auto& kinds = reftables::DocumentKinds();
  const auto& regions = reftables::Regions();
  struct {
    const std::vector<TCodeName>* Table;
    uint16_t Stored;
    std::string Code;
    std::optional<std::size_t> Row;
  } const cases[] = {
      {&kinds, 0, "01", 0},  // nothing chosen yet: the first kind
      {&kinds, 1, "01", 0},
      {&kinds, 8, "08", std::nullopt},  // not in the table: no row
      {&kinds, 21, "21", 13},
      {&kinds, 91, "91", 17},
      {&kinds, 9901, "9901", std::nullopt},
      {&regions, 0, "01", 0},
      {&regions, 77, "77", 76},
      {&regions, 9901, "9901", 89},
      {&regions, 90, "90", std::nullopt},
      {&regions, 100, "100", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Stored);
    EXPECT_EQ(reftables::PreselectCode(c.Stored), c.Code);
    EXPECT_EQ(reftables::PreselectRow(*c.Table, c.Stored), c.Row);
  }
}

// Text that is empty, has a non-digit, or is too large (70000) gives 0, the same as "nothing
// chosen".
TEST(ReferenceTablesTest, ValueOfACodeText) {
  EXPECT_EQ((TCodeName{"07", ""}.Value()), 7);
  EXPECT_EQ((TCodeName{"9901", ""}.Value()), 9901);
  EXPECT_EQ((TCodeName{"", ""}.Value()), 0);
  EXPECT_EQ((TCodeName{"7a", ""}.Value()), 0);
  EXPECT_EQ((TCodeName{"70000", ""}.Value()), 0);
}

}  // namespace
