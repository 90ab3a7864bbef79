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
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <functional>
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

void TakeScrollAreasOffTabChain(QWidget* root) {
  for (QScrollArea* area : root->findChildren<QScrollArea*>()) area->setFocusPolicy(Qt::NoFocus);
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
  // Each caption takes the first free letter it prefers. One left without a
  // letter then takes one from a caption that can move on to another of its
  // own (and that one from a third, and so on), so that captions much alike
  // ("Янв.-Фев.:", "Янв.-Март:" … "Янв.-Ноя.:") still get a letter each.
  std::vector<qsizetype> chosen(open.size(), -1);  // position in the caption
  QHash<QChar, size_t> owner;
  const auto letterAt = [&](size_t k, qsizetype i) { return open[k].Text[i].toUpper(); };
  for (size_t k = 0; k < open.size(); ++k) {
    for (qsizetype i : Candidates(open[k].Text)) {
      const QChar letter = letterAt(k, i);
      if (taken.contains(letter) || owner.contains(letter)) continue;
      owner.insert(letter, k);
      chosen[k] = i;
      break;
    }
  }
  QSet<QChar> visited;
  std::function<bool(size_t)> give = [&](size_t k) {
    for (qsizetype i : Candidates(open[k].Text)) {
      const QChar letter = letterAt(k, i);
      if (taken.contains(letter) || visited.contains(letter)) continue;
      visited.insert(letter);
      const auto held = owner.constFind(letter);
      if (held != owner.constEnd() && !give(*held)) continue;
      owner.insert(letter, k);
      chosen[k] = i;
      return true;
    }
    return false;
  };
  for (size_t k = 0; k < open.size(); ++k) {
    if (chosen[k] >= 0) continue;
    visited.clear();
    give(k);
  }
  for (size_t k = 0; k < open.size(); ++k) {
    const TCaptioned& c = open[k];
    const QString& text = c.Text;
    const QString marked =
        chosen[k] < 0 ? text : text.left(chosen[k]) + QLatin1Char('&') + text.mid(chosen[k]);
    c.Widget->setProperty(kPlainCaption, text);
    if (CaptionOf(c.Widget) != marked) SetCaptionOf(c.Widget, marked);
  }
}

namespace {

// Where a date control that shows its lowest date as a word keeps the first
// date a person may type.
const char* const kEarliestTyped = "fisnarEarliestTypedDate";

const char* const kMonthsIn[] = {"январе", "феврале", "марте",    "апреле",  "мае",    "июне",
                                 "июле",   "августе", "сентябре", "октябре", "ноябре", "декабре"};

// The helper of MakeDateTypeable, a child of its date control.
//
// The control mends a day its month cannot hold while it is typed: "31" over
// June shows 30, and the month typed next keeps the 30. So the helper keeps
// the day as it was typed and settles it when the typing ends: the typed day
// goes back in when the month has it, and a day the month has not
// ("31.02.2002") is refused with its own message rather than mended.
class TTypedDate : public QObject {
 public:
  TTypedDate(QDateEdit* edit, TPrompter& prompter)
      : QObject(edit), edit_(edit), prompter_(prompter) {
    setObjectName(Name());
    edit->installEventFilter(this);
    edit->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    connect(edit, &QAbstractSpinBox::editingFinished, this, &TTypedDate::Finished);
    // A date set by the program or picked in the calendar is not typed.
    connect(edit, &QDateTimeEdit::dateChanged, this, [this] {
      if (!typing_) ForgetTyping();
    });
  }

  static QString Name() { return QStringLiteral("fisnarTypedDate"); }
  static TTypedDate* Of(const QDateEdit* edit) {
    return static_cast<TTypedDate*>(edit->findChild<QObject*>(Name(), Qt::FindDirectChildrenOnly));
  }

  // The range of dates a person may type (for a control showing a word, from
  // the first real date on).
  QDate Min() const { return LowestTyped(open_ ? min_ : edit_->minimumDate()); }
  QDate Max() const { return open_ ? max_ : edit_->maximumDate(); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn: {
        Open();
        // A date is typed from its day, also when the control is entered
        // backwards (the control itself would start at the year, and a date
        // typed there fills the year with its day and month).
        auto* focus = static_cast<QFocusEvent*>(event);
        if (focus->reason() == Qt::BacktabFocusReason) {
          QFocusEvent forward(QEvent::FocusIn, Qt::TabFocusReason);
          QApplication::sendEvent(edit_, &forward);
          return true;
        }
        break;
      }
      case QEvent::FocusOut:
        // A control being destroyed gives up its focus when its own parts
        // are gone already (and no date is typed into it any more).
        if (!edit_->metaObject()->inherits(&QDateEdit::staticMetaObject)) break;
        // A calendar or a message of our own takes the focus for a while.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            !QApplication::activePopupWidget())
          Finished();
        break;
      case QEvent::KeyPress:
        return !typing_ && KeyPressed(static_cast<QKeyEvent*>(event));
      default:
        break;
    }
    return false;
  }

