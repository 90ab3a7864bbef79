#pragma once
// The two check dialogs. TfmCheckError is shown by a section's own check when
// the user leaves it (fix, skip, skip all); TfmCheckAllError by the check of
// the whole declaration (fix, cancel). exec() returns the designed modal
// results 6, 7 and 9; closing the window counts as 7, which lets the user go
// on (skip) or ends the whole check (cancel).

#include <QDialog>

class QLabel;
class QPushButton;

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
  QPushButton* AddButton(const QString& objectName, const QString& caption, int result);

  QLabel* lbMessage = nullptr;

 private:
  class QVBoxLayout* buttons_ = nullptr;
};

class TfmCheckError : public TCheckDialogBase {
  Q_OBJECT
 public:
  explicit TfmCheckError(QWidget* owner = nullptr);
  QPushButton* Button1;  // "Исправить" 6
  QPushButton* Button2;  // "Пропустить" 7
  QPushButton* Button3;  // "Пропустить все" 9
};

class TfmCheckAllError : public TCheckDialogBase {
  Q_OBJECT
 public:
  explicit TfmCheckAllError(QWidget* owner = nullptr);
  QPushButton* Button1;  // "Исправить" 6
  QPushButton* Button2;  // "Отмена" 7
};
