#pragma once
// The checks of the user's data as tables: a section of tests, each test a
// message and a focus code (0 = passes). One table per section serves both
// the frame's own check when the user leaves the section (TBoundFrame::
// CheckData, the per-test dialog with fix / skip / skip all) and the check of
// the whole declaration (CheckDeclaration, stops at the first fault). The
// tests read the stored model only: a frame stores before it checks.
//
// The tables themselves are in section_checks.cpp, in the order the whole
// check enters them.

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QWidget;
class TPrompter;
class mTDeclaration;

// The codes of the whole check's sections; they say where a fault leads
// (see the section table, section_table.h).
namespace check_section {
inline constexpr uint16_t kInitialData = 1, kPersonNaim = 2, kPersonAddress = 3, kThirteen = 4,
                          kThirty = 5, kThirtyFive = 6, kCurrency = 7, kBusiness = 8,
                          kStandartSocial = 9, kConstruction = 10;
}

// The focus codes of the currency section name the source (from 1, in the
// ten low bits: a list holds at most 1000) and, in the bits above, the
// control to correct; a code without a control only selects the source.
namespace currency_focus {
enum class TControl : uint16_t { None, CurrencyCode, Rate, IncomeCode, IncomeSum, SubtractSum };
inline constexpr uint16_t kPositionBits = 10;
inline constexpr uint16_t kPositionMask = (1u << kPositionBits) - 1;
constexpr uint16_t Code(int position, TControl control) {
  return static_cast<uint16_t>((static_cast<uint16_t>(control) << kPositionBits) |
                               (position & kPositionMask));
}
constexpr int Position(uint16_t code) {
  return code & kPositionMask;
}
constexpr TControl Control(uint16_t code) {
  return static_cast<TControl>(code >> kPositionBits);
}
}  // namespace currency_focus

struct TCheckFault {
  QString Section;  // the name shown in the dialog's caption
  QString Message;
  uint16_t Focus = 0;
};

// Which of the two checks runs a test.
enum class TCheckUse { Both, FrameOnly, WholeOnly };

struct TCheckTest {
  // The fault's message and focus code (Section is filled in by the runner),
  // or nullopt when the declaration passes.
  std::function<std::optional<TCheckFault>(const mTDeclaration&)> Fault;
  TCheckUse Use = TCheckUse::Both;
  // Every message the test can give, so that the help can explain each one
  // in the very words the user reads.
  std::vector<QString> Messages{};
  // Every fault of the test, for the list of all faults: one per failing
  // entry of a list, the first being Fault's. Empty: Fault's alone.
  std::function<std::vector<TCheckFault>(const mTDeclaration&)> All{};
};

// Every fault of a test as above.
std::vector<TCheckFault> AllFaults(const TCheckTest& test, const mTDeclaration& declaration);

// A test that fails when failed() holds.
TCheckTest Test(std::function<bool(const mTDeclaration&)> failed, const QString& message,
                uint16_t focus);

// A test over a list of records: the first entry in list order that fails
// gives the fault, its focus code being its position from 1. list returns a
// pointer to a record list (Count(), Get(i)) or nullptr.
template <class ListOf, class Failed>
TCheckTest EachEntry(ListOf list, Failed failed, const QString& message) {
  return {[=](const mTDeclaration& d) -> std::optional<TCheckFault> {
            const auto* entries = list(d);
            if (!entries) return std::nullopt;
            for (int i = 0; i < entries->Count(); ++i)
              if (failed(entries->Get(i)))
                return TCheckFault{{}, message, static_cast<uint16_t>(i + 1)};
            return std::nullopt;
          },
          TCheckUse::Both,
          {message},
          [=](const mTDeclaration& d) {
            std::vector<TCheckFault> faults;
            if (const auto* entries = list(d))
              for (int i = 0; i < entries->Count(); ++i)
                if (failed(entries->Get(i)))
                  faults.push_back({{}, message, static_cast<uint16_t>(i + 1)});
            return faults;
          }};
}

struct TCheckSection {
  uint16_t Code = 0;
  QString Name;
  // Whether the section is checked at all for this declaration; empty: always.
  std::function<bool(const mTDeclaration&)> Entered;
  std::vector<TCheckTest> Tests;
};

// The sections in the order the whole check enters them. Several sections
// may share a code (they lead to the same place).
const std::vector<TCheckSection>& SectionChecks();

// Every message the tests of the sections with code can give, in table
// order, each once.
std::vector<QString> SectionCheckMessages(uint16_t code);

// The faults of the sections with code, in order, as the given check sees
// them; a section not entered gives none.
std::vector<TCheckFault> SectionFaults(const mTDeclaration& declaration, uint16_t code,
                                       TCheckUse use);

// How a frame's check answers a skip.
enum class TCheckShape {
  GoOnAfterSkip,  // "Пропустить" shows the next fault
  StopAtFirst,    // the first fault ends the check whatever the answer
};

// The control a fault's focus code leads to, where the check box is placed
// beside it (nullptr: none known, the box stands over its owner).
using TFaultControl = std::function<QWidget*(uint16_t focus)>;

// Where each focus code of a frame or dialog leads: what "Исправить" does,
// and the control the check box stands beside. Frames and dialogs keep one.
class TFaultFocus {
 public:
  // code leads to control: "Исправить" focuses it.
  void On(uint16_t code, QWidget* control);
  // code leads to action (a picker opened, a record selected); the box
  // stands beside near.
  void On(uint16_t code, QWidget* near, std::function<void()> action);
  // Runs what code leads to; nothing for an unknown code.
  void Go(uint16_t code) const;
  QWidget* Control(uint16_t code) const;

 private:
  std::map<uint16_t, std::function<void()>> actions_;
  std::map<uint16_t, QWidget*> controls_;
};

// Shows faults one by one in the per-section dialog TfmCheckError, each
// beside the control near gives for its focus code: "Исправить" ends with
// that fault's focus code, "Пропустить все" with 0, "Пропустить" goes on
// (GoOnAfterSkip) or ends with 0 (StopAtFirst). skippedAll, when given,
// tells whether the user ended with "Пропустить все".
uint16_t AskCheckErrors(TPrompter& prompter, QWidget* owner, const std::vector<TCheckFault>& faults,
                        TCheckShape shape, bool* skippedAll = nullptr,
                        const TFaultControl& near = {});

// A frame's own check: the faults of code, asked as above.
uint16_t RunFrameCheck(TPrompter& prompter, QWidget* owner, const mTDeclaration& declaration,
                       uint16_t code, TCheckShape shape, const TFaultControl& near = {});

// The tests of a record an entry dialog edits (bound_dialog.h), asked in
// table order with the dialog's caption as the section: a test fails when
// Failed(record) holds; its focus code is Focus, or FocusOf(record) where
// the place to fix depends on what else is missing.
template <class R>
struct TRecordTest {
  std::function<bool(const R&)> Failed;
  QString Message;
  uint16_t Focus = 0;
  std::function<uint16_t(const R&)> FocusOf{};
};

template <class R>
std::vector<TCheckFault> RecordFaults(const std::vector<TRecordTest<R>>& tests, const R& record,
                                      const QString& section) {
  std::vector<TCheckFault> faults;
  for (const TRecordTest<R>& test : tests)
    if (test.Failed(record))
      faults.push_back({section, test.Message, test.FocusOf ? test.FocusOf(record) : test.Focus});
  return faults;
}
