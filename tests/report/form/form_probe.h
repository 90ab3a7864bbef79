#pragma once
// Looking things up on a built page, for tests.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "report/form/page.h"

namespace form_probe {

inline bool Near(double a, double b) { return std::fabs(a - b) < 0.005; }

// The cells whose top is y, left to right, inside [xMin, xMax): their
// characters with "." for an empty cell.
inline std::string Row(const form::Page& page, double y, double xMin = 0, double xMax = 999) {
  std::vector<const form::Item*> cells;
  for (const form::Item& it : page.items)
    if (it.kind == form::ItemKind::Cell && Near(it.y, y) && it.x >= xMin && it.x < xMax)
      cells.push_back(&it);
  std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->x < b->x; });
  std::string out;
  for (const form::Item* c : cells) out += c->text.empty() || c->text == " " ? "." : c->text;
  return cp1251::ToUtf8(out);
}

inline std::vector<double> Lefts(const form::Page& page, double y) {
  std::vector<double> out;
  for (const form::Item& it : page.items)
    if (it.kind == form::ItemKind::Cell && Near(it.y, y)) out.push_back(it.x);
  std::sort(out.begin(), out.end());
  return out;
}

// Text items with this UTF-8 text.
inline std::vector<const form::Item*> Texts(const form::Page& page, const std::string& utf8) {
  std::vector<const form::Item*> out;
  const std::string text = cp1251::FromUtf8(utf8);
  for (const form::Item& it : page.items)
    if (it.kind == form::ItemKind::Text && it.text == text) out.push_back(&it);
  return out;
}

}  // namespace form_probe
