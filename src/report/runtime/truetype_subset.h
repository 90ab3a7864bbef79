#pragma once
// A TrueType font cut down to the glyphs a document uses, for embedding in a
// PDF. Glyphs keep their numbers (the PDF names a glyph by its number in the
// original font), the unused ones are left empty, and only the tables a
// renderer needs to draw the outlines are kept.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace truetype {

// Gives a table of the original font by its four-letter tag; empty when the
// font has none.
using TableSource = std::function<std::string(const char tag[4])>;

struct Metrics {
  int unitsPerEm = 1000;
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // the font's box, font units
  int ascent = 0, descent = 0;                 // from hhea, font units
  int capHeight = 0;                           // from OS/2, else the ascent
  int italicAngle = 0;                         // degrees, from post
  int glyphCount = 0;
  std::vector<uint16_t> advances;  // every glyph's advance width, font units
};

// Reads what a PDF font descriptor and its widths need. Throws
// std::runtime_error when a table the font cannot do without is missing or
// too short.
Metrics ReadMetrics(const TableSource& tables);

// The font file with only the given glyphs (glyph 0 and the parts of
// composite glyphs are added). Throws std::runtime_error on a damaged font.
std::string Subset(const TableSource& tables, const std::set<uint32_t>& glyphs);

}  // namespace truetype
