/*
 * Checks and shapes a document's series and number, typed into a masked line edit, by the mask
 * kind held in editType_. Each typed character goes through FilterChar, which picks a filter for
 * the mask. The filter may upper-case or map the character, or put in the separating blank itself,
 * and then accepts the character only if the candidate text still passes IsValid. IsValid's rules
 * for the digit and letter masks accept partly typed text too. AcceptText normalises and checks
 * the whole text, and TextNotice gives the expected format in words.
 */
#include "entry/masked_doc_edit.h"

#include <algorithm>

#include "entry/roman_numeral.h"

namespace {

const QChar kBackspace = QLatin1Char('\b');
const QChar kBlank = QLatin1Char(' ');
const QChar kDash = QLatin1Char('-');

bool IsDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
// The 32 capitals А–Я form one Unicode run; the matching lower-case run lies 0x20 above it, which
// UpperForSeries relies on.
bool IsUpperCyr(QChar c) {
  return c.unicode() >= 0x0410 && c.unicode() <= 0x042F;
}
bool IsLowerCyr(QChar c) {
  return c.unicode() >= 0x0430 && c.unicode() <= 0x044F;
}
bool IsDigitOrBlank(QChar c) {
  return IsDigit(c) || c == kBlank;
}

bool AllOf(QStringView s, bool (*pred)(QChar)) {
  return std::all_of(s.begin(), s.end(), pred);
}

// Lower-case c, i, l, v, x and Russian letters become upper case.
QChar UpperForSeries(QChar c) {
  switch (c.unicode()) {
    case 'c':
    case 'i':
    case 'l':
    case 'v':
    case 'x':
      return QChar(c.unicode() - 'a' + 'A');
    default:
      break;
  }
  // Lower-case Cyrillic sits 0x20 above its capital: 'б' (0x0431) becomes 'Б' (0x0411).
  if (IsLowerCyr(c)) return QChar(c.unicode() - 0x20);
  return c;
}

// The Latin letter a roman-part character stands for, or nothing.
std::optional<QChar> RomanLetter(QChar c) {
  switch (c.unicode()) {
    case 'I':
    case 'V':
    case 'X':
    case 'L':
    case 'C':
      return c;
    // The digit one is read as I, and the Cyrillic capitals shaped like L, C, V and X are read as
    // those letters, so the roman part comes out in Latin letters from either keyboard layout.
    case '1':
      return QLatin1Char('I');
    case 0x041B:
      return QLatin1Char('L');  // Л
    case 0x0421:
      return QLatin1Char('C');  // С
    case 0x0423:
      return QLatin1Char('V');  // У
    case 0x0425:
      return QLatin1Char('X');  // Х
    default:
      return std::nullopt;
  }
}

bool RomanPartOk(QStringView roman) {
  // Nine characters at most, and roman::IsCanonical must accept them.
  return roman.size() <= 9 && roman::IsCanonical(roman);
}

// The part after the dash: up to 2 letters, then a blank and up to 6 digits.
bool SeriesTailOk(QStringView tail) {
  // 'АБ 123456' splits at index 2 into 'АБ' and '123456'; before the blank is there, 'А' or 'АБ'
  // alone passes, so a tail still being typed is accepted.
  const qsizetype blank = tail.indexOf(kBlank);
  if (blank < 0) return tail.size() <= 2 && AllOf(tail, IsUpperCyr);
  const QStringView letters = tail.left(blank);
  const QStringView number = tail.mid(blank + 1);
  return letters.size() <= 2 && AllOf(letters, IsUpperCyr) && number.size() <= 6 &&
         AllOf(number, IsDigit);
}

bool RomanSeriesOk(QStringView text) {
  const qsizetype dash = text.indexOf(kDash);
  // Without a dash the whole text is the roman part; 'XIV-АБ 12' splits at index 3 into 'XIV' and
  // 'АБ 12'.
  if (!RomanPartOk(dash < 0 ? text : text.left(dash))) return false;
  return dash < 0 || SeriesTailOk(text.mid(dash + 1));
}

bool TwoGroupsOk(QStringView text) {
  if (!AllOf(text, IsDigitOrBlank)) return false;
  const qsizetype blank = text.indexOf(kBlank);
  // '12 3456789' has its blank at 2 and 10 - 2 - 1 = 7 digits after it; '123' with no blank fails,
  // as the first group holds at most 2 digits.
  if (blank < 0) return text.size() <= 2;
  return blank <= 2 && text.size() - blank - 1 <= 7;
}

bool ThreeGroupsOk(QStringView text) {
  if (!AllOf(text, IsDigitOrBlank)) return false;
  const qsizetype blank = text.indexOf(kBlank);
  if (blank < 0) return text.size() <= 2;
  if (blank > 2) return false;
  const QStringView rest = text.mid(blank + 1);
  const qsizetype second = rest.indexOf(kBlank);
  if (second < 0) return rest.size() <= 6;
  // '12 34 567890': first blank at 2, rest '34 567890', second blank at 2 in rest, 9 - 2 - 1 = 6
  // digits after it.
  return second <= 2 && rest.size() - second - 1 <= 6;
}

bool LettersDigitsOk(QStringView text, qsizetype maxDigits) {
  const qsizetype blank = text.indexOf(kBlank);
  // maxDigits is 6 for edtBB and 7 for edtBB0; the letters must be capitals.
  if (blank < 0) return text.size() <= 2 && AllOf(text, IsUpperCyr);
  const QStringView letters = text.left(blank);
  const QStringView number = text.mid(blank + 1);
  return letters.size() <= 2 && AllOf(letters, IsUpperCyr) && number.size() <= maxDigits &&
         AllOf(number, IsDigit);
}

}  // namespace

