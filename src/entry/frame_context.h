#pragma once
// TFrameContext: everything a section frame may use of the world around it,
// handed to the frame by the factory. Frames reach nothing else: no global,
// no main-window class.
//
// - Document(): the declaration the owner holds now. The owner may replace
//   it (New, Open); a frame never keeps the reference beyond one call, so it
//   always sees the current one.
// - DocumentChanged(): the document is no longer the saved one. Ignored while
//   FrameSwitching() is set, so filling controls from the model is no edit.
// - EnableSections(): switches the section buttons by the income kinds given
//   (the initial-data frame does this live, before anything is stored).
// - Prompter(): the dialog seam; message boxes, pickers and check dialogs go
//   through it. It is the only way a frame reaches one: there is no global
//   prompter, and a frame hands this one to the dialogs it opens.
//
// TFormMain implements it for the program; TLocalFrameContext is a context
// of its own, for a frame shown without the main window (tests, tools).

#include <cstdint>
#include <memory>

class TCurrencyRates;
class TPrompter;
class TfmInputInspectionNumber;
class mTDeclaration;

class TFrameContext {
 public:
  virtual ~TFrameContext() = default;

  virtual mTDeclaration& Document() = 0;
  virtual void DocumentChanged() = 0;
  virtual bool FrameSwitching() const = 0;
  virtual void SetFrameSwitching(bool on) = 0;
  // sections: the income-kind bits of mTDeclaration::Sections().
  virtual void EnableSections(uint8_t sections) = 0;
  virtual TPrompter& Prompter() = 0;
  // The inspection picker built from the reference list, or nullptr when no
  // list was found beside the program.
  virtual TfmInputInspectionNumber* InspectionPicker() = 0;
  // The currency rates read beside the program, or nullptr.
  virtual const TCurrencyRates* CurrencyRates() const = 0;
};

// Sets FrameSwitching for its own life and puts the previous state back, so
// brackets nest (a host filling a sub-frame inside the main window's bracket).
class TFrameSwitchingGuard {
 public:
  explicit TFrameSwitchingGuard(TFrameContext& context)
      : context_(context), previous_(context.FrameSwitching()) {
    context_.SetFrameSwitching(true);
  }
  ~TFrameSwitchingGuard() { context_.SetFrameSwitching(previous_); }
  TFrameSwitchingGuard(const TFrameSwitchingGuard&) = delete;
  TFrameSwitchingGuard& operator=(const TFrameSwitchingGuard&) = delete;

 private:
  TFrameContext& context_;
  bool previous_;
};

// A context that owns its declaration and remembers what frames told it.
class TLocalFrameContext : public TFrameContext {
 public:
  // prompter: not owned, what every question of the frames goes to.
  // declaration: nullptr makes an empty one.
  explicit TLocalFrameContext(TPrompter& prompter,
                              std::unique_ptr<mTDeclaration> declaration = nullptr);
  ~TLocalFrameContext() override;

  mTDeclaration& Document() override { return *document_; }
  void DocumentChanged() override;
  bool FrameSwitching() const override { return frameSwitching_; }
  void SetFrameSwitching(bool on) override { frameSwitching_ = on; }
  void EnableSections(uint8_t sections) override { enabledSections_ = sections; }
  TPrompter& Prompter() override { return prompter_; }
  TfmInputInspectionNumber* InspectionPicker() override { return inspectionPicker_; }
  const TCurrencyRates* CurrencyRates() const override { return currencyRates_; }

  // How many document changes counted (those under FrameSwitching do not).
  int Changes() const { return changes_; }
  void ResetChanges() { changes_ = 0; }
  // The income kinds of the last EnableSections call.
  uint8_t EnabledSections() const { return enabledSections_; }
  void SetInspectionPicker(TfmInputInspectionNumber* picker) { inspectionPicker_ = picker; }
  void SetCurrencyRates(const TCurrencyRates* rates) { currencyRates_ = rates; }

 private:
  TPrompter& prompter_;
  std::unique_ptr<mTDeclaration> document_;
  bool frameSwitching_ = false;
  int changes_ = 0;
  uint8_t enabledSections_ = 0;
  TfmInputInspectionNumber* inspectionPicker_ = nullptr;
  const TCurrencyRates* currencyRates_ = nullptr;
};
