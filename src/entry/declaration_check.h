#pragma once
// The check of the whole declaration, run before "Проверить", preview,
// printing and export. It reads the model only, goes through the section
// checks (check_table.h) in their order and stops at the first fault, which
// it shows in the check dialog (TPrompter::CheckAllError).
//
// Result: low 16 bits the code of the last section entered (check_section
// codes); high 16 bits 0 when no fault was found, the fault's focus code when
// the user chose "Исправить", 0xFFFF when the user chose "Отмена" or closed
// the dialog. Where a section code leads is the section table's business
// (CheckTarget in section_table.h).

#include <cstdint>
#include <vector>

#include "entry/check_table.h"

class QWidget;
class TPrompter;
class mTDeclaration;

inline constexpr uint16_t kCheckCancelled = 0xFFFF;

uint32_t CheckDeclaration(TPrompter& prompter, QWidget* owner, const mTDeclaration& declaration);

inline uint16_t CheckSectionOf(uint32_t result) { return static_cast<uint16_t>(result & 0xFFFF); }
inline uint16_t CheckFocusOf(uint32_t result) { return static_cast<uint16_t>(result >> 16); }

// A fault of the whole check with the code of its section (where it leads).
struct TDeclarationFault {
  uint16_t SectionCode = 0;
  TCheckFault Fault;  // Section holds the section's name
};

// Every fault the whole check would show, in the order it would show them,
// without asking anything: each test of each section entered, and for a
// test over a list every entry that fails it. Reads the model only.
std::vector<TDeclarationFault> CollectDeclarationFaults(const mTDeclaration& declaration);
