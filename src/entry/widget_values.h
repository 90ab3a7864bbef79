#pragma once
// Values between the model and the widgets: texts (the model holds
// Windows-1251 bytes), sums (decimal comma), dates (day numbers), and the
// grey look of a field that takes no input.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "base/money.h"

class QLineEdit;
class QDialog;
class QTreeWidget;
class QWidget;

QString FromCp1251(const std::string& text);
std::string ToCp1251(const QString& text);

// A sum as the edit controls show it: the stored text with a decimal comma.
QString MoneyText(Money value);
// A sum only to be read (computed panels, totals, lists): "93 071,10".
// Never parse it back into the model: it is rounded to kopecks.
QString ReadingMoneyText(Money value);
// What a sum field holds; an empty or unreadable text is 0.
Money MoneyOfText(const QString& text);

// The day of a day number (the time of day is dropped), and back.
QDate ToQDate(double day);
double FromQDate(const QDate& date);

// Puts a stored value into a field: the project's edit controls show it
// whole even where their rules would refuse it typed (masked_line_edit.h).
void ShowStoredText(QLineEdit* field, const QString& text);
// What the input controls under root show (texts, ticks, dates), in a fixed
// order. Two equal results mean the user changed nothing in between: a
// record loaded into the controls and not changed is not written back.
QStringList ShownValues(const QWidget* root);

// Paints an input field white (takes input) or in the window colour (does
// not), as the rest of the program does.
void SetWhite(QWidget* field, bool white);
// Enables or disables a field and paints it to match.
void SetInputEnabled(QWidget* field, bool enabled);

// Makes list, designed in dialog's form, the list of a picker of codes:
// named for a screen reader by the dialog's caption, its header not
// clickable; a double click or Enter on a row calls choose. Not Qt's
// "activated": some desktop styles fire it on a single click, which would
// close the picker before the user looked.
void SetUpCodeList(QDialog* dialog, QTreeWidget* list, const std::function<void()>& choose);

// A code list narrowed to what the user typed: digits to the codes that start
// with them ("7" the 7x, "77" 77), anything else to the names that contain it,
// letter case aside; the first row left is selected. An empty text shows every
// row. false, and the list as it was, when no row matches. keepCurrent: the
// row the user is on stays chosen while it still shows (when the list widens
// again). The lists of SetUpCodeList do this as the user types; Backspace takes
// a character back.
bool FilterCodeList(QTreeWidget* list, const QString& typed, bool keepCurrent = false);
// The same for a code list made otherwise.
void FindAsTyped(QTreeWidget* list);