 private:
  bool KeyPressed(QKeyEvent* key) {
    const bool f4 = key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier;
    const bool altDown = key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier);
    if ((f4 || altDown) && edit_->calendarPopup() && !edit_->isReadOnly()) {
      ForgetTyping();
      OpenCalendar();
      return true;
    }
    // Enter ended the typing; the next key starts it again.
    if (edit_->hasFocus()) Open();
    if (!open_) return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Settled before the control takes the Enter: a refused date keeps
      // the Enter from a dialog's default button too.
      return !Finished();
    }
    const QString text = key->text();
    const QChar typed = text.size() == 1 ? text[0] : QChar();
    if (typed.isPrint() && !typed.isSpace()) {
      const QDateTimeEdit::Section before = edit_->currentSection();
      if (typed.isDigit()) {
        if (ShowsWord()) LeaveWord();
        TypedDigit(typed.digitValue());
      } else {
        continuesDay_ = false;
        // The control moves on by itself after a part that can take no
        // more digits ("30", "12"); the dot typed after it is that move,
        // not one more to the part after.
        if (movedOn_) {
          movedOn_ = false;
          return true;
        }
      }
      // Handed on from here, so that a change of the date a typed key makes
      // is told from one made by anything else.
      typing_ = true;
      QApplication::sendEvent(edit_, key);
      typing_ = false;
      movedOn_ = typed.isDigit() && edit_->currentSection() != before;
      return true;
    }
    continuesDay_ = false;
    movedOn_ = false;
    switch (key->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_Shift:
      case Qt::Key_Control:
      case Qt::Key_Alt:
      case Qt::Key_Meta:
        break;
      case Qt::Key_Backspace:
      case Qt::Key_Delete:
        if (edit_->currentSection() == QDateTimeEdit::DaySection) typedDay_ = 0;
        break;
      default:
        // Stepping with the arrows is seen as it goes.
        ForgetTyping();
        break;
    }
    return false;
  }

  // The day is known only when typed over the whole day part: a digit put
  // in among others is not followed.
  void TypedDigit(int digit) {
    if (edit_->currentSection() != QDateTimeEdit::DaySection) {
      continuesDay_ = false;
      return;
    }
    if (continuesDay_) {
      typedDay_ = typedDay_ * 10 + digit;
      continuesDay_ = false;
      return;
    }
    const auto* line = edit_->findChild<QLineEdit*>();
    const bool whole = line && line->hasSelectedText() &&
                       line->selectedText() == edit_->sectionText(QDateTimeEdit::DaySection);
    typedDay_ = whole ? digit : 0;
    continuesDay_ = whole;
  }

  void ForgetTyping() {
    typedDay_ = 0;
    continuesDay_ = false;
    movedOn_ = false;
    leftWord_ = false;
  }

  bool HasWord() const { return !edit_->specialValueText().isEmpty(); }

  QDate LowestTyped(QDate min) const {
    if (!HasWord()) return min;
    const QDate earliest = edit_->property(kEarliestTyped).toDate();
    return earliest.isValid() && earliest > min ? earliest : min.addDays(1);
  }

  // Lets any date be typed; the real range waits in min_ and max_.
  void Open() {
    if (open_) return;
    min_ = edit_->minimumDate();
    max_ = edit_->maximumDate();
    last_ = edit_->date();
    open_ = true;
    ForgetTyping();
    const QSignalBlocker quiet(edit_);
    // A control showing its lowest date as a word ("не указана") keeps that
    // lowest date, or it would show a date nobody means while it is typed.
    const bool word = HasWord() && last_ == min_;
    edit_->setDateRange(word ? min_ : QDate(1000, 1, 1), QDate(9999, 12, 31));
  }

  bool ShowsWord() const { return HasWord() && edit_->date() == edit_->minimumDate(); }

  // A digit typed over the word starts a date: the control shows a real one
  // (today's, or the latest allowed) with its day ready to be typed over.
  void LeaveWord() {
    const QSignalBlocker quiet(edit_);
    edit_->setMinimumDate(QDate(1000, 1, 1));
    edit_->setDate(std::min(QDate::currentDate(), max_));
    edit_->setSelectedSection(QDateTimeEdit::DaySection);
    leftWord_ = true;
  }

  // Ends the typing: the date typed stays when it is a real date within the
  // range; false when it was refused with a message.
  bool Finished() {
    if (!open_) return true;
    open_ = false;
    const bool complete = edit_->hasAcceptableInput();
    QDate typed = edit_->date();
    const int typedDay = typedDay_;
    const bool leftWord = leftWord_;
    ForgetTyping();
    // A date left half typed would be the one before the last digit, mixed
    // of what was typed and what was there: the control keeps its date.
    if (!complete) {
      Restore();
      return true;
    }
    if (typedDay > typed.day() && typedDay <= 31) {
      if (typedDay > typed.daysInMonth()) {
        Restore();
        Refuse(ImpossibleDayMessage(typedDay, typed.month(), typed.year()));
        return false;
      }
      typed = QDate(typed.year(), typed.month(), typedDay);
    }
    const bool keptWord = HasWord() && typed == min_ && !leftWord;
    if (keptWord || (typed >= LowestTyped(min_) && typed <= max_)) {
      last_ = typed;
      Restore();
      return true;
    }
    Restore();
    Refuse(DateRangeMessage(edit_));
    return false;
  }

  // The control goes back to the date it had.
  // The date goes in before the range closes: a date the range clamps takes
  // the range's last moment with it, and the lowest date would then no
  // longer show as its word.
  void Restore() {
    edit_->setDate(last_ >= min_ && last_ <= max_ ? last_ : min_);
    const QSignalBlocker quiet(edit_);
    edit_->setDateRange(min_, max_);
  }

  // The message, once the control is back at its date; the focus stays in
  // the control, its day ready to be typed again.
  void Refuse(const QString& message) {
    QPointer<QDateEdit> edit = edit_;
    // Not from inside the focus change that ended the typing.
    QTimer::singleShot(0, edit_, [edit, message, prompter = &prompter_] {
      if (!edit) return;
      prompter->ShowError(edit, message);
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
  TPrompter& prompter_;
  bool open_ = false;
  QDate min_, max_, last_;
  // The day as typed (0: not typed, or not followed), whether the next digit
  // continues it, and whether a digit was typed over the word.
  int typedDay_ = 0;
  bool continuesDay_ = false;
  bool leftWord_ = false;
  bool typing_ = false;   // a typed key is on its way through the control
  bool movedOn_ = false;  // the last digit made the control move on a part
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
    if (!dialog) {
      // A window of its own that stays open beside its owner (the list of
      // faults, the help): the owner may have moved its focus on meanwhile,
      // so closing it only makes the owner active again, its focus as it is.
      auto* window = qobject_cast<QWidget*>(watched);
      if (type == QEvent::Hide && window && window->isWindow() && window->parentWidget() &&
          (window->windowType() == Qt::Window || window->windowType() == Qt::Tool))
        ActivateLater(window->parentWidget()->window());
      return false;
    }
    if (!dialog->isWindow()) return false;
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
    ActivateLater(window);
  }

  // While the dialog is still the modal window the owner cannot be made
  // active: once it is gone.
  static void ActivateLater(QWidget* window) {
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

void MakeDateTypeable(QDateEdit* edit, TPrompter& prompter) {
  if (!TTypedDate::Of(edit)) new TTypedDate(edit, prompter);
}

void SetEarliestTypedDate(QDateEdit* edit, QDate earliest) {
  edit->setProperty(kEarliestTyped, earliest);
}

void MakeDatesTypeable(QWidget* root, TPrompter& prompter) {
  for (QDateEdit* edit : root->findChildren<QDateEdit*>()) MakeDateTypeable(edit, prompter);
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

QString ImpossibleDayMessage(int day, int month, int year) {
  const QDate first(year, month, 1);
  return QStringLiteral("Даты %1.%2 не существует: в %3 %4 года %5 дней")
      .arg(day, 2, 10, QLatin1Char('0'))
      .arg(first.toString(QStringLiteral("MM.yyyy")))
      .arg(QString::fromUtf8(kMonthsIn[month - 1]))
      .arg(year)
      .arg(first.daysInMonth());
}
