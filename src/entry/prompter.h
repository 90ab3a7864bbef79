#pragma once
// TPrompter: the one door for every modal interaction of the program.
//
// Frames, dialogs and the main window never open a message box, a file dialog
// or a check dialog themselves; they ask the prompter they were handed. There
// is no global one: the main window owns the Qt implementation (TQtPrompter)
// and hands it to its frames through the frame context, a frame hands it to
// the dialogs it opens. Tests hand in a scripted one that answers from a list
// and records what was asked, so every modal path runs without a person in
// front of the screen.
//
// Every message box has the caption "Фиснар". Results of the check dialogs are
// the dialog's modal results: 6 fix ("Исправить"), 7 skip ("Пропустить") or
// cancel ("Отмена"), 9 skip all ("Пропустить все").

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace check_answer {
inline constexpr int kFix = 6;
inline constexpr int kSkip = 7;  // also "Отмена" of the whole check
inline constexpr int kSkipAll = 9;
}  // namespace check_answer

class TPrompter {
 public:
  enum class TAnswer { Yes, No, Cancel };

  virtual ~TPrompter() = default;

  // Error icon, OK button.
  virtual void ShowError(QWidget* owner, const QString& text) = 0;
  // Information icon, OK button.
  virtual void ShowInformation(QWidget* owner, const QString& text) = 0;
  // Question icon with Yes, No and Cancel; closing the box counts as Cancel.
  virtual TAnswer AskYesNoCancel(QWidget* owner, const QString& text) = 0;
  // Question icon with "Да" and "Нет"; "Нет" is the default unless yesDefault
  // (a question before something is removed: a hasty Enter keeps the data).
  // Closing the box counts as "Нет". true for "Да".
  virtual bool AskYesNo(QWidget* owner, const QString& text, bool yesDefault = false) = 0;

  // filter is a Qt name filter ("Фиснар (*.dcl)"). The open dialog also takes
  // the name of a file that does not exist; the save dialog needs an existing
  // directory and does not ask before overwriting. nullopt when cancelled.
  virtual std::optional<QString> OpenFileName(QWidget* owner, const QString& filter,
                                              const QString& defaultSuffix) = 0;
  virtual std::optional<QString> SaveFileName(QWidget* owner, const QString& filter,
                                              const QString& defaultSuffix) = 0;
  virtual std::optional<QString> ExistingDirectory(QWidget* owner, const QString& caption) = 0;

  // The per-section check dialog TfmCheckError: 6, 7 or 9. near is the
  // control the fault points to (nullptr: none known); the box stands
  // beside it, never over it, so the user reads the message and sees the
  // field together.
  virtual int CheckError(QWidget* owner, QWidget* near, const QString& section,
                         const QString& message) = 0;
  // The whole-declaration check dialog TfmCheckAllError: 6, or 7 for "Отмена"
  // and for closing it.
  virtual int CheckAllError(QWidget* owner, const QString& section, const QString& message) = 0;

  // Any other modal dialog of the program (pickers, entry dialogs): runs it
  // and returns its result (QDialog::Accepted or QDialog::Rejected).
  virtual int Exec(QDialog& dialog) = 0;
};

// The production prompter: real Qt dialogs.
class TQtPrompter : public TPrompter {
 public:
  void ShowError(QWidget* owner, const QString& text) override;
  void ShowInformation(QWidget* owner, const QString& text) override;
  TAnswer AskYesNoCancel(QWidget* owner, const QString& text) override;
  bool AskYesNo(QWidget* owner, const QString& text, bool yesDefault = false) override;
  std::optional<QString> OpenFileName(QWidget* owner, const QString& filter,
                                      const QString& defaultSuffix) override;
  std::optional<QString> SaveFileName(QWidget* owner, const QString& filter,
                                      const QString& defaultSuffix) override;
  std::optional<QString> ExistingDirectory(QWidget* owner, const QString& caption) override;
  int CheckError(QWidget* owner, QWidget* near, const QString& section,
                 const QString& message) override;
  int CheckAllError(QWidget* owner, const QString& section, const QString& message) override;
  int Exec(QDialog& dialog) override;
};

// Where a box of size box (its frame included) goes so that it does not
// cover control (global coordinates), within available (the screen's
// available geometry): below the control if it fits, else above it, else
// beside it (right, then left), moved along the control's edge to stay on
// the screen. Returns the box's frame rectangle.
QRect PlaceBeside(const QSize& box, const QRect& control, const QRect& available);
