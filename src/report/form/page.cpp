/*
 * Writes a page as text, one line per item in list order, to compare against golden files. Each
 * kind writes its own fields. Rects add pen and fill, lines only the pen, cells their font and
 * text, and images their name. Texts add their placement rules only when those rules are active.
 * Positions go through Mm for two fixed decimals and font sizes through %g. Texts are converted
 * from Windows-1251 to UTF-8 and escaped by Quoted, so each item stays on one line.
 */
#include "report/form/page.h"

#include <cmath>
#include <cstdio>

#include "base/cp1251.h"

namespace form {
namespace {

std::string Mm(double v) {
  // Two decimals, and never "-0.00" for a value that rounds to zero.
  double r = std::round(v * 100.0) / 100.0;
  // -0.0 compares equal to 0 and the assignment stores +0, so -0.004 prints "0.00".
  if (r == 0) r = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", r);
  return buf;
}

std::string Num(double v) {
  char buf[32];
  // %g drops trailing zeros: size 9 prints "9" and 8.5 prints "8.5".
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string Quoted(const std::string& cp1251Text) {
  std::string out = "\"";
  for (char c : cp1251::ToUtf8(cp1251Text)) {
    // Quotes and backslashes are escaped and a newline is written as \n, so a text with line
    // breaks stays on its item's one line.
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

std::string Box(const Item& it) {
  return "x=" + Mm(it.x) + " y=" + Mm(it.y) + " w=" + Mm(it.w) + " h=" + Mm(it.h);
}

std::string Pen(const Item& it) {
  std::string s = " pen=" + std::to_string(it.pen);
  if (it.penStyle == PenStyle::Dotted) s += " dotted";
  if (it.penStyle == PenStyle::None) s += " nopen";
  switch (it.fill) {
    case Fill::None: break;
    case Fill::White: s += " fill=white"; break;
    case Fill::Grey: s += " fill=grey"; break;
    case Fill::Black: s += " fill=black"; break;
  }
  return s;
}

std::string Font(const FontSpec& f) {
  std::string s = f.role == FontRole::Arial ? "arial " : "form ";
  s += Num(f.size);
  if (f.bold) s += " bold";
  if (f.italic) s += " italic";
  return s;
}

}  // namespace

std::string DumpItems(const Page& page) {
  std::string out;
  for (const Item& it : page.items) {
    switch (it.kind) {
      case ItemKind::Rect:
        out += "rect " + Box(it) + Pen(it);
        break;
      case ItemKind::Line:
        out += "line " + Box(it) + " pen=" + std::to_string(it.pen);
        break;
      case ItemKind::Cell:
        out += "cell " + Box(it) + " " + Font(it.font) + " " + Quoted(it.text);
        break;
      case ItemKind::Image:
        out += "image " + Box(it) + " " + Quoted(it.text);
        break;
      case ItemKind::Text:
        out += "text x=" + Mm(it.x) + " y=" + Mm(it.y);
        // A text with zero width and height is sized to itself; if either is above zero, the item
        // is a wrapped box.
        if (it.w > 0 || it.h > 0) out += " box=" + Mm(it.w) + "x" + Mm(it.h) + " wrap";
        out += " " + Font(it.font);
        if (it.colour == Colour::White) out += " white";
        if (it.centreWidth > 0) out += " centre=" + Mm(it.centreLeft) + "+" + Mm(it.centreWidth);
        if (it.barHeight > 0) out += " bar=" + Mm(it.barTop) + "+" + Mm(it.barHeight);
        if (it.after >= 0) out += " after=#" + std::to_string(it.after);
        out += " " + Quoted(it.text);
        break;
    }
    out += '\n';
  }
  return out;
}

}  // namespace form
