#pragma once
// What makes a screen usable from the keyboard alone, kept in one place so
// that every frame and dialog gets the same treatment:
//
// - FocusFirstField: where the focus goes when a section or sub-section is
//   shown (its first field, not the buttons that switch sub-sections).
// - TakeReadOnlyOffTabChain: fields that only show a value (a picked name, a
//   computed sum) stay readable by a click but Tab passes them by.
// - AssignAltLetters: every caption that names a field (a label with a buddy,
//   a check box, a radio button) and every push button gets an Alt letter
//   unique within its window. The words stay as they are: only an "&" goes in
//   front of the chosen letter, preferring the first letters of the words. A
//   letter already marked in a caption, or one of the window's menu bar, is
//   never given to another caption.

#include <QChar>
#include <QDate>
#include <QSet>

class QDateEdit;
class TPrompter;
class QWidget;

// Focuses the first enabled, shown widget inside area that Tab reaches, the
// program's image buttons skipped; true when there was one.
bool FocusFirstField(QWidget* area);

// Read-only line edits and spin boxes under root take the focus by a click
// only.
void TakeReadOnlyOffTabChain(QWidget* root);

// Scroll areas under root that hold a screen's fields never take the focus
// themselves: Tab goes straight to the fields inside (the area scrolls to
// the one focused), and a screen shown does not open with the focus on the
// blank area around its fields.
void TakeScrollAreasOffTabChain(QWidget* root);

// When a dialog closes, the focus goes back to the control that had it when
// the dialog opened (the button, list or field that opened it), and that
// control's window is made active again: the window manager may hand the
// focus to any window, or, with none running, to no window at all, and a
// person at the keyboard then types into nothing. Code that runs after the
// dialog returned may still move the focus on (e.g. to a new row). A window
// that stays open beside its owner (the list of faults) makes the owner
// active again when it closes, with the focus the owner has by then.
// Installed once for the whole program; calling it again does nothing.
void ReturnFocusAfterDialogs();

// Gives Alt letters to the captions and buttons of window (see above).
// Captions given a letter before are given one again, so this runs again
// whenever part of the window is replaced.
void AssignAltLetters(QWidget* window);

// The Alt letter of a caption ("Со&хранить" → 'Х'), upper case; a null QChar
// when it has none.
QChar AltLetter(const QString& caption);

// A date control that takes a date typed from paper: "03051975" shows
// 03.05.1975 (the dots are stepped over; typed dots are taken too), typing
// starts at the day from whichever side the control is entered, F4 or
// Alt+Down opens its calendar, and a date typed outside the control's range
// or a day its month has not ("31.02.2002") is not mended or dropped in
// silence: when the user leaves the control (or presses Enter) a message
// tells what is wrong and the control goes back to the date it had, the
// focus in it. A date left half typed goes back too. While the control has
// the focus its range is opened up so that such a date can be typed whole.
// A control showing its lowest date as a word for "no date" keeps the word
// until a digit is typed over it. The messages go to prompter (not owned; it
// outlives the control).
void MakeDateTypeable(QDateEdit* edit, TPrompter& prompter);
// For a control showing its lowest date as a word: the first date that may
// be typed (without it, the day after the word's).
void SetEarliestTypedDate(QDateEdit* edit, QDate earliest);
// Every date control under root.
void MakeDatesTypeable(QWidget* root, TPrompter& prompter);
// "Дата должна быть в пределах от 01.01.1900 до 13.12.2026".
QString DateRangeMessage(const QDateEdit* edit);
// "Даты 31.02.2002 не существует: в феврале 2002 года 28 дней".
QString ImpossibleDayMessage(int day, int month, int year);
