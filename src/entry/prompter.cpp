#include "entry/prompter.h"

#include "entry/keyboard.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "entry/check_error.h"

namespace {
TPrompter* installed = nullptr;

const QString& Caption() {
  static const QString caption = QStringLiteral("Фиснар");
  return caption;
}

// A box is placed over its owner; an owner not on the screen yet (the main
// window while it opens the document of the command line) would put it in
// the screen's corner, so such a box stands alone, centred on the screen.
QWidget* ShownOwner(QWidget* owner) {
  return owner && owner->window()->isVisible() ? owner : nullptr;
}

std::optional<QString> RunFileDialog(QWidget* owner, QFileDialog::AcceptMode mode,
                                     const QString& filter, const QString& suffix) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(mode);
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(suffix);
  // Opening a name that does not exist is allowed on purpose: the storage
  // layer then reports the empty file the user asked for.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}
}  // namespace

TPrompter& Prompter() {
  static TQtPrompter qtPrompter;
  return installed ? *installed : qtPrompter;
}

TPrompter* SetPrompter(TPrompter* prompter) {
  TPrompter* previous = installed;
  installed = prompter;
  return previous;
}

void TQtPrompter::ShowError(QWidget* owner, const QString& text) {
  QMessageBox::critical(ShownOwner(owner), Caption(), text);
}

void TQtPrompter::ShowInformation(QWidget* owner, const QString& text) {
  QMessageBox::information(ShownOwner(owner), Caption(), text);
}

TPrompter::TAnswer TQtPrompter::AskYesNoCancel(QWidget* owner, const QString& text) {
  const auto button = QMessageBox::question(
      ShownOwner(owner), Caption(), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
      QMessageBox::Yes);
  if (button == QMessageBox::Yes) return TAnswer::Yes;
  if (button == QMessageBox::No) return TAnswer::No;
  return TAnswer::Cancel;
}

bool TQtPrompter::AskYesNo(QWidget* owner, const QString& text, bool yesDefault) {
  QMessageBox box(QMessageBox::Question, Caption(), text, QMessageBox::NoButton, ShownOwner(owner));
  QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
  box.setDefaultButton(yesDefault ? yes : no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

std::optional<QString> TQtPrompter::OpenFileName(QWidget* owner, const QString& filter,
                                                 const QString& defaultSuffix) {
  return RunFileDialog(owner, QFileDialog::AcceptOpen, filter, defaultSuffix);
}

std::optional<QString> TQtPrompter::SaveFileName(QWidget* owner, const QString& filter,
                                                 const QString& defaultSuffix) {
  return RunFileDialog(owner, QFileDialog::AcceptSave, filter, defaultSuffix);
}

std::optional<QString> TQtPrompter::ExistingDirectory(QWidget* owner, const QString& caption) {
  const QString dir = QFileDialog::getExistingDirectory(owner, caption);
  if (dir.isEmpty()) return std::nullopt;
  return dir;
}

int TQtPrompter::CheckError(QWidget* owner, const QString& section, const QString& message) {
  TfmCheckError dialog(owner);
  dialog.SetSection(section);
  dialog.SetMessage(message);
  return dialog.exec();
}

int TQtPrompter::CheckAllError(QWidget* owner, const QString& section, const QString& message) {
  TfmCheckAllError dialog(owner);
  dialog.SetSection(section);
  dialog.SetMessage(message);
  return dialog.exec();
}

int TQtPrompter::Exec(QDialog& dialog) {
  TakeReadOnlyOffTabChain(&dialog);
  AssignAltLetters(&dialog);
  return dialog.exec();
}
