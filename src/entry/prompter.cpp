#include "entry/prompter.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "entry/check_error.h"
#include "entry/keyboard.h"

namespace {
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

QRect PlaceBeside(const QSize& box, const QRect& control, const QRect& available) {
  // A little air between the box and the control, so the box does not read
  // as part of the control's frame.
  constexpr int kGap = 6;
  const auto onScreen = [&](QPoint at) {
    at.setX(std::max(available.left(), std::min(at.x(), available.right() - box.width() + 1)));
    at.setY(std::max(available.top(), std::min(at.y(), available.bottom() - box.height() + 1)));
    return QRect(at, box);
  };
  const QRect tries[] = {
      onScreen({control.left(), control.bottom() + 1 + kGap}),          // below
      onScreen({control.left(), control.top() - kGap - box.height()}),  // above
      onScreen({control.right() + 1 + kGap, control.top()}),            // right
      onScreen({control.left() - kGap - box.width(), control.top()}),   // left
  };
  // A control as large as the screen leaves no free place: the box then
  // covers as little of it as it can.
  const auto covered = [&](const QRect& r) {
    const QRect both = r & control;
    return both.isEmpty() ? 0LL : qint64(both.width()) * both.height();
  };
  const QRect* best = &tries[0];
  for (const QRect& place : tries) {
    if (covered(place) == 0) return place;
    if (covered(place) < covered(*best)) best = &place;
  }
  return *best;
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
  AssignAltLetters(&box);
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

int TQtPrompter::CheckError(QWidget* owner, QWidget* near, const QString& section,
                            const QString& message) {
  TfmCheckError dialog(owner);
  dialog.SetSection(section);
  dialog.SetMessage(message);
  // Centred on its owner the box would hide the very field it speaks of.
  if (near && near->isVisible()) {
    dialog.adjustSize();
    // The box's window frame is not known before it is shown; the owner's
    // window has the same decorations.
    QMargins frame;
    if (QWidget* window = owner ? owner->window() : nullptr; window && window->isVisible()) {
      const QRect outer = window->frameGeometry();
      const QRect inner = window->geometry();
      frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    const QRect control(near->mapToGlobal(QPoint(0, 0)), near->size());
    const QRect place =
        PlaceBeside(dialog.size().grownBy(frame), control, near->screen()->availableGeometry());
    dialog.move(place.topLeft());
  }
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
