/*
 * Implements Money's roundings, its exact multiply-divide, its text forms and parsing.
 * Intermediate values are widened to 128-bit integers so products and scalings cannot wrap.
 * Checked narrows a result back to 64 bits or throws EMoneyRange. DivRoundHalfEven is the shared
 * ties-to-even rule, used for kopecks and for parsed decimals. RoundedToRoubles instead rounds
 * positive halves up and truncates negatives.
 */
#include "base/money.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace {

using i128 = __int128;

// q = n / d rounded half to even (d > 0).
i128 DivRoundHalfEven(i128 n, i128 d) {
  // Division truncates, so the remainder has the sign of n. The quotient steps away from zero when
  // the remainder exceeds half of d, or equals half and the quotient is odd. For d = 100: 250
  // stays 2, 350 becomes 4, and -350 becomes -4.
  i128 q = n / d;
  i128 r = n % d;
  if (r == 0) return q;
  bool neg = r < 0;
  i128 ar = neg ? -r : r;
  i128 twice = ar * 2;
  if (twice > d || (twice == d && (q % 2 != 0))) q += neg ? -1 : 1;
  return q;
}

Money Checked(i128 raw) {
  if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
    throw EMoneyRange();
  return Money::FromRaw(static_cast<int64_t>(raw));
}

}  // namespace

Money Money::RoundedToKopecks() const {
  // Raw 12345 (1.2345) divided by 100 gives 123 with remainder 45, so 123 is kept and the result
  // is 1.2300.
  return Checked(DivRoundHalfEven(raw_, 100) * 100);
}

Money Money::RoundedToRoubles() const {
  // Half a rouble is added in 128 bits, so a value near the maximum cannot wrap before Checked.
  // Raw 25000 (2.5) gives (25000 + 5000) / 10000 * 10000 = 30000.
  if (raw_ >= 0) return Checked((i128{raw_} + kScale / 2) / kScale * kScale);
  // Truncating a negative value only shrinks its magnitude, so no range check is needed.
  return FromRaw(raw_ / kScale * kScale);  // C++ division truncates towards zero
}

Money Money::MulDivToKopecks(Money value, Money factor, int64_t denominator) {
  // value and factor carry four decimals each: the product carries eight; a
  // kopeck is 10^6 of those units.
  i128 num = static_cast<i128>(value.raw_) * factor.raw_;
  i128 den = static_cast<i128>(denominator) * 1000000;
  // DivRoundHalfEven needs a positive divisor, so the sign of the denominator is moved onto the
  // numerator.
  if (den < 0) {
    num = -num;
    den = -den;
  }
  i128 kopecks = DivRoundHalfEven(num, den);
  // Converts whole kopecks back to ten-thousandths; the multiplication can still leave the range,
  // which Checked reports.
  return Checked(kopecks * 100);
}

std::string Money::ToStoredText() const {
  char text[kStoredTextMax];
  return std::string(text, ToStoredText(text));
}

size_t Money::ToStoredText(char* text) const {
  // Takes the magnitude in unsigned arithmetic, so INT64_MIN, whose negation has no int64_t form,
  // still prints.
  uint64_t a = raw_ < 0 ? 0 - static_cast<uint64_t>(raw_) : static_cast<uint64_t>(raw_);
  char* p = text;
  if (raw_ < 0) *p++ = '-';
  // The longest output is a sign, 15 integer digits, a point and 4 decimals: 21 characters, within
  // kStoredTextMax.
  p = std::to_chars(p, text + kStoredTextMax, a / kScale).ptr;
  uint64_t frac = a % kScale;
  if (frac != 0) {
    char digits[4] = {char('0' + frac / 1000), char('0' + frac / 100 % 10),
                      char('0' + frac / 10 % 10), char('0' + frac % 10)};
    // Trailing zeros are dropped: frac 5000 prints ".5" and frac 1 prints ".0001". frac is
    // non-zero, so at least one digit remains.
    int n = 4;
    while (digits[n - 1] == '0') --n;
    *p++ = '.';
    for (int i = 0; i < n; ++i) *p++ = digits[i];
  }
  return static_cast<size_t>(p - text);
}

