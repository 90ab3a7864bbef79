/*
 * Builds a smaller TrueType font from the tables of a larger one, and reads the figures a PDF font
 * descriptor needs. Tables arrive through the TableSource callback, and every read goes through
 * bounds-checked big-endian helpers. Subset numbers the requested glyphs first and then writes new
 * glyf, loca and hmtx tables glyph by glyph. While it does so, Outline strips each glyph's hinting
 * and calls back into the numbering for the parts of composite glyphs, which can add more glyphs
 * to the end of the list. Last, Subset patches head, hhea and maxp, lays out the table directory
 * and sets head's whole-file check sum.
 */
#include "report/runtime/truetype_subset.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace truetype {

namespace {

// Big-endian reads that throw instead of reading past a table's end: a
// damaged font must not take the document down with it.
uint16_t U16(const std::string& t, size_t at) {
  // S16 and U32 read through this function, so they throw on a short table too.
  if (at + 2 > t.size()) throw std::runtime_error("Поврежден шрифт для PDF.");
  return static_cast<uint16_t>((static_cast<uint8_t>(t[at]) << 8) |
                               static_cast<uint8_t>(t[at + 1]));
}
int16_t S16(const std::string& t, size_t at) {
  return static_cast<int16_t>(U16(t, at));
}
uint32_t U32(const std::string& t, size_t at) {
  return (static_cast<uint32_t>(U16(t, at)) << 16) | U16(t, at + 2);
}

void Put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
  out.push_back(static_cast<char>(v & 0xFF));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v >> 16);
  Put16(out, v & 0xFFFF);
}
void Set32(std::string& t, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    t[at + static_cast<size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}
void Set16(std::string& t, size_t at, uint32_t v) {
  t[at] = static_cast<char>((v >> 8) & 0xFF);
  t[at + 1] = static_cast<char>(v & 0xFF);
}

// Adds the table as big-endian 32-bit words, wrapping modulo 2^32, with a last partial word padded
// on the right with zeros: the bytes 41 42 43 44 45 sum to 0x41424344 + 0x45000000.
uint32_t CheckSum(const std::string& t) {
  uint32_t sum = 0;
  for (size_t i = 0; i < t.size(); i += 4) {
    uint32_t word = 0;
    for (size_t k = 0; k < 4; ++k)
      word = (word << 8) | (i + k < t.size() ? static_cast<uint8_t>(t[i + k]) : 0u);
    sum += word;
  }
  return sum;
}

// Only the length is checked: minSize must cover the furthest fixed offset that the callers read,
// such as S16(head, 50), which needs 52 of head's 54 bytes.
std::string Required(const TableSource& tables, const char tag[4], size_t minSize) {
  std::string t = tables(tag);
  if (t.size() < minSize)
    throw std::runtime_error("В шрифте для PDF нет таблицы " + std::string(tag, 4) + ".");
  return t;
}

// Where each glyph's outline starts and ends in glyf.
std::vector<uint32_t> GlyphOffsets(const std::string& head, const std::string& loca, int count) {
  // A nonzero head field at offset 50 means loca holds 32-bit byte offsets. Otherwise loca holds
  // 16-bit offsets stored halved, so a stored 0x0010 is byte 32. There are count + 1 entries
  // because glyph i ends where glyph i + 1 begins.
  const bool longOffsets = S16(head, 50) != 0;
  std::vector<uint32_t> at(static_cast<size_t>(count) + 1);
  for (size_t i = 0; i < at.size(); ++i)
    at[i] = longOffsets ? U32(loca, i * 4) : 2u * U16(loca, i * 2);
  return at;
}

// A glyph's outline without its hinting program, the parts of a composite
// glyph renumbered by part (which gives a part's new number, numbering it
// first if need be). The hinting programs go with the tables they call
// into; a renderer that hints would otherwise run them half-linked.
std::string Outline(std::string glyph, const std::function<uint16_t(uint16_t)>& part) {
  // Anything shorter than the 10-byte glyph header yields an empty outline.
  if (glyph.size() < 10) return std::string();
  const int16_t contours = S16(glyph, 0);
  if (contours >= 0) {
    // A simple glyph has one 2-byte end point per contour after the header, so with 3 contours the
    // instruction length sits at 16.
    const size_t lengthAt = 10 + 2 * static_cast<size_t>(contours);
    const size_t program = U16(glyph, lengthAt);
    if (lengthAt + 2 + program > glyph.size()) throw std::runtime_error("Поврежден шрифт для PDF.");
    glyph.erase(lengthAt + 2, program);
    Set16(glyph, lengthAt, 0);
    return glyph;
  }
  // The component flag bits of a composite glyph, as the TrueType format defines them.
  constexpr uint16_t kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040,
                     kTwoByTwo = 0x0080, kProgram = 0x0100;
  size_t at = 10;
  for (;;) {
    // Each component is flags, a glyph index, two arguments of 1 or 2 bytes each, then an optional
    // transform of 2, 4 or 8 bytes. With kWords and kScale set, one component takes 4 + 4 + 2 = 10
    // bytes.
    const uint16_t flags = U16(glyph, at);
    Set16(glyph, at, flags & ~kProgram);
    Set16(glyph, at + 2, part(U16(glyph, at + 2)));
    at += 4 + ((flags & kWords) ? 4 : 2);
    if (flags & kScale)
      at += 2;
    else if (flags & kXYScale)
      at += 4;
    else if (flags & kTwoByTwo)
      at += 8;
    if (!(flags & kMore)) break;
  }
  if (at > glyph.size()) throw std::runtime_error("Поврежден шрифт для PDF.");
  // Cutting at the end of the last component drops the instructions that follow it, matching the
  // cleared kProgram flags.
  glyph.resize(at);
  return glyph;
}

}  // namespace

