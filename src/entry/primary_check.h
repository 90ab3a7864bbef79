#pragma once
// Checks of Russian taxpayer numbers (ИНН) and registration reason codes
// (КПП), and the check every income-source dialog runs before it accepts a
// source. The number checks are pure; the source checks show their faults
// through the per-section check dialog (fix, skip, skip all) and return a focus code.

#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

#include "entry/check_table.h"

class QWidget;
class TPrompter;

namespace inn_kind {
inline constexpr int kAny = 0, kOrganisation = 1, kPerson = 2;
}

// 0 correct, 1 empty, 2 length neither 10 nor 12 (kind any), 3 length not 10
// (organisation), 4 length not 12 (person), 5 check digits wrong. Blanks
// around the number are ignored; a character that is not a digit makes the
// check digits wrong.
uint16_t CheckINN(std::string_view text, int kind);
uint16_t CheckINN(const QString& text, int kind);
// 0 nine characters, 1 empty, 2 any other length.
uint16_t CheckKPP(std::string_view text);
uint16_t CheckKPP(const QString& text);

// The faults of a source in the order they are asked (name, ИНН, КПП), each
// with section as its caption; dividend: the payer must be an organisation.
std::vector<TCheckFault> SourceFaults(const QString& section, const QString& sourceName,
                                      const QString& kppText, const QString& innText,
                                      bool dividend);

// Focus codes of the source checks: 0 accepted (or every fault skipped),
// 1 source name, 2 ИНН, 3 КПП. skippedAll, when given, tells whether the user
// answered "Пропустить все" (the dialogs then skip their own tests too).
uint16_t CheckSource(TPrompter& prompter, QWidget* owner, const QString& section,
                     const QString& sourceName, const QString& kpp, const QString& inn,
                     bool* skippedAll = nullptr);
// The same for sources that must be organisations (dividends).
uint16_t CheckDividendSource(TPrompter& prompter, QWidget* owner, const QString& section,
                             const QString& sourceName, const QString& kpp, const QString& inn,
                             bool* skippedAll = nullptr);
