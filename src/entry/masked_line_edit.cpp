#include "entry/masked_line_edit.h"

#include <QKeyEvent>


TMaskedLineEdit::TMaskedLineEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &TMaskedLineEdit::OnTextChanged);
  connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
    if (!restoring_ && text() == lastGoodText_) lastGoodCaret_ = now;
  });
}

int TMaskedLineEdit::Caret() const {
  return hasSelectedText() ? selectionStart() : cursorPosition();
}

QString TMaskedLineEdit::Candidate(QChar ch) const {
  QString candidate = text();
  candidate.insert(Caret(), ch);
  return candidate;
}

void TMaskedLineEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool isChar = typed.size() == 1 && !shortcut &&
                      (typed[0] == QLatin1Char('\b') || typed[0].isPrint());
  if (!isChar) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const std::optional<QChar> accepted =
      typed[0] == QChar(kForbidden) ? std::nullopt : FilterChar(typed[0]);
  if (!accepted) {
    event->accept();  // dropped silently
    return;
  }
  if (*accepted == typed[0]) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(*accepted),
                     event->isAutoRepeat(), event->count());
  QLineEdit::keyPressEvent(&replaced);
  event->setAccepted(replaced.isAccepted());
}

void TMaskedLineEdit::ReplaceRestoring(const QString& newText, int caret) {
  const bool was = restoring_;
  restoring_ = true;
  setText(newText);
  setCursorPosition(caret);
  restoring_ = was;
}

void TMaskedLineEdit::ReplaceSilently(const QString& newText) {
  const int caret = cursorPosition();
  const bool was = silent_;
  silent_ = true;
  setText(newText);
  setCursorPosition(caret);
  silent_ = was;
}

void TMaskedLineEdit::Restore() { ReplaceRestoring(lastGoodText_, lastGoodCaret_); }

void TMaskedLineEdit::OnTextChanged() {
  if (silent_) return;
  if (!restoring_) {
    // The text before this change: a change that empties the field through a
    // replacement still counts as an edit of the document.
    const QString before = lastGoodText_;
    if (text().contains(QChar(kForbidden)) || !AcceptText()) Restore();
    if (text() != before) emit edited();
  }
  if (text() != lastGoodText_) emit changed();
  lastGoodText_ = text();
  lastGoodCaret_ = cursorPosition();
}
