/*
 * Judges the four edit types in two steps that the base line edit calls. FilterChar decides on
 * each typed key before it goes in, using the candidate text with the key at the caret. AcceptText
 * decides on the whole text after any change, paste or program setting. KeyNotice and TextNotice
 * give the words for a refused key or text, and all four read the limits from the constructor or
 * the property setters.
 */
#include "entry/masked_edit.h"

#include <algorithm>

namespace {
bool IsDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
// Backspace reaches FilterChar as a character and is passed through for every type.
const QChar kBackspace = QLatin1Char('\b');
}  // namespace

TMaskedEdit::TMaskedEdit(QWidget* parent) : TMaskedLineEdit(parent) {}

TMaskedEdit::TMaskedEdit(TEditTypeControlEnum type, uint16_t wholeLength, uint16_t fractionalLength,
                         QWidget* parent)
    : TMaskedLineEdit(parent),
      editType_(type),
      wholeLength_(wholeLength),
      fractionalLength_(fractionalLength) {}

// Walks the trimmed text once: digits, an optional comma, then digits, and it must end there. A
// lone "," has no digit and fails, while "12," and ",5" pass.
bool TMaskedEdit::IsDecimalNumber(const QString& text) {
  const QString s = text.trimmed();
  qsizetype i = 0;
  int digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == QChar(kDecimalSeparator)) {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  return digits > 0 && i == s.size();
}

// Counts from the separator: "12345,678" has 5 whole and 3 decimal characters, so WholeLength 8
// with FractionalLength 2 refuses it on the decimals.
bool TMaskedEdit::WithinCurrencyLimits(const QString& text) const {
  const qsizetype separator = text.indexOf(QChar(kDecimalSeparator));
  const qsizetype whole = separator < 0 ? text.size() : separator;
  if (wholeLength_ != 0 && whole > wholeLength_) return false;
  if (fractionalLength_ != 0 && separator >= 0 && text.size() - separator - 1 > fractionalLength_)
    return false;
  return true;
}

std::optional<QChar> TMaskedEdit::FilterChar(QChar ch) {
  if (ch == kBackspace) return ch;
  switch (editType_) {
    case edtCurrency: {
      // Both point keys become the comma, and a second one is dropped. Returning a character other
      // than the typed one makes the base send a replaced key.
      if (ch == QLatin1Char(',') || ch == QLatin1Char('.')) {
        if (text().contains(QChar(kDecimalSeparator))) return std::nullopt;
        return QChar(kDecimalSeparator);
      }
      if (!IsDigit(ch)) return std::nullopt;
      const QString candidate = Candidate(ch);
      if (IsDecimalNumber(candidate) && WithinCurrencyLimits(candidate)) return ch;
      return std::nullopt;
    }
    case edtDigital:
      if (IsDigit(ch) && !TooLong(text().size() + 1)) return ch;
      return std::nullopt;
    case edtChar:
      if (IsDigit(ch) || TooLong(text().size() + 1)) return std::nullopt;
      return ch;
    case edtNone:
      if (TooLong(text().size() + 1)) return std::nullopt;
      return ch;
  }
  // An editType_ outside the enum drops every key.
  return std::nullopt;
}

bool TMaskedEdit::AcceptText() {
  const QString t = text();
  switch (editType_) {
    case edtCurrency:
      if (t.trimmed().isEmpty()) {
        // A field of blanks is emptied under Restoring, so the kept sum is empty rather than
        // blanks.
        if (!t.isEmpty()) ReplaceRestoring(QString(), 0);
        return true;
      }
      return IsDecimalNumber(t) && WithinCurrencyLimits(t);
    case edtDigital:
      if (TooLong(t.trimmed().size())) return false;
      // An empty text passes all_of, so an empty field is accepted.
      return std::all_of(t.begin(), t.end(), IsDigit);
    case edtChar:
      if (TooLong(t.size())) return false;
      return std::none_of(t.begin(), t.end(), IsDigit);
    case edtNone:
      return !TooLong(t.size());
  }
  return true;
}

QString TMaskedEdit::KeyNotice(QChar ch) const {
  switch (editType_) {
    case edtCurrency:
      // A digit or comma that was refused broke a limit, so the limits are named rather than the
      // kind of character.
      if (IsDigit(ch) || ch == QLatin1Char(',') || ch == QLatin1Char('.')) return TextNotice();
      return QStringLiteral("Здесь вводится сумма: цифры и запятая");
    case edtDigital:
      if (IsDigit(ch)) return QStringLiteral("Не более %1 цифр").arg(wholeLength_);
      return QStringLiteral("Здесь вводятся только цифры");
    case edtChar:
      if (IsDigit(ch)) return QStringLiteral("Цифры здесь не вводятся");
      return QStringLiteral("Не более %1 знаков").arg(wholeLength_);
    case edtNone:
      break;
  }
  return QStringLiteral("Не более %1 знаков").arg(wholeLength_);
}

QString TMaskedEdit::TextNotice() const {
  switch (editType_) {
    case edtCurrency: {
      QString notice = QStringLiteral("Сумма: цифры и запятая");
      if (wholeLength_) notice += QStringLiteral(", до %1 цифр до запятой").arg(wholeLength_);
      if (fractionalLength_) notice += QStringLiteral(", до %1 после").arg(fractionalLength_);
      return notice;
    }
    case edtDigital:
      return wholeLength_ ? QStringLiteral("Только цифры, не более %1").arg(wholeLength_)
                          : QStringLiteral("Только цифры");
    case edtChar:
      return QStringLiteral("Цифры здесь не вводятся");
    case edtNone:
      break;
  }
  return QStringLiteral("Не более %1 знаков").arg(wholeLength_);
}
