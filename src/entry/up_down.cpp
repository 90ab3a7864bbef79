/*
 * Builds a column of two arrow buttons that step a number by +1 or -1 within Min and Max. Step
 * starts from the attached field's integer, or from position_ when the field has none. It clamps
 * the sum, writes it back as digits and emits stepped. An event filter on the field maps the Up
 * and Down keys to Step. The arrows take their accessible names from the widget's own name,
 * refreshed when it is polished or shown.
 */
#include "entry/up_down.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TUpDown::TUpDown(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto make = [this, column](Qt::ArrowType arrow, const char* name, int delta) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);  // the field keeps the focus; Up and Down step it
    // Holding an arrow repeats clicked, so the value keeps stepping.
    button->setAutoRepeat(true);
    button->setFixedSize(16, 11);
    connect(button, &QToolButton::clicked, this, [this, delta] { Step(delta); });
    column->addWidget(button);
    return button;
  };
  up_ = make(Qt::UpArrow, "btnUp", 1);
  down_ = make(Qt::DownArrow, "btnDown", -1);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  NameButtons();
}

// The upper bound is never below min_, which keeps std::clamp valid: with min 5 and max 3 any
// position becomes 5; with 0 to 100, 105 becomes 100.
void TUpDown::SetPosition(int position) { position_ = std::clamp(position, min_, std::max(min_, max_)); }

void TUpDown::SetAssociate(QLineEdit* field) {
  // The previous field stops stepping once it is detached.
  if (associate_) associate_->removeEventFilter(this);
  associate_ = field;
  if (associate_) associate_->installEventFilter(this);
}

void TUpDown::Step(int delta) {
  int from = position_;
  if (associate_) {
    bool ok = false;
    // " 7 " reads as 7, so Up gives 8; "abc" fails and position_ is used instead. "100" with Up
    // gives 101, clamped back to 100.
    const int typed = associate_->text().trimmed().toInt(&ok);
    if (ok) from = typed;
  }
  SetPosition(from + delta);
  if (associate_) associate_->setText(QString::number(position_));
  emit stepped(position_);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
  // A disabled up-down lets Up and Down through to the field.
  if (watched == associate_ && event->type() == QEvent::KeyPress && isEnabled()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool TUpDown::event(QEvent* event) {
  // The form sets the accessible name after construction; name the arrows
  // before they are first shown.
  if (event->type() == QEvent::Polish || event->type() == QEvent::Show)
    NameButtons();
  return QWidget::event(event);
}

void TUpDown::NameButtons() {
  const QString name = accessibleName().isEmpty() ? QStringLiteral("Счетчик") : accessibleName();
  up_->setAccessibleName(name + QStringLiteral(" больше"));
  down_->setAccessibleName(name + QStringLiteral(" меньше"));
}
