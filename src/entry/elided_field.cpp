/*
 * A read-only line edit for a long name. Unfocused, it paints the name cut on the right to fit its
 * text area; focused, it leaves painting to QLineEdit and shows the whole text. The tooltip and
 * accessible description always hold the full name.
 */
#include "entry/elided_field.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// QLineEdit keeps this many pixels free on each side of its text.
constexpr int kSideMargin = 2;

}  // namespace

TElidedField::TElidedField(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
}

void TElidedField::SetName(const QString& name) {
  setText(name);
  setCursorPosition(0);  // with the focus, the name shows from its start
  setToolTip(name);
  setAccessibleDescription(name);
}

QRect TElidedField::TextRect() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  // The area QLineEdit draws text in: the style's contents rect, less the text margins and 2
  // pixels each side.
  return contents.marginsRemoved(textMargins()).adjusted(kSideMargin, 0, -kSideMargin, 0);
}

QString TElidedField::ShownText() const {
  if (hasFocus()) return text();
  return fontMetrics().elidedText(text(), Qt::ElideRight, TextRect().width());
}

void TElidedField::paintEvent(QPaintEvent* event) {
  const QString shown = ShownText();
  // Text that fits, and any focused field, is painted by QLineEdit itself.
  if (shown == text()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  painter.drawText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}