TMaskedDocEdit::TMaskedDocEdit(QWidget* parent) : TMaskedLineEdit(parent) {}

bool TMaskedDocEdit::IsValid(TDocumentMaskEnum type, const QString& text) {
  switch (type) {
    case edtR_BB:
      return RomanSeriesOk(text);
    case edt99:
      return TwoGroupsOk(text);
    case edt99_:
      return ThreeGroupsOk(text);
    case edtBB:
      return LettersDigitsOk(text, 6);
    case edtBB0:
      return LettersDigitsOk(text, 7);
    case edtNone1:
      return text.size() <= 20;
    case edtNone2:
      return text.size() <= 14;
  }
  return true;
}

// The new position passed to ReplaceRestoring is caret + 1, just past the blank.
void TMaskedDocEdit::InsertBlank(int caret) {
  QString t = text();
  t.insert(caret, kBlank);
  ReplaceRestoring(t, caret + 1);
}

std::optional<QChar> TMaskedDocEdit::FilterChar(QChar ch) {
  // Backspace passes whatever the mask, so erasing is never refused.
  if (ch == kBackspace) return ch;
  switch (editType_) {
    case edtR_BB:
      return FilterRoman(ch);
    case edt99:
    case edt99_:
      return FilterDigitGroups(ch);
    case edtBB:
    case edtBB0:
      return FilterLettersDigits(ch);
    case edtNone1:
    case edtNone2:
      return IsValid(editType_, Candidate(ch)) ? std::optional<QChar>(ch) : std::nullopt;
  }
  return std::nullopt;
}

std::optional<QChar> TMaskedDocEdit::FilterRoman(QChar ch) {
  const bool latinRoman = QStringLiteral("CILVXcilvx").contains(ch);
  if (!(ch == kDash || IsDigit(ch) || latinRoman || IsUpperCyr(ch) || IsLowerCyr(ch)))
    return std::nullopt;
  ch = UpperForSeries(ch);
  const QString t = text();
  const qsizetype dash = t.indexOf(kDash);  // 0-based; the caret after it is dash + 1
  const int caret = Caret();
  // Caret at or before the dash, or no dash yet: the character belongs to the roman part, and a
  // second dash is refused.
  if (dash < 0 || caret <= dash) {
    if (ch == kDash) return dash < 0 ? std::optional<QChar>(ch) : std::nullopt;
    const std::optional<QChar> letter = RomanLetter(ch);
    if (!letter) return std::nullopt;
    // The mapped letter is what gets checked and returned: typed 'х' becomes 'Х', then 'X'.
    const QString candidate = Candidate(*letter);
    const qsizetype candidateDash = candidate.indexOf(kDash);
    if (!RomanPartOk(candidateDash < 0 ? QStringView(candidate)
                                       : QStringView(candidate).left(candidateDash)))
      return std::nullopt;
    return letter;
  }
  // After the dash only capitals and digits pass; a blank was already refused above, since the
  // code puts it in itself.
  if (!(IsDigit(ch) || IsUpperCyr(ch))) return std::nullopt;
  // For 'XIV-АБ' the dash is at 3, so the caret at 6 ends the two letters: the blank goes in there
  // before the check, and the next digit follows it.
  if (caret == dash + 3 && !t.contains(kBlank)) InsertBlank(caret);
  const QString candidate = Candidate(ch);
  if (!SeriesTailOk(QStringView(candidate).mid(dash + 1))) return std::nullopt;
  return ch;
}

