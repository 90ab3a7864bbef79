// The common part of a kind of sheet, found from its pages as they come.

#include "report/runtime/sheet_templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using form::Item;
using form::ItemKind;
using form::Page;

Item Cell(double x, double y, std::string ch) {
  Item it;
  it.kind = ItemKind::Cell;
  it.x = x;
  it.y = y;
  it.w = 4;
  it.h = 5;
  it.text = std::move(ch);
  return it;
}

Item Text(double x, double y, std::string text) {
  Item it;
  it.x = x;
  it.y = y;
  it.text = std::move(text);
  return it;
}

// A sheet of a kind: a frame, a caption and a row of cells with a value; a
// second kind has another caption and a frame elsewhere. Eight pieces of
// frame each, so that a value is a small part of a page.
Page Sheet(char kind, const std::string& value) {
  Page p;
  Item frame;
  frame.kind = ItemKind::Rect;
  frame.x = kind == 'A' ? 7 : 9;
  frame.w = 196;
  frame.h = 280;
  p.items.push_back(frame);
  p.items.push_back(Text(10, 10, kind == 'A' ? "Лист А" : "Лист Б"));
  for (int k = 0; k < 12; ++k)
    p.items.push_back(Cell(32 + 5 * k, kind == 'A' ? 20 : 25,
                           k < static_cast<int>(value.size())
                               ? std::string(1, value[static_cast<size_t>(k)])
                               : std::string(" ")));
  for (int k = 0; k < 6; ++k) p.items.push_back(Text(kind == 'A' ? 10 : 12, 40 + 10 * k, "Строка"));
  return p;
}

constexpr uint8_t kBox = kTSheetTemplates::kBox;
constexpr uint8_t kChar = kTSheetTemplates::kChar;

TEST(SheetTemplates, SecondPageOfAKindMakesTheTemplateTheRestReuseIt) {
  kTSheetTemplates t;
  EXPECT_EQ(t.Find(Sheet('A', "1234")).id, -1);  // the first of its kind: drawn whole

  const kTSheetTemplates::Use& second = t.Find(Sheet('A', "1567"));
  ASSERT_GE(second.id, 0);
  EXPECT_TRUE(second.isNew);
  const int id = second.id;
  // Frame, caption and every cell's box shared; of the values only what the
  // two pages agree on.
  EXPECT_EQ(second.shared[0], kBox);
  EXPECT_EQ(second.shared[1], kBox);
  EXPECT_EQ(second.shared[2], kBox | kChar);  // "1" on both
  EXPECT_EQ(second.shared[4], kBox);          // "3" against "6"
  EXPECT_EQ(second.shared[10], kBox);         // an empty cell: its box is all it draws

  const kTSheetTemplates::Use& third = t.Find(Sheet('A', "1890"));
  EXPECT_EQ(third.id, id);
  EXPECT_FALSE(third.isNew);
  EXPECT_EQ(third.shared[2], kBox | kChar);
  EXPECT_EQ(third.shared[3], kBox);  // "8", drawn by the page over the template's box
}

TEST(SheetTemplates, AValueTakenForFrameNarrowsTheTemplate) {
  kTSheetTemplates t;
  t.Find(Sheet('A', "77"));
  const int first = t.Find(Sheet('A', "77")).id;  // "77" on both: taken for frame
  ASSERT_GE(first, 0);
  const kTSheetTemplates::Use& other = t.Find(Sheet('A', "78"));
  EXPECT_TRUE(other.isNew);
  EXPECT_NE(other.id, first);
  EXPECT_EQ(other.shared[2], kBox | kChar);
  EXPECT_EQ(other.shared[3], kBox);
  const int narrowed = other.id;
  // Both values fit the narrowed template; the first no longer serves.
  EXPECT_EQ(t.Find(Sheet('A', "77")).id, narrowed);
  EXPECT_EQ(t.Find(Sheet('A', "79")).id, narrowed);
}

TEST(SheetTemplates, KindsThatAlternateEachGetTheirTemplate) {
  kTSheetTemplates t;
  std::vector<int> ids;
  for (int sheet = 0; sheet < 6; ++sheet) {
    const kTSheetTemplates::Use& use =
        t.Find(Sheet(sheet % 2 ? 'B' : 'A', std::to_string(100 + sheet)));
    ids.push_back(use.id);
  }
  EXPECT_EQ(ids[0], -1);
  EXPECT_EQ(ids[1], -1);
  ASSERT_GE(ids[2], 0);
  ASSERT_GE(ids[3], 0);
  EXPECT_NE(ids[2], ids[3]);
  EXPECT_EQ(ids[4], ids[2]);
  EXPECT_EQ(ids[5], ids[3]);
}

// Pages of two kinds sharing little make no template of each other; a page
// drawn whole is kept aside for the next of its kind.
TEST(SheetTemplates, PagesWithLittleInCommonAreDrawnWhole) {
  kTSheetTemplates t;
  Page a, b;
  for (int k = 0; k < 40; ++k) {
    a.items.push_back(Text(10, k, "а" + std::to_string(k)));
    b.items.push_back(Text(10, k, "б" + std::to_string(k)));
  }
  b.items[0] = a.items[0];
  EXPECT_EQ(t.Find(a).id, -1);
  EXPECT_EQ(t.Find(b).id, -1);
  EXPECT_GE(t.Find(a).id, 0);
}

// A text placed after another moves with that text's width: it is shared
// only where the text it follows is the same.
TEST(SheetTemplates, ATextPlacedAfterAnotherGoesWithIt) {
  kTSheetTemplates t;
  auto withStar = [](const std::string& caption) {
    Page p = Sheet('A', "");
    p.items.push_back(Text(10, 100, caption));
    Item star = Text(0.1, 100, "*");
    star.after = static_cast<int>(p.items.size() - 1);
    p.items.push_back(star);
    return p;
  };
  t.Find(withStar("Доход"));
  const kTSheetTemplates::Use& use = t.Find(withStar("Расход"));
  ASSERT_GE(use.id, 0);
  EXPECT_EQ(use.shared[use.shared.size() - 1], 0);
  EXPECT_EQ(use.shared[use.shared.size() - 2], 0);
  const kTSheetTemplates::Use& same = t.Find(withStar("Расход"));
  EXPECT_EQ(same.shared[same.shared.size() - 1], 0);  // the template was made without it
}

}  // namespace
