#pragma once
// TFormMain: the main window. It owns the declaration being edited, shows one
// section frame at a time beside the column of section buttons, and carries
// out the document commands: new, open, save, save as, check, preview, print
// and export.
//
// Every question to the user goes through Prompter(): the window's own Qt
// prompter, or the one a test hands in; the frames get it through their
// context. The report library is whatever TReportLibrary the program (or a
// test) hands in. The window is the
// frames' context (frame_context.h); its section column, frames and the
// whole check's routing come from the section table (section_table.h).

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/document_history.h"
#include "app/recovery_copy.h"
#include "base/date_time.h"
#include "entry/frame_context.h"
#include "entry/prompter.h"
#include "entry/reference_files.h"
#include "entry/section_table.h"

class QAction;
class QTimer;
class QToolBar;
class TResultBar;
class TfmFaultList;
struct TDeclarationFault;
class TFlashButton;
class THelpWindow;
class TReportLibrary;
class TSettings;
class TThinkingFrame;
class TfmInputInspectionNumber;
class mTDeclaration;

class TFormMain : public QMainWindow, public TFrameContext {
  Q_OBJECT
 public:
  // arguments: the command line without the program name (-p and the
  // document). programDir: where the reference and help files are, with a
  // trailing separator; empty for the directory of the program. prompter:
  // not owned, what every question goes to; nullptr: the window's own real
  // dialogs (TQtPrompter).
  TFormMain(const QStringList& arguments, TReportLibrary* library, const QString& programDir = {},
            TPrompter* prompter = nullptr);
  ~TFormMain() override;

  // The document commands.
  void CreateDocExecute();
  void OpenDocExecute();
  void SaveDocExecute();
  void SaveAsDocExecute();
  void PreviewDocExecute();
  void PrintDocExecute();
  void ExportDocExecute();
  void CheckDocExecute();
  void AboutExecute();
  // "Справка": the help's contents.
  void HelpExecute();
  // F1: the help page of the screen that has the focus.
  void ContextHelpExecute();
  // Shows topic of the help in the help window; false (after saying why)
  // when the help file is missing or cannot be read. A dialog (any window
  // but this one) gets a help window of its own, so that the help can be
  // read and scrolled while the dialog waits for its answer.
  bool ShowHelp(const QString& topic, QWidget* screen = nullptr);
  // The page of the screen that holds the focus: a dialog's, or the shown
  // section's (its sub-section's in a host) when the focus is anywhere in
  // this window.
  QString FocusHelpTopic() const;
  // "Правка": one step back or forward through the document's changes since
  // it was created or opened, showing the section of the change.
  void UndoExecute();
  void RedoExecute();

  // At start, once the window is shown: offers the copy of a document whose
  // program ended without saving it (recovery_copy.h). "Да" shows it as an
  // unsaved document, "Нет" discards it.
  void OfferRecovery();
  // Writes the recovery copy now when there are unsaved changes (otherwise
  // discards it); the timer calls it at most once a minute.
  void WriteRecoveryCopy();
  TRecoveryCopy& Recovery() { return recovery_; }
  const TDocumentHistory& History() const { return history_; }

  // Stores the shown frame and checks the whole declaration: 0 passed, 1 the
  // user chose to fix a fault and has been led to it, 2 the user cancelled.
  int RunCheck();
  // Opens the section (and sub-section) of a fault of the whole check and
  // focuses its control, storing the frame shown first.
  void LeadToFault(const TDeclarationFault& fault);

  // The result bar and the list of faults follow the document: after every
  // change (and section switch) the shown frame is stored and both are
  // refreshed once the event in hand is done. RefreshResult does it now.
  void RefreshResult();
  TResultBar* ResultBar() const { return resultBar_; }
  // The list "Проверить" opens; nullptr until then.
  TfmFaultList* FaultList() const { return faultList_; }

  // TFrameContext
  mTDeclaration& Document() override { return *document_; }
  void DocumentChanged() override;
  bool FrameSwitching() const override { return frameSwitching_; }
  void SetFrameSwitching(bool on) override { frameSwitching_ = on; }
  void EnableSections(uint8_t sections) override;
  TPrompter& Prompter() override { return *prompter_; }
  TfmInputInspectionNumber* InspectionPicker() override { return inspectionPicker_; }
  const TCurrencyRates* CurrencyRates() const override {
    return currencyRates_ ? &*currencyRates_ : nullptr;
  }

  // Whether the document is the one last saved or loaded.
  bool Saved() const { return saved_; }
  // The file of the document; empty for a new, untitled one.
  const QString& DocumentFileName() const { return documentFileName_; }
  TThinkingFrame* ActiveFrame() const { return activeFrame_; }
  TFlashButton* ActiveButton() const { return activeButton_; }
  TFlashButton* SectionButton(TSection section) const;
  TSection ActiveSection() const;
  // The sub-section shown in a host section; 0 for a plain section.
  int ActiveSubIndex() const;
  const QString& ProgramDir() const { return programDir_; }
  THelpWindow* HelpWindow() const { return help_.get(); }

