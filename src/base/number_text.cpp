/*
 * Reads 32-bit integers and doubles from text without the locale, and writes a double as plain or
 * exponent text of at most 15 significant digits. ParseInt32 tries a digits-only pass first and
 * falls back to a pass that allows leading blanks and a sign. ParseDouble rewrites the text into C
 * form and lets from_chars convert it. FormatGeneral15 rounds through to_chars in scientific form
 * and rebuilds the output from the digits and the exponent.
 */
#include "base/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/convert_error.h"

namespace numtext {

namespace {
// Every byte up to and including space counts as blank, control characters too; the unsigned cast
// keeps bytes above 127 from reading as negative and so as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

std::optional<int32_t> ParseInt32(std::string_view t) {
  // Nearly every number a document holds is a few plain digits: read those
  // straight (nine digits cannot overflow); anything else takes the full path.
  if (!t.empty() && t.size() <= 9) {
    int32_t v = 0;
    size_t i = 0;
    for (; i < t.size(); ++i) {
      // Unsigned subtraction wraps characters below '0' to a large value, so the single test d > 9
      // rejects them along with those above '9'.
      const unsigned d = static_cast<unsigned char>(t[i]) - unsigned{'0'};
      if (d > 9) break;
      v = v * 10 + static_cast<int32_t>(d);
    }
    // Only an all-digit text returns here; "-5" or " 12" stop early and take the full path.
    if (i == t.size()) return v;
  }
  size_t i = 0;
  while (i < t.size() && IsBlank(t[i])) ++i;
  bool neg = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
  // An empty text or a bare sign is not a number; trailing blanks are refused by the digit test
  // below.
  if (i >= t.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    // The bound is INT32_MAX + 1 so that "-2147483648" fits; checking after each digit also keeps
    // a long text from overflowing int64.
    if (v > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
  }
  if (neg) v = -v;
  // A positive 2147483648 is refused here.
  if (v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(v);
}

int32_t ParseInt32OrThrow(std::string_view text) {
  auto v = ParseInt32(text);
  if (!v) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return *v;
}

std::optional<double> ParseDouble(std::string_view t, char sep) {
  size_t b = 0, e = t.size();
  while (b < e && IsBlank(t[b])) ++b;
  while (e > b && IsBlank(t[e - 1])) --e;
  if (b == e) return std::nullopt;
  // Normalise to the C form and hand the exact conversion to from_chars,
  // which never looks at the locale.
  std::string s;
  s.reserve(e - b);
  bool sawSep = false, sawDigit = false, sawExp = false;
  for (size_t i = b; i < e; ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      sawDigit = true;
      s += c;
    } else if (c == sep && !sawSep && !sawExp) {
      sawSep = true;
      s += '.';
    } else if ((c == '+' || c == '-') && (i == b || (!s.empty() && s.back() == 'e'))) {
      if (c == '-') s += c;
    } else if ((c == 'e' || c == 'E') && sawDigit && !sawExp) {
      sawExp = true;
      s += 'e';
    } else {
      return std::nullopt;
    }
  }
  // Refuses unfinished texts such as "1e" or "1e-"; s is non-empty whenever sawDigit is set.
  if (!sawDigit || s.back() == 'e' || s.back() == '-') return std::nullopt;
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // An out-of-range text such as "1e999" makes from_chars fail.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string FormatGeneral15(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  // Round to 15 significant digits first; the decimal exponent of the rounded
  // value decides between plain and scientific form.
  char buf[64];
  // Precision 14 after the point gives 15 significant digits, already rounded.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string_view sv(buf, static_cast<size_t>(res.ptr - buf));  // d.dddddddddddddde±XX
  bool neg = sv[0] == '-';
  if (neg) sv.remove_prefix(1);
  size_t epos = sv.find('e');
  std::string digits;
  digits += sv[0];
  // Skips the point: "1.25000000000000e+02" gives "125000000000000", trimmed to "125", with exp10
  // 2.
  digits += std::string(sv.substr(2, epos - 2));
  int exp10 = std::atoi(std::string(sv.substr(epos + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = neg ? "-" : "";
  // 1.5e20 gives "1.5E20" and 0.000001 gives "1E-6".
  if (exp10 >= 15 || std::fabs(value) < 0.00001) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exp10);
    return out;
  }
  // For 0.001 (digits "1", exp10 -3) this gives "0." + "00" + "1".
  if (exp10 < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exp10 - 1), '0');
    out += digits;
  } else if (static_cast<int>(digits.size()) <= exp10 + 1) {
    out += digits;
    out.append(static_cast<size_t>(exp10 + 1) - digits.size(), '0');
  } else {
    out += digits.substr(0, exp10 + 1);
    out += '.';
    out += digits.substr(exp10 + 1);
  }
  return out;
}

}  // namespace numtext
