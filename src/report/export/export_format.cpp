#include "report/export/export_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/date_time.h"

namespace export_fmt {

namespace {

// |value| as an unsigned count, so that the most negative raw value has an
// absolute value too.
uint64_t AbsRaw(Money value) {
  int64_t raw = value.Raw();
  return raw < 0 ? uint64_t{0} - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
}

std::string Signed(Money value, std::string magnitude, std::string_view zeroText) {
  if (value.Raw() >= 0 || magnitude.empty() || magnitude == zeroText) return magnitude;
  return "-" + magnitude;
}

// The value rounded to 15 significant digits and written without an
// exponent, trailing zeros and a bare point left out. The reader takes the
// first 7 characters as the rate, so a tiny rate must read "0.00000", never
// "1E-7", which the cut would turn into a different number.
std::string PlainDecimal15(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string_view sv(buf, static_cast<size_t>(res.ptr - buf));  // d.dddddddddddddde±XX
  const bool negative = sv[0] == '-';
  if (negative) sv.remove_prefix(1);
  const size_t epos = sv.find('e');
  std::string digits(1, sv[0]);
  digits += sv.substr(2, epos - 2);
  const int exp10 = std::atoi(std::string(sv.substr(epos + 1)).c_str());
  std::string out = negative ? "-" : "";
  if (exp10 < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exp10 - 1), '0');
    out += digits;
  } else if (digits.size() <= static_cast<size_t>(exp10) + 1) {
    out += digits;
    out.append(static_cast<size_t>(exp10) + 1 - digits.size(), '0');
  } else {
    out += digits.substr(0, static_cast<size_t>(exp10) + 1);
    out += '.';
    out += digits.substr(static_cast<size_t>(exp10) + 1);
  }
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return out;
}

// A line break inside a stored text is written as a space (the lines of the
// file must stay lines), so it is already a space wherever a text is trimmed:
// a value never starts or ends with the blanks that were its line breaks.
std::string Flattened(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

}  // namespace

std::string Amount(Money value) {
  uint64_t raw = AbsRaw(value);
  uint64_t roubles = raw / Money::kScale;
  uint64_t kopecks = raw % Money::kScale / 100;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%llu.%02llu", static_cast<unsigned long long>(roubles),
                static_cast<unsigned long long>(kopecks));
  std::string text = buf;
  if (text.size() > 15) text.clear();
  return Signed(value, std::move(text), "0.00");
}

std::string WholeAmount(Money value) {
  std::string text = std::to_string(AbsRaw(value) / Money::kScale);
  if (text.size() > 12) text.clear();
  return Signed(value, std::move(text), "0");
}

std::string Rate(Money exchangeRate, int32_t units) {
  if (units == 0) return {};
  // One division of the exact figures, so the quotient is the nearest double
  // to the true rate before it is cut to 15 digits.
  double rate = static_cast<double>(exchangeRate.Raw()) /
                (static_cast<double>(Money::kScale) * static_cast<double>(units));
  std::string text = PlainDecimal15(rate);
  if (text.size() > 7) text.resize(7);
  return text;
}

std::string Date(double date) { return dates::FormatShortDate(date); }

std::string Year(double date) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", dates::YearOf(date));
  return buf;
}

std::string Integer(int64_t value) { return std::to_string(value); }

std::string Clean(std::string_view text) {
  std::string out = Flattened(text);
  if (out.find(',') == std::string::npos) return out;
  for (char& c : out)
    if (c == ',') c = ' ';
  return Trim(out);
}

std::string Trim(std::string_view text) {
  const std::string flat = Flattened(text);
  size_t first = flat.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  size_t last = flat.find_last_not_of(' ');
  return flat.substr(first, last - first + 1);
}

}  // namespace export_fmt