Metrics ReadMetrics(const TableSource& tables) {
  const std::string head = Required(tables, "head", 54);
  const std::string hhea = Required(tables, "hhea", 36);
  const std::string maxp = Required(tables, "maxp", 6);
  const std::string hmtx = tables("hmtx");
  Metrics m;
  m.unitsPerEm = U16(head, 18);
  // A zero unitsPerEm falls back to 1000, the struct's default.
  if (m.unitsPerEm == 0) m.unitsPerEm = 1000;
  m.xMin = S16(head, 36);
  m.yMin = S16(head, 38);
  m.xMax = S16(head, 40);
  m.yMax = S16(head, 42);
  m.ascent = S16(hhea, 4);
  m.descent = S16(hhea, 6);
  m.capHeight = m.ascent;
  const std::string os2 = tables("OS/2");
  // Only OS/2 version 2 and later has a cap height, at offset 88.
  if (os2.size() >= 90 && U16(os2, 0) >= 2) m.capHeight = S16(os2, 88);
  const std::string post = tables("post");
  if (post.size() >= 8) m.italicAngle = S16(post, 4);
  m.glyphCount = U16(maxp, 4);
  // The hhea field at offset 34 counts the full advance and bearing pairs. That count is clamped
  // to what hmtx really holds.
  const size_t metrics = std::min<size_t>(U16(hhea, 34), hmtx.size() / 4);
  m.advances.assign(static_cast<size_t>(m.glyphCount), 0);
  uint16_t last = 0;
  // Glyphs past the counted pairs reuse the last advance. When there are no pairs, every advance
  // is 0.
  for (size_t g = 0; g < m.advances.size(); ++g) {
    if (g < metrics) last = U16(hmtx, g * 4);
    m.advances[g] = last;
  }
  return m;
}

