#include "report/export/export_format.h"

#include <cstdio>
#include <limits>

#include "base/date_time.h"
#include "base/number_text.h"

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
  std::string text = numtext::FormatGeneral15(rate);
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
  if (text.find(',') == std::string_view::npos) return std::string(text);
  std::string out(text);
  for (char& c : out)
    if (c == ',') c = ' ';
  return Trim(out);
}

std::string Trim(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace export_fmt
