/*
 * Converts Windows-1251 bytes to UTF-8 and to code page 866, and UTF-8 back to Windows-1251,
 * through lookup tables built from iconv on first use. It also upper-cases Windows-1251 text by
 * byte arithmetic and a switch. The tables sit in one function-local static, so the first
 * conversion builds them, and that call throws if iconv lacks a converter. Each conversion walks
 * its input once, and a character with no counterpart becomes '?'.
 */
#include "base/cp1251.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

namespace cp1251 {

namespace {

// Converts one byte of Windows-1251 into the target encoding; empty when
// iconv has no equivalent.
std::string ConvertByte(iconv_t cd, unsigned char b) {
  char in[1] = {static_cast<char>(b)};
  char out[8];
  char* ip = in;
  char* op = out;
  size_t il = 1, ol = sizeof out;
  // Resets the converter's shift state so that each byte converts independently of the previous
  // one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) return {};
  return std::string(out, static_cast<size_t>(op - out));
}

struct Tables {
  std::array<std::string, 256> toUtf8;
  std::array<char, 256> toCp866;
  std::unordered_map<uint32_t, char> fromCodePoint;

  Tables() {
    iconv_t u = iconv_open("UTF-8", "CP1251");
    iconv_t o = iconv_open("CP866", "CP1251");
    if (u == reinterpret_cast<iconv_t>(-1) || o == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("iconv has no CP1251, UTF-8 or CP866 converter");
    for (int b = 0; b < 256; ++b) {
      std::string s = ConvertByte(u, static_cast<unsigned char>(b));
      if (s.empty()) s.assign(1, '?');
      toUtf8[b] = s;
      std::string d = ConvertByte(o, static_cast<unsigned char>(b));
      // Code page 866 is one byte per character. Any iconv result that is not exactly one byte is
      // stored as '?'.
      toCp866[b] = d.size() == 1 ? d[0] : '?';
      // Only bytes with a real UTF-8 form enter the reverse map, plus '?' itself. Unconvertible
      // bytes therefore never claim the code point of '?'. emplace keeps the first byte if two
      // bytes share a code point.
      if (s != "?" || b == '?') fromCodePoint.emplace(DecodeOne(s), static_cast<char>(b));
    }
    iconv_close(u);
    iconv_close(o);
  }

  // Decodes one sequence of 1 to 4 bytes, chosen by its length only, without checking the
  // continuation bytes. FromUtf8 validates them before calling.
  static uint32_t DecodeOne(const std::string& s) {
    auto c = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i])); };
    if (s.size() == 1) return c(0);
    if (s.size() == 2) return ((c(0) & 0x1F) << 6) | (c(1) & 0x3F);
    if (s.size() == 3) return ((c(0) & 0x0F) << 12) | ((c(1) & 0x3F) << 6) | (c(2) & 0x3F);
    return ((c(0) & 0x07) << 18) | ((c(1) & 0x3F) << 12) | ((c(2) & 0x3F) << 6) | (c(3) & 0x3F);
  }
};

const Tables& T() {
  // A function-local static is initialised once, even with concurrent first calls, as the language
  // guarantees.
  static const Tables tables;
  return tables;
}

}  // namespace

std::string ToUtf8(std::string_view text) {
  const Tables& t = T();
  std::string out;
  // Reserves two UTF-8 bytes per input byte; longer sequences simply grow the string.
  out.reserve(text.size() * 2);
  for (unsigned char b : text) out += t.toUtf8[b];
  return out;
}

std::string FromUtf8(std::string_view text) {
  const Tables& t = T();
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    // Takes the length from the lead byte: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3 and 11110xxx
    // 4. A stray continuation byte, or 0xF8 and above, gives 0 and counts as broken.
    size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    bool ok = len != 0 && i + len <= text.size();
    for (size_t k = 1; ok && k < len; ++k)
      ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!ok) {  // a broken sequence: one "?" for the offending byte
      out += '?';
      ++i;
      continue;
    }
    // A well-formed character missing from the code page becomes a single '?' for its whole
    // sequence.
    auto it = t.fromCodePoint.find(Tables::DecodeOne(std::string(text.substr(i, len))));
    out += it != t.fromCodePoint.end() ? it->second : '?';
    i += len;
  }
  return out;
}

std::string ToCp866(std::string_view text) {
  const Tables& t = T();
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = t.toCp866[static_cast<unsigned char>(text[i])];
  return out;
}

char ToUpper(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  // Latin letters and the а..я range both differ from their upper case by 32.
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  if (c >= 0xE0) return static_cast<char>(c - 32);  // а..я
  // The remaining letters are paired one by one. Any other byte, including digits and letters
  // already in upper case, comes back unchanged.
  switch (c) {
    case 0xB8: return static_cast<char>(0xA8);  // ё
    case 0x83: return static_cast<char>(0x81);  // ѓ
    case 0x90: return static_cast<char>(0x80);  // ђ
    case 0x9A: return static_cast<char>(0x8A);  // љ
    case 0x9C: return static_cast<char>(0x8C);  // њ
    case 0x9D: return static_cast<char>(0x8D);  // ќ
    case 0x9E: return static_cast<char>(0x8E);  // ћ
    case 0x9F: return static_cast<char>(0x8F);  // џ
    case 0xA2: return static_cast<char>(0xA1);  // ў
    case 0xB3: return static_cast<char>(0xB2);  // і
    case 0xB4: return static_cast<char>(0xA5);  // ґ
    case 0xBA: return static_cast<char>(0xAA);  // є
    case 0xBC: return static_cast<char>(0xA3);  // ј
    case 0xBE: return static_cast<char>(0xBD);  // ѕ
    case 0xBF: return static_cast<char>(0xAF);  // ї
    default: return ch;
  }
}

std::string ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToUpper(c);
  return out;
}

}  // namespace cp1251
