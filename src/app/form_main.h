#pragma once
// TFormMain: the main window. It owns the declaration being edited, shows one
// section frame at a time beside the column of section buttons, and carries
// out the document commands: new, open, save, save as, check, preview, print
// and export.
//
// Every question to the user goes through Prompter(); the report library is
// whatever TReportLibrary the program (or a test) hands in.

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "entry/main_window_link.h"
#include "entry/reference_files.h"

class QAction;
class QToolBar;
class TFlashButton;
class THelpWindow;
class TReportLibrary;
class TSettings;
class TThinkingFrame;
class TfmInputInspectionNumber;
class mTDeclaration;

class TFormMain : public QMainWindow, public TMainWindowLink {
  Q_OBJECT
 public:
  // arguments: the command line without the program name (-p and the
  // document). programDir: where the reference and help files are, with a
  // trailing separator; empty for the directory of the program.
  TFormMain(const QStringList& arguments, TReportLibrary* library, const QString& programDir = {});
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
  void HelpExecute();

  // Stores the shown frame and checks the whole declaration: 0 passed, 1 the
  // user chose to fix a fault and has been led to it, 2 the user cancelled.
  int RunCheck();

  // TMainWindowLink
  void DocumentChanged() override;
  bool FrameSwitching() const override { return frameSwitching_; }
  void SetFrameSwitching(bool on) override { frameSwitching_ = on; }
  void SetSectionEnabled(TSection section, bool enabled) override;
  TfmInputInspectionNumber* InspectionPicker() override { return inspectionPicker_; }
  const TCurrencyRates* CurrencyRates() const override {
    return currencyRates_ ? &*currencyRates_ : nullptr;
  }

  std::unique_ptr<mTDeclaration> Document;
  QString DocumentFileName;
  bool Saved = false;
  TThinkingFrame* ActiveFrame = nullptr;
  TFlashButton* ActiveButton = nullptr;
  QString ProgramDir;

  TFlashButton* SectionButton(TSection section) const;
  TSection ActiveSection() const;
  THelpWindow* HelpWindow() const { return help_.get(); }

  QAction *CreateDoc, *OpenDoc, *SaveDoc, *SaveAsDoc, *PreviewDoc, *PrintDoc, *ExportDoc,
      *CheckDoc, *About, *Quit, *Help;
  QAction* N16;  // "Стандартная панель"
  QAction* N17;  // "Подписи под кнопками"
  QToolBar* CoolBarButtons;
  QWidget* PnlSelectGroup;
  QWidget* PnlFormContainer;
  TFlashButton *fbCreate, *fbOpen, *fbSave, *fbView, *fbPrint, *fbExsport, *fbCheck;
  TFlashButton *fbInitialData, *fbPrsonInfo, *fbRussianIncome, *fbForeignIncome,
      *fbBusinessIncome, *fbDeduction;

  static QString Caption(const QString& fileName);
  static const QString& FileFilter();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  void BuildActions();
  void BuildToolBar();
  void BuildSectionColumn();
  void ApplyToolBarSettings();
  void N16Click();
  void N17Click();
  void SectionClick(TSection section);
  // Replaces the shown frame by a new one of section, under FrameSwitching.
  void ReplaceFrame(TSection section);
  // false when the user cancelled (or the save failed).
  bool SavePrompt();
  bool SaveTo(const QString& fileName);
  // Loads fileName; on failure shows why and leaves a new untitled document.
  void LoadDocumentFile(const QString& fileName);
  void ShowDocument();
  void EnableSections();
  void UpdateCaption();
  void LoadReferenceFiles();
  void RestorePlacement();
  void SavePlacement();
  template <class Call>
  void HandOff(Call call);

  TReportLibrary* library_;
  bool frameSwitching_ = false;
  bool placed_ = false;
  TfmInputInspectionNumber* inspectionPicker_ = nullptr;
  std::optional<TCurrencyRates> currencyRates_;
  std::unique_ptr<THelpWindow> help_;
};

// A new declaration as the program starts it: incomes from income statements
// on, documents counted automatically.
std::unique_ptr<mTDeclaration> NewDeclaration();
