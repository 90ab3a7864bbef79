#include "entry/keyboard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "entry/flash_button.h"
#include "entry/prompter.h"

namespace {

// Where an automatically marked caption keeps its text without the marker.
const char* const kPlainCaption = "fisnarPlainCaption";

bool TakesTab(const QWidget* w, const QWidget* area) {
  return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() &&
         w->isVisibleTo(area) && !qobject_cast<const TFlashButton*>(w);
}

// The caption of a widget that can carry an Alt letter, and how to set it.
struct TCaptioned {
  QWidget* Widget;
  QString Text;
};

QString CaptionOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
  return {};
}

void SetCaptionOf(QWidget* w, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(w))
    label->setText(text);
  else if (auto* button = qobject_cast<QAbstractButton*>(w))
    button->setText(text);
  else if (auto* group = qobject_cast<QGroupBox*>(w))
    group->setTitle(text);
}

// Captions that a person reaches a field by: labels naming a field, check
// boxes, radio buttons, push buttons with a text and checkable group boxes.
bool WantsAltLetter(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w))
    return label->buddy() && label->textFormat() != Qt::RichText && !label->text().isEmpty();
  if (qobject_cast<TFlashButton*>(w)) return false;
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return !button->text().isEmpty();
  if (auto* group = qobject_cast<QGroupBox*>(w)) return group->isCheckable();
  return false;
}

bool Usable(QChar c) {
  return c.isLetterOrNumber();
}

// Candidates for a caption's letter: the first letters of its words, then
// every other letter, in reading order.
std::vector<qsizetype> Candidates(const QString& text) {
  std::vector<qsizetype> first, rest;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!Usable(text[i])) continue;
    const bool starts = i == 0 || !text[i - 1].isLetterOrNumber();
    (starts ? first : rest).push_back(i);
  }
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

}  // namespace

bool FocusFirstField(QWidget* area) {
  if (!area) return false;
  for (QWidget* w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
    if (area->isAncestorOf(w) && TakesTab(w, area)) {
      w->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return false;
}

void TakeReadOnlyOffTabChain(QWidget* root) {
  for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
    // A spin box's own editor follows its box.
    if (edit->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
      edit->setFocusPolicy(Qt::ClickFocus);
  }
  for (QAbstractSpinBox* box : root->findChildren<QAbstractSpinBox*>())
    if (box->isReadOnly()) box->setFocusPolicy(Qt::ClickFocus);
}

QChar AltLetter(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return caption[i + 1].toUpper();
  }
  return {};
}

void AssignAltLetters(QWidget* window) {
  if (!window) return;
  QSet<QChar> taken;
  if (auto* main = qobject_cast<QMainWindow*>(window); main && main->menuWidget()) {
    if (auto* bar = qobject_cast<QMenuBar*>(main->menuWidget()))
      for (const QAction* a : bar->actions()) taken.insert(AltLetter(a->text()));
  }
  std::vector<TCaptioned> open;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!WantsAltLetter(w)) continue;
    const QVariant plain = w->property(kPlainCaption);
    if (plain.isValid()) {
      open.push_back({w, plain.toString()});
      continue;
    }
    const QString text = CaptionOf(w);
    const QChar own = AltLetter(text);
    if (!own.isNull())
      taken.insert(own);
    else
      open.push_back({w, text});
  }
  for (const TCaptioned& c : open) {
    const QString text = c.Text;
    QString marked = text;
    for (qsizetype i : Candidates(text)) {
      const QChar letter = text[i].toUpper();
      if (taken.contains(letter)) continue;
      taken.insert(letter);
      marked = text.left(i) + QLatin1Char('&') + text.mid(i);
      break;
    }
    c.Widget->setProperty(kPlainCaption, text);
    if (CaptionOf(c.Widget) != marked) SetCaptionOf(c.Widget, marked);
  }
}

namespace {

// The helper of MakeDateTypeable, a child of its date control.
class TTypedDate : public QObject {
 public:
  explicit TTypedDate(QDateEdit* edit) : QObject(edit), edit_(edit) {
    setObjectName(Name());
    edit->installEventFilter(this);
    edit->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    connect(edit, &QAbstractSpinBox::editingFinished, this, &TTypedDate::Finished);
  }

  static QString Name() { return QStringLiteral("fisnarTypedDate"); }
  static TTypedDate* Of(const QDateEdit* edit) {
    return static_cast<TTypedDate*>(edit->findChild<QObject*>(Name(), Qt::FindDirectChildrenOnly));
  }

