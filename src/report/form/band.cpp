/*
 * Band turns positions given relative to the band into page positions and appends the items to the
 * page. Each Add helper fills one kind of Item and passes it through Add. The index that Add
 * returns lets later code set rules such as after, or the bar centring, on an item already on the
 * page.
 */
#include "report/form/band.h"

#include <utility>

#include "base/cp1251.h"

namespace form {

std::string Cp(std::string_view utf8) { return cp1251::FromUtf8(utf8); }

int Band::Add(Item item) {
  // Only y is shifted, and barTop too when a bar rule is already set; x is kept as given.
  item.y += top_;
  if (item.barHeight > 0) item.barTop += top_;
  page_->items.push_back(std::move(item));
  return static_cast<int>(page_->items.size()) - 1;
}

namespace {
Item Placed(ItemKind kind, double x, double y, double w, double h) {
  Item it;
  it.kind = kind;
  it.x = x;
  it.y = y;
  it.w = w;
  it.h = h;
  return it;
}
}  // namespace

int Band::AddRect(double x, double y, double w, double h, Fill fill, int pen, PenStyle style) {
  Item it = Placed(ItemKind::Rect, x, y, w, h);
  it.fill = fill;
  it.pen = pen;
  it.penStyle = style;
  return Add(std::move(it));
}

int Band::AddLine(double x, double y, double w, double h, int pen) {
  Item it = Placed(ItemKind::Line, x, y, w, h);
  it.pen = pen;
  return Add(std::move(it));
}

int Band::AddText(double x, double y, std::string text, FontSpec font, Colour colour) {
  // Zero width and height mark a text sized to itself rather than a word-wrapped box.
  return AddBox(x, y, 0, 0, std::move(text), font, colour);
}

int Band::AddBox(double x, double y, double w, double h, std::string text, FontSpec font,
                 Colour colour) {
  Item it = Placed(ItemKind::Text, x, y, w, h);
  it.font = font;
  it.colour = colour;
  it.text = std::move(text);
  return Add(std::move(it));
}

int Band::AddImage(double x, double y, double w, double h, std::string name) {
  Item it = Placed(ItemKind::Image, x, y, w, h);
  it.pen = 0;
  it.penStyle = PenStyle::None;
  it.text = std::move(name);
  return Add(std::move(it));
}

}  // namespace form
