#pragma once
// A printed page as a flat list of items positioned in millimetres on an A4
// sheet (210 x 297), origin at the top left corner of the paper. The sheet
// builders produce it; the painter (report runtime) draws it on the preview,
// the printer, a PDF or an image, so this layer knows nothing of Qt.
//
// Texts are Windows-1251 bytes. Pens are given in screen pixels of the form's
// designer (1/96 inch), as the blank was drawn; the painter turns them into
// device units. Whatever needs text metrics (centring a character in its
// cell, centring a caption in a grey bar, a mark placed right after a
// caption) is stored as a rule here and resolved by the painter.

#include <string>
#include <vector>

namespace form {

inline constexpr double kPageWidth = 210.0;
inline constexpr double kPageHeight = 297.0;
// One designer pixel (1/96 inch) in millimetres.
inline constexpr double kPixel = 25.4 / 96.0;
// One typographic point in millimetres.
inline constexpr double kPoint = 25.4 / 72.0;

enum class ItemKind { Rect, Line, Cell, Text, Image };
enum class PenStyle { Solid, Dotted, None };
enum class Fill { None, White, Grey, Black };
// Form: the blank's condensed face; Arial: the group separators of money lines.
enum class FontRole { Form, Arial };
enum class Colour { Black, White };

struct FontSpec {
  FontRole role = FontRole::Form;
  double size = 9;  // points
  bool bold = false;
  bool italic = false;
};

struct Item {
  ItemKind kind = ItemKind::Text;
  // Rect, Cell, Image: the box. Line: from (x, y) to (x + w, y + h).
  // Text: the top left corner; w and h > 0 make a word-wrapped box.
  double x = 0, y = 0, w = 0, h = 0;
  int pen = 1;  // designer pixels
  PenStyle penStyle = PenStyle::Solid;
  Fill fill = Fill::None;
  FontSpec font;
  Colour colour = Colour::Black;
  std::string text;  // Text and Cell: the characters; Image: the picture's name

  // Text placement rules resolved by the painter.
  // centreWidth > 0: when the text is narrower than centreWidth it is centred
  // over [centreLeft, centreLeft + centreWidth]; otherwise it starts at x.
  double centreLeft = 0, centreWidth = 0;
  // barHeight > 0: the top becomes barTop - 1 + (barHeight - text height) / 2,
  // rounded to a whole device pixel (a caption centred in a grey bar).
  double barTop = 0, barHeight = 0;
  // after >= 0: x counts from the right edge of item number `after` of the
  // same page, which must be a text placed before this one.
  int after = -1;
};

struct Page {
  int globalPage = 0;  // page number of the whole declaration, from 1
  std::vector<Item> items;
};

// One line per item, stable for golden files: kind, geometry in mm with two
// decimals, pen, fill, font, placement rules, and the text in UTF-8.
std::string DumpItems(const Page& page);

}  // namespace form
