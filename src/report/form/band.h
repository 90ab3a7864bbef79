#pragma once
// A band: a horizontal strip of a page whose items are given with tops
// relative to the band's own top, as the blank's bands were designed. The
// band writes them into the page at page coordinates.

#include <string>
#include <string_view>

#include "report/form/page.h"

namespace form {

// The form's texts are written here in UTF-8 and kept in Windows-1251 like
// every text of the declaration, so that cutting into cells counts bytes.
std::string Cp(std::string_view utf8);

class Band {
 public:
  Band(Page& page, double top) : page_(&page), top_(top) {}

  double Top() const { return top_; }
  Page& GetPage() { return *page_; }

  // Adds an item whose y (band-relative) is moved to the page; returns its
  // index on the page.
  int Add(Item item);

  int AddRect(double x, double y, double w, double h, Fill fill, int pen = 1,
              PenStyle style = PenStyle::Solid);
  int AddLine(double x, double y, double w, double h, int pen);
  // A text sized to itself with its top left corner at (x, y).
  int AddText(double x, double y, std::string text, FontSpec font, Colour colour = Colour::Black);
  // A text word-wrapped in the box (x, y, w, h).
  int AddBox(double x, double y, double w, double h, std::string text, FontSpec font,
             Colour colour = Colour::Black);
  int AddImage(double x, double y, double w, double h, std::string name);

 private:
  Page* page_;
  double top_;
};

}  // namespace form