std::string Money::ToFixed4() const {
  uint64_t a = raw_ < 0 ? 0 - static_cast<uint64_t>(raw_) : static_cast<uint64_t>(raw_);
  std::string s = raw_ < 0 ? "-" : "";
  s += std::to_string(a / kScale);
  uint64_t frac = a % kScale;
  s += '.';
  s += char('0' + frac / 1000);
  s += char('0' + frac / 100 % 10);
  s += char('0' + frac / 10 % 10);
  s += char('0' + frac % 10);
  return s;
}

std::string Money::ToReadingText() const {
  // Rounded in 128 bits: rounding INT64_MAX to kopecks would leave Money.
  const i128 kopecks = DivRoundHalfEven(raw_, 100);
  const bool negative = kopecks < 0;
  const auto a = static_cast<unsigned __int128>(negative ? -kopecks : kopecks);
  const auto roubles = static_cast<uint64_t>(a / 100);
  const auto frac = static_cast<unsigned>(a % 100);

  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, roubles).ptr;
  const auto count = static_cast<size_t>(end - digits);
  std::string s;
  s.reserve(count + count / 3 + 4);
  if (negative) s += '-';
  for (size_t i = 0; i < count; ++i) {
    // A space goes before each digit that starts a group of three counted from the right: 1234567
    // gives "1 234 567".
    if (i != 0 && (count - i) % 3 == 0) s += ' ';
    s += digits[i];
  }
  s += ',';
  s += char('0' + frac / 10);
  s += char('0' + frac % 10);
  return s;
}

std::optional<Money> Money::Parse(std::string_view t, char sep) {
  size_t i = 0, n = t.size();
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (i < n && blank(t[i])) ++i;
  while (n > i && blank(t[n - 1])) --n;
  bool neg = false;
  if (i < n && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
  // Collect the significant digits as an integer mantissa with a decimal
  // exponent; keep at most 30 digits, which is far beyond the range anyway.
  i128 mant = 0;
  int exp10 = 0;
  int digits = 0;
  bool sawSep = false, any = false;
  for (; i < n; ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      any = true;
      // Leading zeros do not count towards the 30 kept digits, so small fractions keep their
      // precision. Past 30 digits, integer digits only raise exp10 and fraction digits are
      // dropped.
      if (digits < 30) {
        mant = mant * 10 + (c - '0');
        if (mant != 0) ++digits;
        if (sawSep) --exp10;
      } else if (!sawSep) {
        ++exp10;  // digits past what we keep still scale the integer part
      }
    } else if (c == sep && !sawSep) {
      sawSep = true;
    } else {
      break;
    }
  }
  if (!any) return std::nullopt;
  if (i < n) {
    if (t[i] != 'e' && t[i] != 'E') return std::nullopt;
    ++i;
    bool eneg = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) eneg = t[i++] == '-';
    if (i >= n) return std::nullopt;
    int e = 0;
    for (; i < n; ++i) {
      if (t[i] < '0' || t[i] > '9') return std::nullopt;
      // The exponent stops growing once it reaches 10000, which keeps e from overflowing; such
      // exponents fail or round to zero below.
      if (e < 10000) e = e * 10 + (t[i] - '0');
    }
    exp10 += eneg ? -e : e;
  }
  // value = mant * 10^exp10; we need it in units of 10^-4.
  int shift = exp10 + 4;
  i128 raw;
  if (mant == 0) {
    raw = 0;
  } else if (shift >= 0) {
    // Even a one-digit mantissa overflows at 10^21. The loop also stops once raw passes INT64_MAX
    // + 1, the magnitude of INT64_MIN, which must still parse.
    if (shift > 20) return std::nullopt;
    raw = mant;
    for (int k = 0; k < shift; ++k) {
      raw *= 10;
      if (raw > static_cast<i128>(std::numeric_limits<int64_t>::max()) + 1) return std::nullopt;
    }
  } else {
    // A mantissa below 10^30 divided by more than 10^36 is under half a unit, so it rounds to 0;
    // 10^36 itself still fits in 128 bits.
    if (-shift > 36) {
      raw = 0;
    } else {
      i128 d = 1;
      for (int k = 0; k < -shift; ++k) d *= 10;
      raw = DivRoundHalfEven(mant, d);
    }
  }
  // "-1,23456" with ',' gives mant 123456, exp10 -5 and shift -1. Then 123456 / 10 leaves
  // remainder 6 and rounds up to 12346, and the sign gives -12346.
  if (neg) raw = -raw;
  if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
    return std::nullopt;
  return FromRaw(static_cast<int64_t>(raw));
}
