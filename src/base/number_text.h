#pragma once
// Locale-independent number texts as the document format writes and reads
// them. Each parser returns nullopt for a text that is not a number; callers
// that must fail turn that into EConvertError (see ParseInt32OrThrow).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numtext {

// A signed 32-bit decimal number: optional leading blanks, an optional sign,
// decimal digits and nothing after them. Out of range is not a number.
std::optional<int32_t> ParseInt32(std::string_view text);
// The same, throwing EConvertError with a readable message.
int32_t ParseInt32OrThrow(std::string_view text);

// A floating-point number in plain or exponent form with the given decimal
// separator; surrounding blanks allowed.
std::optional<double> ParseDouble(std::string_view text, char decimalSeparator);

// General format with up to 15 significant digits and "." (the stored form
// of dates and reals): 37712, 37712.5, 0.1; scientific ("1E-6", "1.5E20") when
// the value is below 0.00001 in magnitude or has more than 15 integer digits.
std::string FormatGeneral15(double value);

}  // namespace numtext
