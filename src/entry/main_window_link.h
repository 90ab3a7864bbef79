#pragma once
// What frames and edit controls need from the main window, without knowing
// its class. The main window registers itself here while it exists; an edit
// control in a dialog created before it (or in a test without one) simply has
// nobody to tell.

class TfmInputInspectionNumber;
class TCurrencyRates;

// The sections of the left column, in their order.
enum class TSection { InitialData, PersonData, RussianIncome, ForeignIncome, BusinessIncome, Deduction };

class TMainWindowLink {
 public:
  virtual ~TMainWindowLink() = default;
  // The document-changed notification: the document is no longer the saved
  // one, unless a frame is just being filled.
  virtual void DocumentChanged() = 0;
  virtual bool FrameSwitching() const = 0;
  virtual void SetFrameSwitching(bool on) = 0;
  // Enables or disables the button of a section in the left column.
  virtual void SetSectionEnabled(TSection section, bool enabled) = 0;
  // The inspection picker built from the inspection list, or nullptr when no
  // list was found beside the program.
  virtual TfmInputInspectionNumber* InspectionPicker() = 0;
  // The currency rates read beside the program, or nullptr.
  virtual const TCurrencyRates* CurrencyRates() const = 0;
};

TMainWindowLink* MainWindowLink();
void SetMainWindowLink(TMainWindowLink* link);

// Sends the document-changed notification to the main window, if there is one.
void NotifyDocumentChanged();

// Sets the main window's FrameSwitching flag for the life of the guard, so
// that filling controls from the model does not count as an edit; restores
// the previous state afterwards.
class TFrameSwitchingGuard {
 public:
  TFrameSwitchingGuard();
  ~TFrameSwitchingGuard();
  TFrameSwitchingGuard(const TFrameSwitchingGuard&) = delete;
  TFrameSwitchingGuard& operator=(const TFrameSwitchingGuard&) = delete;

 private:
  bool previous_ = false;
};
