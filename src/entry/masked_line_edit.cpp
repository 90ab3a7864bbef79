#include "entry/masked_line_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolTip>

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
  const bool shortcut =
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool isChar =
      typed.size() == 1 && !shortcut && (typed[0] == QLatin1Char('\b') || typed[0].isPrint());
  if (!isChar) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Typing over a selection of a stored text the rules would refuse takes
  // the selection out first, so the text can be replaced however long.
  if (holdsStored_ && hasSelectedText() && typed[0] != QLatin1Char('\b')) del();
  // A character typed over a selection replaces it, as in any line edit, so
  // it is judged against the text without the selection: a full 12-digit
  // ИНН selected by Tab takes a new first digit and starts anew.
  const QString whole = text();
  const int selectionFrom = selectionStart();
  const int selectionLength = static_cast<int>(selectedText().size());
  const bool overSelection = hasSelectedText() && typed[0] != QLatin1Char('\b');
  if (overSelection) {
    ReplaceSilently(whole.left(selectionFrom) + whole.mid(selectionFrom + selectionLength));
    setCursorPosition(selectionFrom);
  }
  const QString before = text();
  const std::optional<QChar> accepted =
      typed[0] == QChar(kForbidden) ? std::nullopt : FilterChar(typed[0]);
  if (!accepted) {
    event->accept();
    // A blank the control has just typed itself answered the key.
    const bool untouched = text() == before;
    if (untouched && overSelection) {
      // Refused: the text and its selection stay as they were.
      ReplaceSilently(whole);
      setSelection(selectionFrom, selectionLength);
    }
    if (untouched)
      Notify(typed[0] == QChar(kForbidden) ? TMaskedLineEdit::KeyNotice(typed[0])
                                           : KeyNotice(typed[0]));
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

namespace {
// Whether after is before with one stretch of characters taken out.
bool IsDeletion(const QString& before, const QString& after) {
  if (after.size() >= before.size()) return false;
  qsizetype common = 0;
  while (common < after.size() && after[common] == before[common]) ++common;
  return QStringView(after).mid(common) == QStringView(before).right(after.size() - common);
}
}  // namespace

QString TMaskedLineEdit::KeyNotice(QChar ch) const {
  return QStringLiteral("Знак «%1» здесь не вводится").arg(ch);
}

QString TMaskedLineEdit::TextNotice() const {
  return QStringLiteral("Такой текст здесь не вводится");
}

bool TMaskedLineEdit::FitToLength(const QString& before) {
  const int limit = MaxLength();
  const QString refused = text();
  if (limit <= 0 || refused.size() <= limit || refused.contains(QChar(kForbidden))) return false;
  // The part inserted: what lies between the text's unchanged head and tail.
  qsizetype head = 0;
  while (head < before.size() && head < refused.size() && before[head] == refused[head]) ++head;
  qsizetype tail = 0;
  while (tail < before.size() - head && tail < refused.size() - head &&
         before[before.size() - 1 - tail] == refused[refused.size() - 1 - tail])
    ++tail;
  const qsizetype kept = refused.size() - (refused.size() - head - tail);
  if (kept > limit) return false;
  const QString fitted = refused.left(head) + refused.mid(head, limit - kept) + refused.right(tail);
  ReplaceSilently(fitted);
  if (AcceptText()) {
    setCursorPosition(static_cast<int>(head + limit - kept));
    return true;
  }
  ReplaceSilently(refused);
  return false;
}

void TMaskedLineEdit::Notify(const QString& notice) {
  lastNotice_ = notice;
  QApplication::beep();
  if (isVisible()) QToolTip::showText(mapToGlobal(QPoint(0, height())), notice, this);
  emit refused(notice);
}

void TMaskedLineEdit::ShowStored(const QString& stored) {
  const QString before = lastGoodText_;
  ReplaceSilently(stored);
  // The rules may normalise a text they take (letter case, blanks only).
  const bool obeys = !stored.contains(QChar(kForbidden)) && AcceptText();
  if (!obeys) ReplaceSilently(stored);
  holdsStored_ = !obeys;
  setCursorPosition(static_cast<int>(text().size()));  // as setText leaves it
  lastGoodText_ = text();
  lastGoodCaret_ = cursorPosition();
  if (text() != before) emit changed();
}

void TMaskedLineEdit::Restore() {
  ReplaceRestoring(lastGoodText_, lastGoodCaret_);
}

void TMaskedLineEdit::OnTextChanged() {
  if (silent_) return;
  if (!restoring_) {
    // The text before this change: a change that empties the field through a
    // replacement still counts as an edit of the document.
    const QString before = lastGoodText_;
    if (text().contains(QChar(kForbidden)) || !AcceptText()) {
      // A stored text the rules would refuse may still be shortened.
      if (holdsStored_ && !text().contains(QChar(kForbidden)) && IsDeletion(before, text())) {
      } else if (FitToLength(before)) {
        holdsStored_ = false;
        Notify(QStringLiteral("Вставлены первые знаки: поле вмещает не более %1").arg(MaxLength()));
      } else {
        Restore();
        Notify(TextNotice());
      }
    } else {
      holdsStored_ = false;
    }
    if (text() != before) emit edited();
  }
  if (text() != lastGoodText_) emit changed();
  lastGoodText_ = text();
  lastGoodCaret_ = cursorPosition();
}
