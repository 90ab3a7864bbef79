/*
 * Converts between integers and Roman numerals made of I, V, X, L and C. It tests whether a text
 * is canonical by converting it to a number and back.
 */
#include "entry/roman_numeral.h"

namespace roman {

namespace {
int LetterValue(QChar c) {
  switch (c.unicode()) {
    case 'I': return 1;
    case 'V': return 5;
    case 'X': return 10;
    case 'L': return 50;
    case 'C': return 100;
    default: return 0;
  }
}
}  // namespace

int Value(QStringView text) {
  int sum = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    const int v = LetterValue(text[i]);
    // Example: "XIV" reads X as 10, then the pair IV as 4, for 14. "VX" reads as 5, and
    // Canonical(5) is "V", so IsCanonical rejects it.
    if (i + 1 < text.size() && v < LetterValue(text[i + 1])) {
      sum += LetterValue(text[i + 1]) - v;
      i += 2;
    } else {
      sum += v;
      i += 1;
    }
  }
  return sum;
}

QString Canonical(int n) {
  QString s;
  if (n <= 0) return s;
  s += QString(n / 100, QLatin1Char('C'));
  int rest = n % 100;
  if (rest >= 90) {
    s += QStringLiteral("XC");
    rest -= 90;
  } else if (rest >= 50) {
    s += QLatin1Char('L');
    rest -= 50;
  }
  if (rest >= 40) {
    s += QStringLiteral("XL");
    rest -= 40;
  } else {
    s += QString(rest / 10, QLatin1Char('X'));
    rest %= 10;
  }
  if (rest == 9) return s + QStringLiteral("IX");
  if (rest >= 5) {
    s += QLatin1Char('V');
    rest -= 5;
  }
  if (rest == 4) return s + QStringLiteral("IV");
  return s + QString(rest, QLatin1Char('I'));
}

// An empty text has value 0, whose spelling is empty, so it counts as canonical.
bool IsCanonical(QStringView text) {
  for (QChar c : text)
    if (LetterValue(c) == 0) return false;
  return Canonical(Value(text)) == text;
}

}  // namespace roman
