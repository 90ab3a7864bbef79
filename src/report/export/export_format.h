#pragma once
// The value formats of the electronic declaration. Every function takes and
// returns Windows-1251 bytes and never depends on the process locale.
//
// The tax inspection's reader expects "." as the decimal separator, no
// grouping and no padding. An amount that does not fit its field is written
// as an empty value rather than a cut number, which would be a wrong amount.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/money.h"

namespace export_fmt {

// Whole roubles truncated toward zero, ".", the first two kopeck digits
// (further decimals dropped, not rounded): 1234.50, 0.00. Longer than 15
// characters: empty. A negative amount is "-" and the text of its absolute
// value, unless that text is the zero text or empty (-0.004 is "0.00").
std::string Amount(Money value);

// Whole roubles truncated toward zero: 1234, 0. Longer than 12 characters:
// empty. Negative as for Amount.
std::string WholeAmount(Money value);

// The roubles of one currency unit, exchangeRate / units, in plain decimal
// (never with an exponent) with up to 15 significant digits, cut to its
// first 7 characters: 28.91 for 10 units gives 2.891. No units (0) gives an
// empty value: there is no rate.
std::string Rate(Money exchangeRate, int32_t units);

// DD.MM.YYYY with leading zeros.
std::string Date(double date);

// The four-digit year of a date.
std::string Year(double date);

// Decimal, no leading zeros, no fillers.
std::string Integer(int64_t value);

// Every "," becomes a space, so a typed comma can never split a field; a text
// that held a comma is then trimmed of spaces at both ends. A text without a
// comma comes back unchanged (a blank filler stays a space). A CR or LF is
// taken for the space the file writes in its place.
std::string Clean(std::string_view text);

// Spaces removed from both ends; a CR or LF counts as a space, as it is
// written as one.
std::string Trim(std::string_view text);

}  // namespace export_fmt
