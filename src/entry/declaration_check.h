#pragma once
// The check of the whole declaration, run before "Проверить", preview,
// printing and export. It reads the model only, goes through the sections in
// a fixed order and stops at the first fault, which it shows in the check
// dialog (Prompter().CheckAllError).
//
// Result: low 16 bits the code of the last section entered (below); high 16
// bits 0 when no fault was found, the fault's focus code when the user chose
// "Исправить", 0xFFFF when the user chose "Отмена" or closed the dialog.
//
// Section codes: 1 conditions, 2 personal data (name and document),
// 3 address, 4 incomes at 13 %, 5 and 6 incomes at 30 % and 35 % (no test
// yet), 7 foreign currency, 8 business, 9 standard and social deductions,
// 10 property deduction. Focus codes of 4, 7 and 8 are 1-based positions in
// their lists.

#include <cstdint>

class QWidget;
class mTDeclaration;

namespace check_section {
inline constexpr uint16_t kInitialData = 1, kPersonNaim = 2, kPersonAddress = 3, kThirteen = 4,
                          kThirty = 5, kThirtyFive = 6, kCurrency = 7, kBusiness = 8,
                          kStandartSocial = 9, kConstruction = 10;
}

inline constexpr uint16_t kCheckCancelled = 0xFFFF;

uint32_t CheckDeclaration(QWidget* owner, const mTDeclaration& declaration);

inline uint16_t CheckSectionOf(uint32_t result) { return static_cast<uint16_t>(result & 0xFFFF); }
inline uint16_t CheckFocusOf(uint32_t result) { return static_cast<uint16_t>(result >> 16); }
