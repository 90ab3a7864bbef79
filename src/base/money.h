#pragma once
// Money: a signed 64-bit count of ten-thousandths of a rouble.
//
// Addition and subtraction are exact and checked: a result outside the 64-bit
// range throws EMoneyRange. The two rounding rules of the program are
// explicit helpers: kopecks with ties to the even kopeck (conversions and
// percentages in the entry program), whole roubles with 0.5 rounding up and a
// negative value dropping its fraction (taxes and limits of the report).
// Text forms never depend on the process locale.

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// An amount that does not fit the 64-bit count: thrown by every sum and
// rounding instead of a wrapped, wrong amount. Its message is the one the
// calculation shows for an amount outside its range.
class EMoneyRange : public std::overflow_error {
 public:
  EMoneyRange() : std::overflow_error("Сумма вне диапазона, допустимого для расчета декларации.") {}
};

class Money {
 public:
  static constexpr int64_t kScale = 10000;

  constexpr Money() = default;
  static constexpr Money FromRaw(int64_t tenThousandths) {
    Money m;
    m.raw_ = tenThousandths;
    return m;
  }
  static constexpr Money FromRoubles(int64_t roubles) { return FromRaw(roubles * kScale); }
  // Roubles and kopecks, e.g. FromKopecks(125050) is 1250.50.
  static constexpr Money FromKopecks(int64_t kopecks) { return FromRaw(kopecks * 100); }

  constexpr int64_t Raw() const { return raw_; }
  constexpr bool IsZero() const { return raw_ == 0; }
  double ToDouble() const { return static_cast<double>(raw_) / kScale; }

  constexpr Money operator+(Money o) const {
    int64_t r = 0;
    if (__builtin_add_overflow(raw_, o.raw_, &r)) throw EMoneyRange();
    return FromRaw(r);
  }
  constexpr Money operator-(Money o) const {
    int64_t r = 0;
    if (__builtin_sub_overflow(raw_, o.raw_, &r)) throw EMoneyRange();
    return FromRaw(r);
  }
  constexpr Money operator-() const { return Money() - *this; }
  constexpr Money& operator+=(Money o) { return *this = *this + o; }
  constexpr Money& operator-=(Money o) { return *this = *this - o; }
  constexpr auto operator<=>(const Money&) const = default;

  // Rounded to whole kopecks, a tie going to the even kopeck. The roundings
  // and MulDivToKopecks throw EMoneyRange for a result outside the range.
  Money RoundedToKopecks() const;
  // Rounded to whole roubles: a fraction of 0.5 rouble or more rounds up; a
  // negative amount drops its fraction (rounds towards zero).
  Money RoundedToRoubles() const;

  // value * numerator / denominator, exactly, rounded to kopecks with ties to
  // even. denominator must not be 0.
  static Money MulDivToKopecks(Money value, Money factor, int64_t denominator);

  // The stored text form: the shortest plain decimal with "." (1250, 1250.5,
  // 0.0001, -3.75); no grouping, no exponent.
  std::string ToStoredText() const;
  // The same into text (at least kStoredTextMax chars); returns its length.
  static constexpr size_t kStoredTextMax = 32;
  size_t ToStoredText(char* text) const;
  // Exactly four decimals with "." (1234.5000, -3.7500, 0.0000).
  std::string ToFixed4() const;

  // The amount as people write it, for reading only (sums, totals, lists;
  // never stored, never parsed back): rounded to kopecks with a tie to the
  // even kopeck, thousands separated by a plain space, a decimal comma and
  // always two decimals: "93 071,10", "-1 250,50", "0,00". ASCII only, so the
  // text is the same in UTF-8 and in Windows-1251. Never throws: the extreme
  // counts round without leaving the 64-bit range.
  std::string ToReadingText() const;

  // Parses a decimal number with the given decimal separator, as the storage
  // reads money: optional surrounding blanks, optional sign, digits with at
  // most one separator, an optional exponent ("1E3"). More than four decimals
  // round to the nearest ten-thousandth, ties to even. nullopt when the text
  // is not a number or is out of range.
  static std::optional<Money> Parse(std::string_view text, char decimalSeparator);

 private:
  int64_t raw_ = 0;
};
