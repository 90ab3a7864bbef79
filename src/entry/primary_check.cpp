/*
 * Checks Russian taxpayer numbers (ИНН) and reason codes (КПП) given as text, and collects the
 * faults of one payment source. CheckINN trims blanks and tabs, tests the length for the requested
 * kind, then tests the check digits from weighted sums. CheckKPP tests only emptiness and length.
 * SourceFaults turns those result codes into faults ordered name, ИНН, КПП, and CheckSource and
 * CheckDividendSource pass that list to AskCheckErrors.
 */
#include "entry/primary_check.h"

#include <string>
#include <vector>

#include "entry/check_table.h"

namespace {

// Only spaces and tabs are removed; any other whitespace stays and then fails the digit test.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The control digit of digits d[0..n-1] with the given weights.
int ControlDigit(std::string_view d, const int* weights, int n) {
  int sum = 0;
  for (int i = 0; i < n; ++i) sum += weights[i] * (d[static_cast<size_t>(i)] - '0');
  // Example: a sum of 105 leaves 6, giving 5. A remainder of 0 or 1 would give 11 or 10, and both
  // become 0.
  const int c = 11 - sum % 11;
  return c >= 10 ? 0 : c;
}

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool CheckDigitsRight(std::string_view d) {
  // This is reached only after CheckINN has checked the length, so d holds 10 or 12 characters
  // here. A non-digit fails before any arithmetic.
  if (!AllDigits(d)) return false;
  if (d.size() == 10) {
    static const int w[9] = {31, 29, 23, 19, 17, 13, 7, 5, 3};
    return d[9] - '0' == ControlDigit(d, w, 9);
  }
  static const int w1[10] = {37, 31, 29, 23, 19, 17, 13, 7, 5, 3};
  static const int w2[11] = {41, 37, 31, 29, 23, 19, 17, 13, 7, 5, 3};
  const int k11 = ControlDigit(d, w1, 10);
  // The second control digit is computed over the first ten digits followed by the computed first
  // control digit, not the typed eleventh one.
  std::string withK11(d.substr(0, 10));
  withK11 += static_cast<char>('0' + k11);
  const int k12 = ControlDigit(withK11, w2, 11);
  return d[10] - '0' == k11 && d[11] - '0' == k12;
}

}  // namespace

std::vector<TCheckFault> SourceFaults(const QString& section, const QString& sourceName,
                                      const QString& kppText, const QString& innText,
                                      bool dividend) {
  std::vector<TCheckFault> faults;
  auto fault = [&](const QString& message, uint16_t focus) {
    faults.push_back({section, message, focus});
  };
  const QString inn = innText.trimmed();
  const QString kpp = kppText.trimmed();
  if (sourceName.trimmed().isEmpty())
    fault(QStringLiteral("Не заполнено поле \"Наименование источника выплаты\""), 1);
  // An empty ИНН (result 1) adds no fault here; it is reported below only when a КПП is filled in.
  // Result 4 never arises, because the kind is never kPerson.
  const uint16_t r = CheckINN(inn, dividend ? inn_kind::kOrganisation : inn_kind::kAny);
  if (r == 2 && !dividend) fault(QStringLiteral("Длина ИНН должна быть равна 10 или 12 цифрам"), 2);
  if (r == 3 && dividend) fault(QStringLiteral("Длина ИНН должна быть равна 10 цифрам"), 2);
  // Whose number it is: the taxpayer's own is checked on another screen, and
  // the user goes through several sources in turn.
  if (r == 5)
    fault(sourceName.trimmed().isEmpty()
              ? QStringLiteral("Номер ИНН источника выплаты введен неверно")
              : QStringLiteral("Номер ИНН источника выплаты \"%1\" введен неверно")
                    .arg(sourceName.trimmed()),
          2);
  // A 10-character ИНН needs a КПП even when its check digits were wrong. Any other length with a
  // КПП present is reported against the ИНН, so a 12-digit ИНН plus a КПП yields the legal-entity
  // length message.
  if (inn.size() == 10) {
    const uint16_t k = CheckKPP(kpp);
    if (k == 1) fault(QStringLiteral("Отсутствует КПП"), 3);
    if (k == 2) fault(QStringLiteral("Длина КПП должна быть равна 9 цифрам"), 3);
  } else if (!kpp.isEmpty()) {
    fault(inn.isEmpty() ? QStringLiteral("Введите ИНН")
                        : QStringLiteral("Длина ИНН для юрлиц должна быть равна 10 цифрам"),
          2);
  }
  return faults;
}

uint16_t CheckINN(std::string_view text, int kind) {
  const std::string_view d = Trim(text);
  if (d.empty()) return 1;
  switch (kind) {
    case inn_kind::kOrganisation:
      if (d.size() != 10) return 3;
      break;
    case inn_kind::kPerson:
      if (d.size() != 12) return 4;
      break;
    default:
      if (d.size() != 10 && d.size() != 12) return 2;
  }
  return CheckDigitsRight(d) ? 0 : 5;
}

uint16_t CheckINN(const QString& text, int kind) {
  // toStdString yields UTF-8, so each non-ASCII character counts as several bytes towards the
  // length.
  return CheckINN(text.toStdString(), kind);
}

uint16_t CheckKPP(std::string_view text) {
  const std::string_view d = Trim(text);
  if (d.empty()) return 1;
  return d.size() == 9 ? 0 : 2;
}

uint16_t CheckKPP(const QString& text) {
  return CheckKPP(text.toStdString());
}

uint16_t CheckSource(TPrompter& prompter, QWidget* owner, const QString& section,
                     const QString& sourceName, const QString& kpp, const QString& inn,
                     bool* skippedAll) {
  return AskCheckErrors(prompter, owner, SourceFaults(section, sourceName, kpp, inn, false),
                        TCheckShape::GoOnAfterSkip, skippedAll);
}

uint16_t CheckDividendSource(TPrompter& prompter, QWidget* owner, const QString& section,
                             const QString& sourceName, const QString& kpp, const QString& inn,
                             bool* skippedAll) {
  return AskCheckErrors(prompter, owner, SourceFaults(section, sourceName, kpp, inn, true),
                        TCheckShape::GoOnAfterSkip, skippedAll);
}
