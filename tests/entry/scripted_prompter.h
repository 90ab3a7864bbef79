#pragma once
// A prompter that answers from a script and records every question, so the
// modal paths run in tests without anyone at the screen. A test hands it to
// what it builds (the frame context, a dialog, the main window) as the
// program hands down its Qt prompter. Messages (errors,
// information) are only recorded; questions and dialogs take the next step
// of the script, which must be of the matching kind. A question with no
// matching step is recorded as unexpected and answered the safe way
// (Cancel, "Нет", no file, skip, reject).

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>

#include "entry/prompter.h"

class TScriptedPrompter : public TPrompter {
 public:
  enum class TKind {
    Error,
    Information,
    Question,
    OpenFile,
    SaveFile,
    Folder,
    CheckError,
    CheckAllError,
    Dialog
  };

  struct TEvent {
    TKind Kind;
    QString Text;     // message, or the dialog's object name
    QString Section;  // check dialogs
    QString Near;     // the section check: the object name of the fault's control
  };

  // Script steps.
  TScriptedPrompter& Answer(TAnswer a) { return Push({TKind::Question, int(a), {}, {}}); }
  TScriptedPrompter& OpenFile(std::optional<QString> path) {
    return Push({TKind::OpenFile, 0, path, {}});
  }
  TScriptedPrompter& SaveFile(std::optional<QString> path) {
    return Push({TKind::SaveFile, 0, path, {}});
  }
  TScriptedPrompter& Folder(std::optional<QString> path) {
    return Push({TKind::Folder, 0, path, {}});
  }
  TScriptedPrompter& Check(int answer) { return Push({TKind::CheckError, answer, {}, {}}); }
  TScriptedPrompter& CheckAll(int answer) { return Push({TKind::CheckAllError, answer, {}, {}}); }
  // The action gets the dialog while it is "shown" and returns its result.
  TScriptedPrompter& Dialog(std::function<int(QDialog&)> action) {
    return Push({TKind::Dialog, 0, {}, std::move(action)});
  }

  const std::vector<TEvent>& Events() const { return events_; }
  QStringList Texts(TKind kind) const {
    QStringList out;
    for (const TEvent& e : events_)
      if (e.Kind == kind) out << e.Text;
    return out;
  }
  QStringList Errors() const { return Texts(TKind::Error); }
  const QStringList& Unexpected() const { return unexpected_; }
  bool Done() const { return steps_.empty(); }
  void Clear() {
    events_.clear();
    unexpected_.clear();
    steps_.clear();
  }

  void ShowError(QWidget*, const QString& text) override {
    events_.push_back({TKind::Error, text, {}, {}});
  }
  void ShowInformation(QWidget*, const QString& text) override {
    events_.push_back({TKind::Information, text, {}, {}});
  }
  TAnswer AskYesNoCancel(QWidget*, const QString& text) override {
    events_.push_back({TKind::Question, text, {}, {}});
    auto step = Take(TKind::Question, text);
    return step ? TAnswer(step->Answer) : TAnswer::Cancel;
  }
  // Takes a Question step: Yes is "Да", anything else "Нет"; unscripted, "Нет".
  bool AskYesNo(QWidget*, const QString& text, bool = false) override {
    events_.push_back({TKind::Question, text, {}, {}});
    auto step = Take(TKind::Question, text);
    return step && TAnswer(step->Answer) == TAnswer::Yes;
  }
  std::optional<QString> OpenFileName(QWidget*, const QString& filter, const QString&) override {
    events_.push_back({TKind::OpenFile, filter, {}, {}});
    auto step = Take(TKind::OpenFile, filter);
    return step ? step->Path : std::nullopt;
  }
  std::optional<QString> SaveFileName(QWidget*, const QString& filter, const QString&) override {
    events_.push_back({TKind::SaveFile, filter, {}, {}});
    auto step = Take(TKind::SaveFile, filter);
    return step ? step->Path : std::nullopt;
  }
  std::optional<QString> ExistingDirectory(QWidget*, const QString& caption) override {
    events_.push_back({TKind::Folder, caption, {}, {}});
    auto step = Take(TKind::Folder, caption);
    return step ? step->Path : std::nullopt;
  }
  int CheckError(QWidget*, QWidget* near, const QString& section, const QString& message) override {
    events_.push_back({TKind::CheckError, message, section, near ? near->objectName() : QString()});
    auto step = Take(TKind::CheckError, message);
    return step ? step->Answer : check_answer::kSkip;
  }
  int CheckAllError(QWidget*, const QString& section, const QString& message) override {
    events_.push_back({TKind::CheckAllError, message, section, {}});
    auto step = Take(TKind::CheckAllError, message);
    return step ? step->Answer : check_answer::kSkip;
  }
  int Exec(QDialog& dialog) override {
    events_.push_back({TKind::Dialog, dialog.objectName(), {}, {}});
    auto step = Take(TKind::Dialog, dialog.objectName());
    return step && step->Action ? step->Action(dialog) : int(QDialog::Rejected);
  }

 private:
  struct TStep {
    TKind Kind;
    int Answer = 0;
    std::optional<QString> Path;
    std::function<int(QDialog&)> Action;
  };
  TScriptedPrompter& Push(TStep step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  std::optional<TStep> Take(TKind kind, const QString& what) {
    if (steps_.empty() || steps_.front().Kind != kind) {
      unexpected_ << what;
      return std::nullopt;
    }
    TStep step = std::move(steps_.front());
    steps_.pop_front();
    return step;
  }

  std::deque<TStep> steps_;
  std::vector<TEvent> events_;
  QStringList unexpected_;
};
