#pragma once
// Roman numerals as identity documents of the old kind print them: only I, V,
// X, L and C, so 400 is "CCCC". A numeral is accepted only in its canonical
// spelling, which keeps "IIII" or "VX" out of a series.

#include <QString>
#include <QStringView>

namespace roman {

// Value of a text: I 1, V 5, X 10, L 50, C 100, other characters 0; a letter
// worth less than the next one counts as the difference of the pair.
int Value(QStringView text);
// Canonical spelling of n >= 0 (0 is the empty text).
QString Canonical(int n);
// Only I, V, X, L, C and spelled as Canonical(Value(text)).
bool IsCanonical(QStringView text);

}  // namespace roman
