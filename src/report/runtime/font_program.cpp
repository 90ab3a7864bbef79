/*
 * Wraps a TrueType face, handed over table by table through a TableSource, in a HarfBuzz face and
 * font so a PDF writer can ask it for descriptor measures, per-glyph advances, the character
 * behind each used glyph and a cut-down file. Face owns the HarfBuzz objects through Hb, which
 * also converts font units into thousandths of an em. HarfBuzz pulls each table it needs through
 * TableBlob, and widths are read lazily and cached per glyph for the life of the Face.
 */
#include "report/runtime/font_program.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <cmath>
#include <stdexcept>

namespace fontprogram {

namespace {

// HarfBuzz calls this for each table it reads, and the tag is unpacked into four big-endian
// characters. The string is held on the heap so the blob can point into it without copying, and
// the blob's destroy callback frees it when HarfBuzz drops the blob. An empty table becomes null,
// which HarfBuzz takes as an absent table.
hb_blob_t* TableBlob(hb_face_t*, hb_tag_t tag, void* source) {
  // Tag 0 asks for the whole file, which a face given table by table lacks.
  if (tag == 0) return nullptr;
  const char name[4] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16),
                        static_cast<char>(tag >> 8), static_cast<char>(tag)};
  auto* table = new std::string((*static_cast<const TableSource*>(source))(name));
  if (table->empty()) {
    delete table;
    return nullptr;
  }
  return hb_blob_create(table->data(), static_cast<unsigned>(table->size()),
                        HB_MEMORY_MODE_READONLY, table,
                        [](void* t) { delete static_cast<std::string*>(t); });
}

// Reads a big-endian signed 16-bit value at a byte offset. It gives 0 when the two bytes lie past
// the end, so a missing or short table yields zeros rather than a read out of range.
int16_t S16(const std::string& t, size_t at) {
  if (at + 2 > t.size()) return 0;
  return static_cast<int16_t>((static_cast<uint8_t>(t[at]) << 8) | static_cast<uint8_t>(t[at + 1]));
}

}  // namespace

struct Face::Hb {
  TableSource tables;
  hb_face_t* face = nullptr;
  hb_font_t* font = nullptr;
  int upem = 1000;

  // Rounds to the nearest thousandth: with 2048 units per em, 1024 units give 500.
  int Thousandths(double units) const {
    return static_cast<int>(std::lround(units * 1000.0 / upem));
  }

  ~Hb() {
    hb_font_destroy(font);
    hb_face_destroy(face);
  }
};

Face::Face(TableSource tables) : hb_(std::make_unique<Hb>()) {
  hb_->tables = std::move(tables);
  hb_->face = hb_face_create_for_tables(TableBlob, &hb_->tables, nullptr);
  hb_->upem = static_cast<int>(hb_face_get_upem(hb_->face));
  // A face that reports no units per em would make Thousandths divide by zero, so 1000 is used
  // instead.
  if (hb_->upem <= 0) hb_->upem = 1000;
  // Unscaled: HarfBuzz answers in font units.
  hb_->font = hb_font_create(hb_->face);
  // There is one slot per glyph, and -1 means not yet measured; Width fills a slot the first time
  // it is asked for.
  widths_.assign(static_cast<size_t>(GlyphCount()), -1);
}

Face::~Face() = default;

int Face::GlyphCount() const {
  return static_cast<int>(hb_face_get_glyph_count(hb_->face));
}

Descriptor Face::Measures() const {
  Descriptor d;
  // The box is the header's own; HarfBuzz does not give it.
  const std::string head = hb_->tables("head");
  // Offsets 36, 38, 40 and 42 of the head table hold xMin, yMin, xMax and yMax as signed 16-bit
  // font units.
  d.xMin = hb_->Thousandths(S16(head, 36));
  d.yMin = hb_->Thousandths(S16(head, 38));
  d.xMax = hb_->Thousandths(S16(head, 40));
  d.yMax = hb_->Thousandths(S16(head, 42));
  hb_font_extents_t extents{};
  hb_font_get_h_extents(hb_->font, &extents);
  d.ascent = hb_->Thousandths(extents.ascender);
  d.descent = hb_->Thousandths(extents.descender);
  hb_position_t cap = 0;
  // The face's cap height is used only when HarfBuzz finds one and it is positive; otherwise the
  // ascent is used.
  d.capHeight = hb_ot_metrics_get_position(hb_->font, HB_OT_METRICS_TAG_CAP_HEIGHT, &cap) && cap > 0
                    ? hb_->Thousandths(cap)
                    : d.ascent;
  d.italicAngle =
      static_cast<int>(std::lround(hb_style_get_value(hb_->font, HB_STYLE_TAG_SLANT_ANGLE)));
  return d;
}

int Face::Width(uint32_t glyph) {
  // A glyph number beyond the face's count gets width 0 instead of a read outside the cache.
  if (glyph >= widths_.size()) return 0;
  int& w = widths_[glyph];
  if (w < 0) w = hb_->Thousandths(hb_font_get_glyph_h_advance(hb_->font, glyph));
  return w;
}

std::map<uint32_t, char32_t> Face::Characters(const std::vector<bool>& used) const {
  std::map<uint32_t, char32_t> of;
  hb_set_t* chars = hb_set_create();
  hb_face_collect_unicodes(hb_->face, chars);
  // Control characters stand for nothing a reader copies.
  hb_codepoint_t c = 0x1F;
  while (hb_set_next(chars, &c)) {
    hb_codepoint_t glyph = 0;
    if (hb_font_get_nominal_glyph(hb_->font, c, &glyph) && glyph != 0 && glyph < used.size() &&
        used[glyph])
      of.try_emplace(glyph, static_cast<char32_t>(c));
  }
  hb_set_destroy(chars);
  return of;
}

std::string Face::Subset(const std::vector<uint32_t>& glyphs,
                         const std::vector<char32_t>& chars) const {
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (!input) throw std::runtime_error("Не хватает памяти, чтобы встроить шрифт в PDF.");
  hb_set_t* glyphSet = hb_subset_input_glyph_set(input);
  for (uint32_t g : glyphs) hb_set_add(glyphSet, g);
  hb_set_t* charSet = hb_subset_input_unicode_set(input);
  for (char32_t ch : chars) hb_set_add(charSet, ch);
  // The glyphs keep their numbers, which the pages already name them by.
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING | HB_SUBSET_FLAGS_RETAIN_GIDS);
  // Substitution and positioning are done before the glyphs reach the PDF;
  // their tables would only pull more glyphs in.
  hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const char* tag : {"GSUB", "GPOS", "GDEF", "kern", "BASE", "JSTF", "MATH", "gasp"})
    hb_set_add(drop, hb_tag_from_string(tag, 4));
  hb_face_t* cut = hb_subset_or_fail(hb_->face, input);
  // The input is freed before the result is checked, so a failed cut leaks nothing.
  hb_subset_input_destroy(input);
  if (!cut) throw std::runtime_error("Не удается встроить шрифт в PDF.");
  hb_blob_t* blob = hb_face_reference_blob(cut);
  unsigned size = 0;
  const char* data = hb_blob_get_data(blob, &size);
  // The bytes are copied out before the blob and the cut face are destroyed, because data points
  // into them.
  std::string file(data ? data : "", data ? size : 0);
  hb_blob_destroy(blob);
  hb_face_destroy(cut);
  if (file.empty()) throw std::runtime_error("Не удается встроить шрифт в PDF.");
  return file;
}

}  // namespace fontprogram
