#pragma once
// A TrueType face as a PDF embeds it: the measures its font descriptor and
// widths give, which glyph stands for which character, and the face cut down
// to the glyphs a document used. The face is read and cut by HarfBuzz, whose
// subsetter keeps what text extraction, screen readers and printers look for
// in an embedded font (name, OS/2, post, cmap) and is fuzzed continuously.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fontprogram {

// Gives a table of the face by its four-letter tag; empty when the face has
// none.
using TableSource = std::function<std::string(const char tag[4])>;

// What a PDF font descriptor says of the face, in thousandths of an em.
struct Descriptor {
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // the face's box
  int ascent = 0, descent = 0;
  int capHeight = 0;    // the ascent when the face does not say
  int italicAngle = 0;  // degrees
};

class Face {
 public:
  explicit Face(TableSource tables);
  ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  int GlyphCount() const;
  Descriptor Measures() const;
  // A glyph's advance in thousandths of an em, rounded as the PDF's widths
  // give it: a text placed from these widths lands where the widths put it.
  int Width(uint32_t glyph);
  // The character each glyph marked in used stands for (the lowest one when
  // several share a glyph); glyphs reached by no character are left out.
  std::map<uint32_t, char32_t> Characters(const std::vector<bool>& used) const;
  // The face with only the given glyphs (and the parts of composite ones),
  // each keeping its number, and a character map of the given characters.
  // Hinting programs and the layout tables are left out: a PDF renderer
  // places the glyphs itself. Throws std::runtime_error when the face cannot
  // be cut.
  std::string Subset(const std::vector<uint32_t>& glyphs, const std::vector<char32_t>& chars) const;

 private:
  struct Hb;
  std::unique_ptr<Hb> hb_;
  std::vector<int> widths_;  // by glyph, -1 until asked
};

}  // namespace fontprogram