  QDate Min() const { return open_ ? min_ : edit_->minimumDate(); }
  QDate Max() const { return open_ ? max_ : edit_->maximumDate(); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
        Open();
        break;
      case QEvent::FocusOut:
        // A calendar or a message of our own takes the focus for a while.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            !QApplication::activePopupWidget())
          Finished();
        break;
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool f4 = key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier;
        const bool altDown = key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier);
        if ((f4 || altDown) && edit_->calendarPopup() && !edit_->isReadOnly()) {
          OpenCalendar();
          return true;
        }
        // Enter ended the typing; the next key starts it again.
        if (edit_->hasFocus()) Open();
        if (open_ && ShowsWord() && !key->text().isEmpty() && key->text()[0].isDigit()) LeaveWord();
        break;
      }
      default:
        break;
    }
    return false;
  }

 private:
  // Lets any date be typed; the real range waits in min_ and max_.
  void Open() {
    if (open_) return;
    min_ = edit_->minimumDate();
    max_ = edit_->maximumDate();
    last_ = edit_->date();
    open_ = true;
    const QSignalBlocker quiet(edit_);
    // A control showing its lowest date as a word ("не указана") keeps that
    // lowest date, or it would show a date nobody means while it is typed.
    const bool word = !edit_->specialValueText().isEmpty() && last_ == min_;
    edit_->setDateRange(word ? min_ : QDate(1000, 1, 1), QDate(9999, 12, 31));
  }

  bool ShowsWord() const {
    return !edit_->specialValueText().isEmpty() && edit_->date() == edit_->minimumDate();
  }

  // A digit typed over the word starts a date: the control shows a real one
  // (today's, or the latest allowed) with its day ready to be typed over.
  void LeaveWord() {
    const QSignalBlocker quiet(edit_);
    edit_->setMinimumDate(QDate(1000, 1, 1));
    edit_->setDate(std::min(QDate::currentDate(), max_));
    edit_->setSelectedSection(QDateTimeEdit::DaySection);
  }

  void Finished() {
    if (!open_) return;
    const QDate typed = edit_->date();
    open_ = false;
    if (typed >= min_ && typed <= max_) {
      const QSignalBlocker quiet(edit_);
      edit_->setDateRange(min_, max_);
      last_ = typed;
      return;
    }
    {
      const QSignalBlocker quiet(edit_);
      edit_->setDateRange(min_, max_);
    }
    edit_->setDate(last_ >= min_ && last_ <= max_ ? last_ : min_);
    const QString message = DateRangeMessage(edit_);
    QPointer<QDateEdit> edit = edit_;
    // Not from inside the focus change that ended the typing.
    QTimer::singleShot(0, edit_, [edit, message] {
      if (!edit) return;
      Prompter().ShowError(edit, message);
      edit->setFocus(Qt::OtherFocusReason);
      edit->setSelectedSection(QDateTimeEdit::DaySection);
    });
  }

  void OpenCalendar() {
    // The control opens its calendar on a press on its arrow.
    QStyleOptionComboBox option;
    option.initFrom(edit_);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = edit_->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxArrow, edit_);
    const QPointF at = arrow.isValid() ? QPointF(arrow.center())
                                       : QPointF(edit_->width() - 4, edit_->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, edit_->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit_, &press);
  }

  QDateEdit* edit_;
  bool open_ = false;
  QDate min_, max_, last_;
};

}  // namespace

namespace {

// The application-wide watcher of ReturnFocusAfterDialogs.
class TDialogFocusReturn : public QObject {
 public:
  explicit TDialogFocusReturn(QObject* owner) : QObject(owner) {
    setObjectName(Name());
    qApp->installEventFilter(this);
  }
  static QString Name() { return QStringLiteral("fisnarDialogFocusReturn"); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous()) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow()) return false;
    if (type == QEvent::Show)
      Opened(dialog);
    else
      Closed(dialog);
    return false;
  }

 private:
  void Opened(QDialog* dialog) {
    // The control that has the focus in the dialog's owner, even when that
    // window is not active (no window manager gave it the focus, or the
    // activation is still on its way).
    QWidget* opener = dialog->parentWidget() ? dialog->parentWidget()->window()->focusWidget()
                                             : QApplication::focusWidget();
    if (opener && (opener == dialog || dialog->isAncestorOf(opener))) opener = nullptr;
    if (!openers_.contains(dialog))
      connect(dialog, &QObject::destroyed, this, [this, dialog] { openers_.remove(dialog); });
    openers_.insert(dialog, QPointer<QWidget>(opener));
  }

  void Closed(QDialog* dialog) {
    const QPointer<QWidget> opener = openers_.take(dialog);
    QWidget* window = nullptr;
    if (opener && opener->isVisible()) {
      window = opener->window();
    } else if (dialog->parentWidget() && dialog->parentWidget()->isVisible()) {
      window = dialog->parentWidget()->window();
    }
    if (!window || !window->isVisible()) return;
    // The window keeps the control as the one to focus when it is active
    // again; code after the dialog may still choose another.
    if (opener && opener->window() == window && opener->isEnabled() &&
        opener->focusPolicy() != Qt::NoFocus)
      opener->setFocus(Qt::OtherFocusReason);
    // While the dialog is still the modal window the owner cannot be made
    // active: once it is gone.
    QTimer::singleShot(0, window, [window] {
      const QWidget* modal = QApplication::activeModalWidget();
      if (window->isVisible() && QApplication::activeWindow() != window &&
          (!modal || modal == window))
        window->activateWindow();
    });
  }

  QHash<QDialog*, QPointer<QWidget>> openers_;
};

}  // namespace

void ReturnFocusAfterDialogs() {
  if (!qApp || qApp->findChild<QObject*>(TDialogFocusReturn::Name(), Qt::FindDirectChildrenOnly))
    return;
  new TDialogFocusReturn(qApp);
}

void MakeDateTypeable(QDateEdit* edit) {
  if (!TTypedDate::Of(edit)) new TTypedDate(edit);
}

void MakeDatesTypeable(QWidget* root) {
  for (QDateEdit* edit : root->findChildren<QDateEdit*>()) MakeDateTypeable(edit);
}

QString DateRangeMessage(const QDateEdit* edit) {
  QDate min = edit->minimumDate(), max = edit->maximumDate();
  if (const TTypedDate* typed = TTypedDate::Of(edit)) {
    min = typed->Min();
    max = typed->Max();
  }
  const QString format = QStringLiteral("dd.MM.yyyy");
  return QStringLiteral("Дата должна быть в пределах от %1 до %2")
      .arg(min.toString(format), max.toString(format));
}
