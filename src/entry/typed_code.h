#pragma once
// A code field that takes a code typed from paper as well as the choice of
// its picker. People who copy a declaration from a certificate know the
// codes ("2000", "77", "21"); opening a list of a hundred names to find one
// they can type is the slow way, and impossible without a mouse or a screen.
//
// When the user leaves the field or presses Enter, a code other than the one
// held is looked up: a known code is taken exactly as the picker's choice of
// it would be (its name shown, the same follow-ups, the document changed); an
// empty field shows the held code again. A code there is no such entry for
// is never taken in silence: the field shows the held code again, the
// message says what was typed and where to find the codes, and the focus goes
// back to the field. F4 and Alt+Down open the picker, as its button does.

#include <QString>
#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;
class TPrompter;

struct TCodeTyping {
  // The code the owner holds now, as the field shows it ("" for none).
  std::function<QString()> Held;
  // Takes a typed code as the picker's choice of it; false when there is no
  // such code (the owner then changes nothing).
  std::function<bool(const QString&)> Take;
  // The message for a typed code there is no entry for.
  std::function<QString(const QString&)> Unknown;
};

// Makes field (a plain line edit, digits only, white) take typed codes;
// pick is the button that opens the picker.
void MakeCodeTypeable(QLineEdit* field, QAbstractButton* pick, TPrompter& prompter,
                      TCodeTyping typing);

// F4 and Alt+Down in field click pick while it is enabled, as in the fields
// above: for a field whose codes need not be in the picker's list (any
// number typed is taken as it is), the keys are all it shares with them.
void OpenPickerByKey(QWidget* field, QAbstractButton* pick);

// Takes what the code fields under root show, as leaving them would: a
// shortcut ("Да" by its Alt letter, the next section) does not move the
// focus out of the field first. false when one refused an unknown code (its
// message was shown, or is on its way): a dialog then stays open.
bool TakeTypedCodes(QWidget* root);

// "Кода 99 нет в справочнике регионов. Выберите код из справочника кнопкой
// «...» или клавишей F4." — what a refused code says; what names the
// reference ("регионов").
QString UnknownCodeMessage(const QString& typed, const QString& what);
