/*
 * Turns the section check table into faults and asks the user about them. Test wraps a yes/no
 * predicate as a row with one message. SectionFaults walks SectionChecks() for the rows of one
 * code, labelling each fault with its section's name. AskCheckErrors shows the faults one at a
 * time through the prompter and returns the focus code the user chose to fix. RunFrameCheck joins
 * the two for a frame, and TFaultFocus maps each focus code to an action and to the control the
 * check box stands beside.
 */
#include "entry/check_table.h"

#include <QWidget>
#include <algorithm>

#include "entry/prompter.h"

TCheckTest Test(std::function<bool(const mTDeclaration&)> failed, const QString& message,
                uint16_t focus) {
  return {[failed = std::move(failed), message, focus](const mTDeclaration& d) -> std::optional<TCheckFault> {
            if (!failed(d)) return std::nullopt;
            // Section is left empty here; SectionFaults fills it.
            return TCheckFault{{}, message, focus};
          },
          TCheckUse::Both,
          {message}};
}

// Collects the messages of every section with this code in table order, each text once.
std::vector<QString> SectionCheckMessages(uint16_t code) {
  std::vector<QString> messages;
  for (const TCheckSection& section : SectionChecks()) {
    if (section.Code != code) continue;
    for (const TCheckTest& test : section.Tests)
      for (const QString& message : test.Messages)
        if (std::find(messages.begin(), messages.end(), message) == messages.end())
          messages.push_back(message);
  }
  return messages;
}

std::vector<TCheckFault> AllFaults(const TCheckTest& test, const mTDeclaration& declaration) {
  // A test with All gives every one of its faults; otherwise it gives at most one, through Fault.
  if (test.All) return test.All(declaration);
  std::vector<TCheckFault> faults;
  if (std::optional<TCheckFault> fault = test.Fault(declaration))
    faults.push_back(std::move(*fault));
  return faults;
}

std::vector<TCheckFault> SectionFaults(const mTDeclaration& declaration, uint16_t code, TCheckUse use) {
  std::vector<TCheckFault> faults;
  for (const TCheckSection& section : SectionChecks()) {
    // Several sections may share a code and all of them are read; a section whose Entered says no
    // is skipped whole, and one without Entered is always read.
    if (section.Code != code || (section.Entered && !section.Entered(declaration))) continue;
    for (const TCheckTest& test : section.Tests) {
      // A row marked Both runs for either use.
      if (test.Use != TCheckUse::Both && test.Use != use) continue;
      if (std::optional<TCheckFault> fault = test.Fault(declaration)) {
        fault->Section = section.Name;
        faults.push_back(std::move(*fault));
      }
    }
  }
  return faults;
}

uint16_t AskCheckErrors(TPrompter& prompter, QWidget* owner, const std::vector<TCheckFault>& faults,
                        TCheckShape shape, bool* skippedAll, const TFaultControl& near) {
  // Reset first, so the caller reads false unless skip all is chosen.
  if (skippedAll) *skippedAll = false;
  for (const TCheckFault& fault : faults) {
    QWidget* control = near ? near(fault.Focus) : nullptr;
    const int answer = prompter.CheckError(owner, control, fault.Section, fault.Message);
    // Fix returns at once and the remaining faults are not asked.
    if (answer == check_answer::kFix) return fault.Focus;
    if (answer == check_answer::kSkipAll && skippedAll) *skippedAll = true;
    // With GoOnAfterSkip and three faults each skipped, all three are asked and 0 is returned.
    if (answer == check_answer::kSkipAll || shape == TCheckShape::StopAtFirst) return 0;
  }
  return 0;
}

uint16_t RunFrameCheck(TPrompter& prompter, QWidget* owner, const mTDeclaration& declaration,
                       uint16_t code, TCheckShape shape, const TFaultControl& near) {
  return AskCheckErrors(prompter, owner, SectionFaults(declaration, code, TCheckUse::FrameOnly),
                        shape, nullptr, near);
}

void TFaultFocus::On(uint16_t code, QWidget* control) {
  // The control is both focused and recorded as the place of the check box; the map keeps only its
  // pointer.
  On(code, control, [control] { control->setFocus(); });
}

void TFaultFocus::On(uint16_t code, QWidget* near, std::function<void()> action) {
  // A second call for the same code replaces the first.
  actions_[code] = std::move(action);
  controls_[code] = near;
}

void TFaultFocus::Go(uint16_t code) const {
  const auto entry = actions_.find(code);
  // An unknown code does nothing.
  if (entry != actions_.end()) entry->second();
}

QWidget* TFaultFocus::Control(uint16_t code) const {
  const auto entry = controls_.find(code);
  return entry != controls_.end() ? entry->second : nullptr;
}