  QAction *CreateDoc, *OpenDoc, *SaveDoc, *SaveAsDoc, *PreviewDoc, *PrintDoc, *ExportDoc,
      *CheckDoc, *About, *Quit, *Help, *ContextHelp;
  QAction *NextSection, *PrevSection;  // Ctrl+PgDn, Ctrl+PgUp
  QAction* MenuKey;                    // F10
  QAction *UndoDoc, *RedoDoc;  // "Отменить", "Повторить"
  QAction* N16;  // "Стандартная панель"
  QAction* N17;  // "Подписи под кнопками"
  QAction* N18;  // "Показывать заставку при запуске"
  QToolBar* CoolBarButtons;
  QWidget* PnlSelectGroup;
  QWidget* PnlFormContainer;
  TFlashButton *fbCreate, *fbOpen, *fbSave, *fbView, *fbPrint, *fbExsport, *fbCheck;

  static QString Caption(const QString& fileName);
  static const QString& FileFilter();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // F1 in a dialog, where the window's own shortcut does not reach.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Puts the fault list beside the window, or over its lower half, on its first showing.
  void PlaceFaultList();
  void BuildLayout();
  void BuildActions();
  void BuildToolBar();
  void BuildSectionColumn();
  void ApplyToolBarSettings();
  void N16Click();
  void N17Click();
  void N18Click();
  void SectionClick(TSection section);
  // The next (+1) or previous (-1) sub-section, or the next enabled section
  // beyond the shown one's sub-sections.
  void StepSection(int step);
  // Replaces the shown frame by a new one of section, under FrameSwitching.
  void ReplaceFrame(TSection section);
  // false when the user cancelled (or the save failed).
  bool SavePrompt();
  bool SaveTo(const QString& fileName);
  // Loads fileName; on failure shows why and leaves a new untitled document.
  void LoadDocumentFile(const QString& fileName);
  // fileName's last save was cut off: offers the copy that save kept. False
  // when there is no copy to offer (or it does not load either).
  bool OpenKeptCopy(const QString& fileName);
  void ShowDocument();
  void UpdateCaption();
  void ScheduleResult();
  // Leads to the section of a whole check's section code and focuses code.
  void LeadTo(uint16_t checkSection, uint16_t focus);
  void LoadReferenceFiles();
  void RestorePlacement();
  void SavePlacement();
  template <class Call>
  void HandOff(Call call);
  // The shown frame stored, the document as its file would hold it.
  QByteArray StoredBytes();
  // Makes what the user changed since the last step one step of the history.
  void RecordStep();
  void ScheduleStep();
  void ScheduleRecovery();
  void ShowHistoryState(const TDocumentHistory::TMove& move);
  void UpdateEditActions();
  // A change by the user: unsaved, a step of the history, a recovery copy.
  void NoteEdit();
  // The document shown is the saved one: the mark set, the recovery copy gone.
  void MarkSaved();

  // Set before anything of the window is built: opening the document of
  // the command line may already ask.
  std::unique_ptr<TPrompter> ownPrompter_;
  TPrompter* prompter_;
  TReportLibrary* library_;
  std::unique_ptr<mTDeclaration> document_;
  QString documentFileName_;
  QString programDir_;
  bool saved_ = false;
  bool loadedUnsaved_ = false;  // the document loaded is not what its file holds
  TThinkingFrame* activeFrame_ = nullptr;
  TFlashButton* activeButton_ = nullptr;
  std::vector<TFlashButton*> sectionButtons_;  // in section table order
  bool frameSwitching_ = false;
  bool placed_ = false;
  TfmInputInspectionNumber* inspectionPicker_ = nullptr;
  std::optional<TCurrencyRates> currencyRates_;
  std::unique_ptr<THelpWindow> help_;
  TResultBar* resultBar_ = nullptr;
  QTimer* resultTimer_ = nullptr;
  bool refreshing_ = false;
  TfmFaultList* faultList_ = nullptr;
  TDocumentHistory history_;
  QByteArray savedBytes_;     // the document as last created, opened or saved
  bool pendingStep_ = false;  // changed since the last step
  TRecoveryCopy recovery_;
  QTimer* recoveryTimer_ = nullptr;
  qint64 lastRecoveryWrite_ = -1;  // ms since the epoch; -1: never
};

// A new declaration as the program starts it: incomes from income statements
// on, documents counted automatically, filed today as far as the filing
// date's range allows (today: a day number, as dates::Today gives it).
std::unique_ptr<mTDeclaration> NewDeclaration(double today = dates::Today());
