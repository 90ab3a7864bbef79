#pragma once
// A TrueType font cut down to the glyphs a document uses, for embedding in a
// PDF: the glyphs numbered anew in the order asked for, only their outlines
// (no hinting programs, which a PDF renderer does not need), and only the
// tables a renderer needs to draw them.

#include <cstdint>
#include <functional>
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

// The font file with only the given glyphs, numbered anew: glyph i of the
// new font is glyphs[i] of the old one, and glyphs[0] must be glyph 0 (drawn
// for anything missing). The parts of composite glyphs are added after them.
// Throws std::runtime_error on a damaged font.
std::string Subset(const TableSource& tables, const std::vector<uint32_t>& glyphs);

}  // namespace truetype
