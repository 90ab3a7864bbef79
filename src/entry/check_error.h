#pragma once
// The two check dialogs. TfmCheckError is shown by a section's own check when
// the user leaves it (fix, skip, skip all); TfmCheckAllError by the check of
// the whole declaration (fix, cancel). exec() returns the designed modal
// results 6, 7 and 9; closing the window counts as 7, which lets the user go
// on (skip) or ends the whole check (cancel). The layouts are Qt Designer
// forms (check_error.ui, check_all_error.ui).

#include <QDialog>
#include <memory>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace Ui {
class fmCheckError;
class fmCheckAllError;
}  // namespace Ui

class TCheckDialogBase : public QDialog {
  Q_OBJECT
 public:
  // Caption "Проверка: " followed by the section name.
  void SetSection(const QString& name);
  void SetMessage(const QString& text);
  QString Message() const;

  void reject() override;

 protected:
  explicit TCheckDialogBase(QWidget* owner);
  // After the form is set up: the label of the message, its warning picture
  // and the buttons with the result each ends the dialog with.
  void Wire(QLabel* message, QLabel* picture,
            std::initializer_list<std::pair<QAbstractButton*, int>> buttons);

 private:
  QLabel* message_ = nullptr;
};

class TfmCheckError : public TCheckDialogBase {
  Q_OBJECT
 public:
  explicit TfmCheckError(QWidget* owner = nullptr);
  ~TfmCheckError() override;

  QPushButton* FixButton() const;      // "Исправить" 6
  QPushButton* SkipButton() const;     // "Пропустить" 7
  QPushButton* SkipAllButton() const;  // "Пропустить все" 9

 private:
  std::unique_ptr<Ui::fmCheckError> ui_;
};

class TfmCheckAllError : public TCheckDialogBase {
  Q_OBJECT
 public:
  explicit TfmCheckAllError(QWidget* owner = nullptr);
  ~TfmCheckAllError() override;

  QPushButton* FixButton() const;     // "Исправить" 6
  QPushButton* CancelButton() const;  // "Отмена" 7

 private:
  std::unique_ptr<Ui::fmCheckAllError> ui_;
};
