#pragma once
// Typing into a widget as a keyboard would, Russian letters included (the
// Qt Test helpers only type Latin-1). Special characters in the text:
//   '\b' backspace, '\r' Enter, u'←' left arrow, u'→' right arrow,
//   u'Ⓐ' select all (Ctrl+A), u'Ⓥ' paste (Ctrl+V).

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

inline void SendKey(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

inline void TypeKeys(QWidget* w, const QString& keys) {
  for (QChar ch : keys) {
    switch (ch.unicode()) {
      case '\b': SendKey(w, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")); break;
      case '\r': SendKey(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); break;
      case u'←': SendKey(w, Qt::Key_Left, Qt::NoModifier, QString()); break;
      case u'→': SendKey(w, Qt::Key_Right, Qt::NoModifier, QString()); break;
      case u'Ⓐ': SendKey(w, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01")); break;
      case u'Ⓥ': SendKey(w, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")); break;
      default: {
        const int key = ch.isLetter() ? ch.toUpper().unicode() : ch.unicode();
        SendKey(w, key, Qt::NoModifier, QString(ch));
      }
    }
  }
}

// Replaces what a field holds with text as a user would: select all, then
// type (an empty text deletes the selection).
inline void Retype(QLineEdit* field, const QString& text) {
  field->setFocus();
  TypeKeys(field, QStringLiteral("Ⓐ") + (text.isEmpty() ? QStringLiteral("\b") : text));
}