std::optional<QChar> TMaskedDocEdit::FilterDigitGroups(QChar ch) {
  if (!IsDigitOrBlank(ch)) return std::nullopt;
  const QString t = text();
  const int caret = Caret();
  const qsizetype blank = t.indexOf(kBlank);
  bool typedBlank = false;
  // '12' with the caret at 2 gets its blank first, so typing '3' gives '12 3'; for edt99_, '12 34'
  // with the caret at 5 gets its second blank the same way.
  if (caret == 2 && blank < 0) {
    InsertBlank(caret);
    typedBlank = true;
  } else if (editType_ == edt99_ && caret == 5 && blank >= 0 &&
             !QStringView(t).mid(blank + 1).contains(kBlank)) {
    InsertBlank(caret);
    typedBlank = true;
  }
  // A blank typed just where one was put in is dropped, so the text does not get two.
  if (ch == kBlank && typedBlank) return std::nullopt;
  if (!IsValid(editType_, Candidate(ch))) return std::nullopt;
  return ch;
}

std::optional<QChar> TMaskedDocEdit::FilterLettersDigits(QChar ch) {
  if (!(ch == kBlank || IsDigit(ch) || IsUpperCyr(ch) || IsLowerCyr(ch))) return std::nullopt;
  ch = UpperForSeries(ch);
  bool typedBlank = false;
  // Two letters typed and no blank yet: the blank goes in at 2 before the character is checked.
  if (Caret() == 2 && !text().contains(kBlank)) {
    InsertBlank(2);
    typedBlank = true;
  }
  if (ch == kBlank && typedBlank) return std::nullopt;
  if (!IsValid(editType_, Candidate(ch))) return std::nullopt;
  return ch;
}

// Text that did not come key by key is normalised as the keys would have done: in the roman part
// characters are upper-cased and mapped through RomanLetter, after the dash only upper-cased. The
// text is replaced only when it changed, and the result is then checked.
bool TMaskedDocEdit::AcceptText() {
  QString t = text();
  if (editType_ == edtR_BB) {
    const qsizetype dash = t.indexOf(kDash);
    const qsizetype romanEnd = dash < 0 ? t.size() : dash;
    QString normal;
    normal.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
      QChar c = UpperForSeries(t[i]);
      if (i < romanEnd) {
        if (auto letter = RomanLetter(c)) c = *letter;
      }
      normal += c;
    }
    if (normal != t) ReplaceSilently(normal);
    return RomanSeriesOk(normal);
  }
  // Only lower-case Cyrillic is raised here; everything else stays as it is for IsValid to judge.
  if (editType_ == edtBB || editType_ == edtBB0) {
    QString normal = t;
    for (QChar& c : normal)
      if (IsLowerCyr(c)) c = QChar(c.unicode() - 0x20);
    if (normal != t) ReplaceSilently(normal);
    return IsValid(editType_, normal);
  }
  return IsValid(editType_, t);
}

// The expected format of each mask in words, for a message about the text.
QString TMaskedDocEdit::TextNotice() const {
  switch (editType_) {
    case edtR_BB:
      return QStringLiteral("Серия и номер: римское число, дефис, 2 буквы и 6 цифр");
    case edt99:
      return QStringLiteral("Серия и номер: 2 цифры и 7 цифр");
    case edt99_:
      return QStringLiteral("Серия и номер: 2 цифры, 2 цифры и 6 цифр");
    case edtBB:
      return QStringLiteral("Серия и номер: 2 буквы и 6 цифр");
    case edtBB0:
      return QStringLiteral("Серия и номер: 2 буквы и 7 цифр");
    case edtNone1:
      return QStringLiteral("Не более 20 знаков");
    case edtNone2:
      return QStringLiteral("Не более 14 знаков");
  }
  return {};
}
