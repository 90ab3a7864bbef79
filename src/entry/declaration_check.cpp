/*
 * Runs the section table against the model. CheckDeclaration stops at the first fault and asks the
 * user, while CollectDeclarationFaults gathers every fault silently. Both skip sections whose
 * Entered says no, and tests marked FrameOnly.
 */
#include "entry/declaration_check.h"

#include "entry/prompter.h"

uint32_t CheckDeclaration(TPrompter& prompter, QWidget* owner, const mTDeclaration& declaration) {
  uint16_t entered = 0;
  for (const TCheckSection& section : SectionChecks()) {
    if (section.Entered && !section.Entered(declaration)) continue;
    entered = section.Code;
    for (const TCheckTest& test : section.Tests) {
      if (test.Use == TCheckUse::FrameOnly) continue;
      if (const std::optional<TCheckFault> fault = test.Fault(declaration)) {
        const int answer = prompter.CheckAllError(owner, section.Name, fault->Message);
        const uint16_t high = answer == check_answer::kFix ? fault->Focus : kCheckCancelled;
        // Example: a fault with focus 3 in section 5, answered "Исправить", returns (3 << 16) | 5
        // = 196613; any other answer puts 0xFFFF in the high half.
        return (uint32_t{high} << 16) | entered;
      }
    }
  }
  // No fault: only the last entered section's code, or 0 if none was entered.
  return entered;
}

std::vector<TDeclarationFault> CollectDeclarationFaults(const mTDeclaration& declaration) {
  std::vector<TDeclarationFault> found;
  for (const TCheckSection& section : SectionChecks()) {
    if (section.Entered && !section.Entered(declaration)) continue;
    for (const TCheckTest& test : section.Tests) {
      if (test.Use == TCheckUse::FrameOnly) continue;
      for (TCheckFault& fault : AllFaults(test, declaration)) {
        // The tests leave Section empty; the section's name is filled in here.
        fault.Section = section.Name;
        found.push_back({section.Code, std::move(fault)});
      }
    }
  }
  return found;
}
