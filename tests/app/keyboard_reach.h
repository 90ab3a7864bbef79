#pragma once
// What a person at the keyboard, or a screen reader, meets in a window or a
// dialog: the controls that take input and whether Tab reaches them, the
// names read out, and the Alt letters of captions and buttons. Shared by the
// tests of the main window's pages and of the dialogs it opens.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "entry/flash_button.h"
#include "entry/keyboard.h"

namespace test_support {

inline bool TakesInput(QWidget* w) {
  if (!w->isEnabled() || !w->isVisible()) return false;
  if (auto* edit = qobject_cast<QLineEdit*>(w))
    return !edit->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()) &&
           !qobject_cast<QComboBox*>(w->parentWidget());
  if (auto* box = qobject_cast<QAbstractSpinBox*>(w)) return !box->isReadOnly();
  if (auto* b = qobject_cast<TFlashButton*>(w)) return b->TabStop();
  if (qobject_cast<QHeaderView*>(w)) return false;  // a list's column captions
  return qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
         qobject_cast<QAbstractItemView*>(w);
}

// A radio button counts as reached when one of its group is: Tab stops at the
// chosen one, the arrows move within the group.
inline QWidget* Stop(QWidget* w) {
  if (auto* radio = qobject_cast<QRadioButton*>(w); radio && radio->autoExclusive())
    return radio->parentWidget();
  return w;
}

inline QString AccessibleName(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a ? a->text(QAccessible::Name) : QString();
}

inline QString Describe(QWidget* w) {
  return w->objectName() + QStringLiteral(" \"") + AccessibleName(w) + u'"';
}

// Tab pressed round the window of start, from the control that has the
// focus, presses times: the controls under area that take input and were
// never reached, and the read-only fields Tab stopped at.
struct TTabRound {
  QStringList Missed;
  QStringList ReadOnly;
};

inline TTabRound TabRound(QWidget* area, int presses) {
  QSet<QWidget*> reached;
  for (int i = 0; i < presses && QApplication::focusWidget(); ++i) {
    for (QWidget* at = QApplication::focusWidget(); at; at = at->parentWidget())
      reached.insert(Stop(at));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  TTabRound round;
  for (QWidget* control : area->findChildren<QWidget*>())
    if (TakesInput(control) && !reached.contains(Stop(control))) round.Missed << Describe(control);
  // A field that only shows a value (a picked name, a computed sum) is
  // passed by.
  for (QWidget* at : std::as_const(reached)) {
    const auto* edit = qobject_cast<QLineEdit*>(at);
    const auto* box = qobject_cast<QAbstractSpinBox*>(at);
    if ((edit && edit->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(at->parentWidget())) ||
        (box && box->isReadOnly()))
      round.ReadOnly << Describe(at);
  }
  return round;
}

// The names a screen reader reads under root: none with runs of blanks or
// blanks at either end, and no two controls of one kind that take input
// with the same name.
inline QStringList NameFaults(QWidget* root) {
  QHash<QPair<int, QString>, QString> seen;
  QStringList faults;
  static const QRegularExpression badBlanks(QStringLiteral("  |\\s$|^\\s"));
  for (QWidget* control : root->findChildren<QWidget*>()) {
    if (!TakesInput(control) && !qobject_cast<QLabel*>(control)) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    if (!a) continue;
    const QString name = a->text(QAccessible::Name);
    if (name.contains(badBlanks)) faults << QStringLiteral("blanks in \"") + name + u'"';
    if (!TakesInput(control) || name.isEmpty()) continue;
    const QPair<int, QString> key{int(a->role()), name};
    if (seen.contains(key))
      faults << name + QStringLiteral(" (") + seen[key] + QStringLiteral(", ") +
                    control->objectName() + u')';
    else
      seen.insert(key, control->objectName());
  }
  return faults;
}

// Every shown caption that names a field (a label with a buddy) and every
// shown button with a text carries an Alt letter, no two the same in the
// window. A caption with no letter to mark ("..." beside a code field) is
// reached through the caption of its field.
inline QStringList AltLetterFaults(QWidget* window) {
  QHash<QChar, QString> taken;
  QStringList faults;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || qobject_cast<TFlashButton*>(w)) continue;
    QString caption;
    if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
      caption = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
      caption = button->text();
    if (!caption.contains(QRegularExpression(QStringLiteral("\\w")))) continue;
    const QChar letter = AltLetter(caption);
    if (letter.isNull())
      faults << QStringLiteral("no Alt letter: \"") + caption + u'"';
    else if (taken.contains(letter))
      faults << QStringLiteral("Alt+%1 twice: \"%2\", \"%3\"").arg(letter, taken[letter], caption);
    else
      taken.insert(letter, caption);
  }
  return faults;
}

}  // namespace test_support
