#include "report/runtime/truetype_subset.h"

#include <algorithm>
#include <stdexcept>

namespace truetype {

namespace {

// Big-endian reads that throw instead of reading past a table's end: a
// damaged font must not take the document down with it.
uint16_t U16(const std::string& t, size_t at) {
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

std::string Required(const TableSource& tables, const char tag[4], size_t minSize) {
  std::string t = tables(tag);
  if (t.size() < minSize)
    throw std::runtime_error("В шрифте для PDF нет таблицы " + std::string(tag, 4) + ".");
  return t;
}

// Where each glyph's outline starts and ends in glyf.
std::vector<uint32_t> GlyphOffsets(const std::string& head, const std::string& loca, int count) {
  const bool longOffsets = S16(head, 50) != 0;
  std::vector<uint32_t> at(static_cast<size_t>(count) + 1);
  for (size_t i = 0; i < at.size(); ++i)
    at[i] = longOffsets ? U32(loca, i * 4) : 2u * U16(loca, i * 2);
  return at;
}

// The glyphs a composite glyph is made of.
void AddParts(const std::string& glyph, std::vector<uint32_t>& todo) {
  if (glyph.size() < 10 || S16(glyph, 0) >= 0) return;
  constexpr uint16_t kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040,
                     kTwoByTwo = 0x0080;
  size_t at = 10;
  for (;;) {
    const uint16_t flags = U16(glyph, at);
    todo.push_back(U16(glyph, at + 2));
    at += 4 + ((flags & kWords) ? 4 : 2);
    if (flags & kScale)
      at += 2;
    else if (flags & kXYScale)
      at += 4;
    else if (flags & kTwoByTwo)
      at += 8;
    if (!(flags & kMore)) break;
  }
}

}  // namespace

Metrics ReadMetrics(const TableSource& tables) {
  const std::string head = Required(tables, "head", 54);
  const std::string hhea = Required(tables, "hhea", 36);
  const std::string maxp = Required(tables, "maxp", 6);
  const std::string hmtx = tables("hmtx");
  Metrics m;
  m.unitsPerEm = U16(head, 18);
  if (m.unitsPerEm == 0) m.unitsPerEm = 1000;
  m.xMin = S16(head, 36);
  m.yMin = S16(head, 38);
  m.xMax = S16(head, 40);
  m.yMax = S16(head, 42);
  m.ascent = S16(hhea, 4);
  m.descent = S16(hhea, 6);
  m.capHeight = m.ascent;
  const std::string os2 = tables("OS/2");
  if (os2.size() >= 90 && U16(os2, 0) >= 2) m.capHeight = S16(os2, 88);
  const std::string post = tables("post");
  if (post.size() >= 8) m.italicAngle = S16(post, 4);
  m.glyphCount = U16(maxp, 4);
  const size_t metrics = std::min<size_t>(U16(hhea, 34), hmtx.size() / 4);
  m.advances.assign(static_cast<size_t>(m.glyphCount), 0);
  uint16_t last = 0;
  for (size_t g = 0; g < m.advances.size(); ++g) {
    if (g < metrics) last = U16(hmtx, g * 4);
    m.advances[g] = last;
  }
  return m;
}

std::string Subset(const TableSource& tables, const std::set<uint32_t>& glyphs) {
  std::string head = Required(tables, "head", 54);
  const std::string maxp = Required(tables, "maxp", 6);
  const std::string loca = Required(tables, "loca", 2);
  const std::string glyf = tables("glyf");
  const int count = U16(maxp, 4);
  const std::vector<uint32_t> at = GlyphOffsets(head, loca, count);

  // The glyphs asked for, glyph 0 (drawn for anything missing) and what the
  // composite ones among them are built from.
  std::vector<bool> keep(static_cast<size_t>(count), false);
  std::vector<uint32_t> todo(glyphs.begin(), glyphs.end());
  todo.push_back(0);
  while (!todo.empty()) {
    const uint32_t g = todo.back();
    todo.pop_back();
    if (g >= static_cast<uint32_t>(count) || keep[g]) continue;
    keep[g] = true;
    if (at[g] < at[g + 1] && at[g + 1] <= glyf.size())
      AddParts(glyf.substr(at[g], at[g + 1] - at[g]), todo);
  }

  std::string newGlyf, newLoca;
  for (size_t g = 0; g < keep.size(); ++g) {
    Put32(newLoca, static_cast<uint32_t>(newGlyf.size()));
    if (keep[g] && at[g] < at[g + 1] && at[g + 1] <= glyf.size()) {
      newGlyf.append(glyf, at[g], at[g + 1] - at[g]);
      while (newGlyf.size() % 4) newGlyf.push_back('\0');
    }
  }
  Put32(newLoca, static_cast<uint32_t>(newGlyf.size()));
  Set16(head, 50, 1);  // long offsets in loca
  Set32(head, 8, 0);   // the whole file's check sum, set below

  struct Table {
    std::string tag;
    std::string data;
  };
  std::vector<Table> out{
      {"glyf", std::move(newGlyf)}, {"head", head}, {"loca", std::move(newLoca)}};
  for (const char* tag : {"hhea", "hmtx", "maxp"}) {
    std::string t = tables(tag);
    if (!t.empty()) out.push_back({tag, std::move(t)});
  }
  std::sort(out.begin(), out.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });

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
  uint32_t offset = 12 + 16u * n;
  size_t headAt = 0;
  for (const Table& t : out) {
    file += t.tag;
    Put32(file, CheckSum(t.data));
    Put32(file, offset);
    Put32(file, static_cast<uint32_t>(t.data.size()));
    if (t.tag == "head") headAt = offset;
    offset += static_cast<uint32_t>((t.data.size() + 3) / 4 * 4);
  }
  for (const Table& t : out) {
    file += t.data;
    while (file.size() % 4) file.push_back('\0');
  }
  Set32(file, headAt + 8, 0xB1B0AFBAu - CheckSum(file));
  return file;
}

}  // namespace truetype
