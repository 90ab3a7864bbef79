/*
 * Shows a fixed-size, borderless white dialog with a painted banner above centered help text. It
 * closes with accept on a mouse release over the dialog or over either label, the labels' releases
 * being caught by the event filter, or on releasing Escape.
 */
#include "app/about_box.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "app/start_splash.h"

TfmAbout::TfmAbout(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("fmAbout"));
  setFixedSize(460, 202);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 8);
  QPixmap banner(460, 105);
  QPainter p(&banner);
  PaintProgramBanner(p, banner.rect(), false);
  // The painter is ended before the pixmap is given to the label.
  p.end();
  auto* picture = new QLabel(this);
  picture->setPixmap(banner);
  // The program has no support desk to name; the help that comes with it
  // answers the questions a user has.
  auto* text = new QLabel(QStringLiteral("По вопросам, связанным с использованием программы, "
                                         "обращайтесь к справке: меню «Справка» или клавиша F1."),
                          this);
  text->setObjectName(QStringLiteral("lbSupport"));
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  text->setContentsMargins(12, 0, 12, 0);
  layout->addWidget(picture);
  layout->addWidget(text, 1);
  for (QLabel* l : {picture, text}) l->installEventFilter(this);
  // Centered on the primary screen; placement is skipped when there is none.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}

void TfmAbout::mouseReleaseEvent(QMouseEvent*) { accept(); }

void TfmAbout::keyPressEvent(QKeyEvent* event) {
  // The press is not passed on, because QDialog would reject on it; the dialog accepts on the
  // release instead.
  if (event->key() == Qt::Key_Escape) return;  // closes on release
  QDialog::keyPressEvent(event);
}

void TfmAbout::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) accept();
}

bool TfmAbout::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    accept();
    // Returning true consumes the release, so the label gets nothing more.
    return true;
  }
  return false;
}