std::string Subset(const TableSource& tables, const std::vector<uint32_t>& glyphs) {
  std::string head = Required(tables, "head", 54);
  std::string hhea = Required(tables, "hhea", 36);
  std::string maxp = Required(tables, "maxp", 6);
  const std::string loca = Required(tables, "loca", 2);
  const std::string glyf = tables("glyf");
  const std::string hmtx = tables("hmtx");
  const int count = U16(maxp, 4);
  const std::vector<uint32_t> at = GlyphOffsets(head, loca, count);
  const size_t metrics = std::min<size_t>(U16(hhea, 34), hmtx.size() / 4);

  // The new numbering: the glyphs asked for, in order, then the parts of
  // composite ones as they turn up.
  std::vector<uint32_t> order;
  std::vector<int> number(static_cast<size_t>(count), -1);
  const auto add = [&](uint32_t old) -> uint16_t {
    // A glyph number beyond the font is drawn as glyph 0.
    if (old >= static_cast<uint32_t>(count)) old = 0;
    if (number[old] < 0) {
      // New numbers must fit in 16 bits.
      if (order.size() >= 0xFFFF) throw std::runtime_error("Поврежден шрифт для PDF.");
      number[old] = static_cast<int>(order.size());
      order.push_back(old);
    }
    return static_cast<uint16_t>(number[old]);
  };
  for (uint32_t g : glyphs) add(g);
  // Glyph 0 must come first, because the new font draws it for anything missing. An empty request
  // throws.
  if (order.empty() || order[0] != 0) throw std::runtime_error("Поврежден шрифт для PDF.");

  std::string newGlyf, newLoca, newHmtx;
  // Indexing, not iterating, because add can append to order inside this loop.
  for (size_t i = 0; i < order.size(); ++i) {  // order grows by the parts met
    const uint32_t old = order[i];
    Put32(newLoca, static_cast<uint32_t>(newGlyf.size()));
    // A glyph with no bytes, or one that runs past glyf, gets no outline. Its loca entry then
    // equals the next one, which makes the glyph empty.
    if (at[old] < at[old + 1] && at[old + 1] <= glyf.size()) {
      newGlyf += Outline(glyf.substr(at[old], at[old + 1] - at[old]),
                         [&](uint16_t part) { return add(part); });
      while (newGlyf.size() % 4) newGlyf.push_back('\0');
    }
    // Every glyph with its own advance and left side bearing.
    const size_t advanceAt = std::min<size_t>(old, metrics == 0 ? 0 : metrics - 1) * 4;
    // Glyphs past the pairs take the advance of the last pair.
    Put16(newHmtx, advanceAt + 2 <= hmtx.size() ? U16(hmtx, advanceAt) : 0);
    // Past the pairs, hmtx holds bare 2-byte bearings. With 100 pairs, glyph 105's bearing is at
    // 400 + 5 * 2 = 410.
    const size_t lsbAt = old < metrics ? old * 4 + 2 : metrics * 4 + (old - metrics) * 2;
    Put16(newHmtx, lsbAt + 2 <= hmtx.size() ? U16(hmtx, lsbAt) : 0);
  }
  Put32(newLoca, static_cast<uint32_t>(newGlyf.size()));
  const auto glyphCount = static_cast<uint32_t>(order.size());
  // The new loca is written with Put32, so it always uses long offsets.
  Set16(head, 50, 1);  // long offsets in loca
  // This field must be zero while the check sums are taken, including the final whole-file sum.
  Set32(head, 8, 0);   // the whole file's check sum, set below
  Set16(hhea, 34, glyphCount);
  Set16(maxp, 4, glyphCount);

  struct Table {
    std::string tag;
    std::string data;
  };
  // In the order of their tags, as a font's table directory wants them.
  const std::vector<Table> out{
      {"glyf", std::move(newGlyf)}, {"head", head}, {"hhea", hhea}, {"hmtx", std::move(newHmtx)},
      {"loca", std::move(newLoca)}, {"maxp", maxp}};

  // power is the largest power of two not above n. For the 6 tables that gives power 4 and log2 2,
  // so the search range is 64 and the range shift is 96 - 64 = 32.
  const auto n = static_cast<uint16_t>(out.size());
  uint16_t power = 1, log2 = 0;
  while (power * 2 <= n) {
    power = static_cast<uint16_t>(power * 2);
    ++log2;
  }
  std::string file;
  Put32(file, 0x00010000);
  Put16(file, n);
  Put16(file, power * 16u);
  Put16(file, log2);
  Put16(file, n * 16u - power * 16u);
  // Table data starts after the 12-byte header and one 16-byte record per table.
  uint32_t offset = 12 + 16u * n;
  size_t headAt = 0;
  for (const Table& t : out) {
    file += t.tag;
    Put32(file, CheckSum(t.data));
    Put32(file, offset);
    Put32(file, static_cast<uint32_t>(t.data.size()));
    if (t.tag == "head") headAt = offset;
    // Each table starts on a 4-byte boundary. The padding added below keeps the offsets true.
    offset += static_cast<uint32_t>((t.data.size() + 3) / 4 * 4);
  }
  for (const Table& t : out) {
    file += t.data;
    while (file.size() % 4) file.push_back('\0');
  }
  // The head field is set so that the file's words sum to the fixed value 0xB1B0AFBA.
  Set32(file, headAt + 8, 0xB1B0AFBAu - CheckSum(file));
  return file;
}

}  // namespace truetype
