#include "report/form/band.h"

#include <utility>

#include "base/cp1251.h"

namespace form {

std::string Cp(std::string_view utf8) { return cp1251::FromUtf8(utf8); }

int Band::Add(Item item) {
  item.y += top_;
  if (item.barHeight > 0) item.barTop += top_;
  page_->items.push_back(std::move(item));
  return static_cast<int>(page_->items.size()) - 1;
}

int Band::AddRect(double x, double y, double w, double h, Fill fill, int pen, PenStyle style) {
  Item it;
  it.kind = ItemKind::Rect;
  it.x = x;
  it.y = y;
  it.w = w;
  it.h = h;
  it.fill = fill;
  it.pen = pen;
  it.penStyle = style;
  return Add(std::move(it));
}

int Band::AddLine(double x, double y, double w, double h, int pen) {
  Item it;
  it.kind = ItemKind::Line;
  it.x = x;
  it.y = y;
  it.w = w;
  it.h = h;
  it.pen = pen;
  return Add(std::move(it));
}

int Band::AddText(double x, double y, std::string text, FontSpec font, Colour colour) {
  Item it;
  it.kind = ItemKind::Text;
  it.x = x;
  it.y = y;
  it.font = font;
  it.colour = colour;
  it.text = std::move(text);
  return Add(std::move(it));
}

int Band::AddBox(double x, double y, double w, double h, std::string text, FontSpec font,
                 Colour colour) {
  Item it;
  it.kind = ItemKind::Text;
  it.x = x;
  it.y = y;
  it.w = w;
  it.h = h;
  it.font = font;
  it.colour = colour;
  it.text = std::move(text);
  return Add(std::move(it));
}

int Band::AddImage(double x, double y, double w, double h, std::string name) {
  Item it;
  it.kind = ItemKind::Image;
  it.x = x;
  it.y = y;
  it.w = w;
  it.h = h;
  it.pen = 0;
  it.penStyle = PenStyle::None;
  it.text = std::move(name);
  return Add(std::move(it));
}

}  // namespace form
