/*
 * Converts values between the model and Qt widgets: Windows-1251 strings to and from QString,
 * Money to and from comma-decimal text, day numbers to and from QDate, and the white or
 * window-coloured look of fields. Code lists get find-as-you-type from an event filter,
 * TEnterChooses, which keeps the typed text and passes it to FilterCodeList. FilterCodeList tests
 * rows with RowMatches, hides the rows that do not match and selects one row. ShownValues reads
 * back what the input controls display.
 */
#include "entry/widget_values.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTreeWidget>
#include <QWidget>

#include "base/cp1251.h"
#include "base/date_time.h"
#include "entry/masked_line_edit.h"

QString FromCp1251(const std::string& text) {
  return QString::fromStdString(cp1251::ToUtf8(text));
}

std::string ToCp1251(const QString& text) {
  return cp1251::FromUtf8(text.toStdString());
}

QString MoneyText(Money value) {
  // Every dot in the stored text becomes a comma, so a value stored as 12.50 is shown as 12,50.
  return QString::fromStdString(value.ToStoredText()).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString ReadingMoneyText(Money value) {
  return QString::fromLatin1(value.ToReadingText());
}

Money MoneyOfText(const QString& text) {
  // Surrounding spaces are trimmed first, so " 5,00 " reads the same as "5,00". The comma is
  // passed as the decimal separator, and a failed parse gives a default Money.
  return Money::Parse(text.trimmed().toStdString(), ',').value_or(Money());
}

QDate ToQDate(double day) {
  int y = 0, m = 0, d = 0;
  dates::DecodeDate(day, y, m, d);
  // If the decoded parts do not form a real day, QDate gives an invalid date.
  return QDate(y, m, d);
}

double FromQDate(const QDate& date) {
  return dates::EncodeDate(date.year(), date.month(), date.day());
}

void SetWhite(QWidget* field, bool white) {
  QPalette p = field->palette();
  // Only the Base role changes. The grey case takes the field's own Window colour, so a disabled
  // field blends into its background.
  p.setColor(QPalette::Base, white ? QColor(Qt::white) : field->palette().color(QPalette::Window));
  field->setPalette(p);
}

void SetInputEnabled(QWidget* field, bool enabled) {
  field->setEnabled(enabled);
  SetWhite(field, enabled);
}

namespace {

// Enter on a list row chooses it; typing finds a row (see FindTyped).
class TEnterChooses : public QObject {
 public:
  // The filter is parented to the list, so Qt deletes it along with the list. choose may be empty,
  // as FindAsTyped passes it.
  TEnterChooses(QTreeWidget* list, std::function<void()> choose)
      : QObject(list), list_(list), choose_(std::move(choose)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Enter is consumed only when there is a choose callback. Otherwise the key goes on to the
      // list's own handling.
      if (choose_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        choose_();
        return true;
      }
      // Keypad and Shift are masked out, so capital letters and keypad digits still count as
      // typing. Ctrl and Alt combinations go through to the list.
      const Qt::KeyboardModifiers mods =
          key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
      if (mods == Qt::NoModifier) {
        if (key->key() == Qt::Key_Backspace) {
          // Backspace refilters with widening set, so the row the user is on stays chosen if it is
          // still shown. Backspace on an empty text is swallowed anyway.
          if (!typed_.isEmpty()) ShowTyped(typed_.chopped(1), true);
          return true;
        }
        const QString text = key->text();
        if (text.size() == 1 && (text[0].isLetterOrNumber() || text[0] == QLatin1Char(' '))) {
          ShowTyped(typed_ + text);  // a character that finds nothing is dropped
          return true;
        }
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void ShowTyped(const QString& typed, bool widening = false) {
    // The text is accepted only if some row matches or the text is empty. Example: "7" matches,
    // then "9" finds no code starting "79", so typed_ stays "7".
    if (!FilterCodeList(list_, typed, widening) && !typed.isEmpty()) return;
    typed_ = typed;
  }

  QTreeWidget* list_;
  std::function<void()> choose_;
  QString typed_;
};

// Column 0 holds the code and column 1 the name. For example, "77" matches code "770" but not
// "177". "7a" is not all digits, so it is searched in the names.
bool RowMatches(const QTreeWidgetItem* row, const QString& typed) {
  if (typed.isEmpty()) return true;
  bool digits = true;
  for (QChar c : typed) digits = digits && c.isDigit();
  // Digits are the start of a code, anything else a part of the name.
  if (digits) return row->text(0).startsWith(typed);
  return row->text(1).contains(typed, Qt::CaseInsensitive);
}

}  // namespace

void FindAsTyped(QTreeWidget* list) {
  list->installEventFilter(new TEnterChooses(list, nullptr));
}

// The first pass only looks for a match, so a text that matches nothing leaves every row's
// visibility untouched.
bool FilterCodeList(QTreeWidget* list, const QString& typed, bool keepCurrent) {
  QTreeWidgetItem* first = nullptr;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = list->topLevelItem(i);
    if (!first && RowMatches(row, typed)) first = row;
  }
  if (!first) return false;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = list->topLevelItem(i);
    row->setHidden(!RowMatches(row, typed));
  }
  QTreeWidgetItem* keep = list->currentItem();
  // The current row is kept only when keepCurrent is set and that row is still visible. Otherwise
  // the first matching row is chosen.
  QTreeWidgetItem* chosen = keepCurrent && keep && !keep->isHidden() ? keep : first;
  list->setCurrentItem(chosen);
  // The selection is cleared first so that only the chosen row is selected, matching the current
  // item.
  list->clearSelection();
  chosen->setSelected(true);
  list->scrollToItem(chosen);
  return true;
}

void SetUpCodeList(QDialog* dialog, QTreeWidget* list, const std::function<void()>& choose) {
  list->setAccessibleName(dialog->windowTitle());
  list->header()->setSectionsClickable(false);
  // The lambda holds its own copy of choose. Using the dialog as the context object drops the
  // connection when the dialog is destroyed.
  QObject::connect(list, &QTreeWidget::itemDoubleClicked, dialog, [choose] { choose(); });
  list->installEventFilter(new TEnterChooses(list, choose));
}

void ShowStoredText(QLineEdit* field, const QString& text) {
  if (auto* masked = qobject_cast<TMaskedLineEdit*>(field))
    masked->ShowStored(text);
  else
    field->setText(text);
}

QStringList ShownValues(const QWidget* root) {
  QStringList shown;
  // findChildren searches recursively, so controls nested in group boxes are included too.
  for (const QWidget* w : root->findChildren<QWidget*>()) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
      shown << edit->text();
    else if (const auto* date = qobject_cast<const QDateTimeEdit*>(w))
      shown << date->dateTime().toString(Qt::ISODate);
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w);
             button && button->isCheckable())
      shown << (button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    else if (const auto* label = qobject_cast<const QLabel*>(w))
      shown << label->text();
  }
  return shown;
}
