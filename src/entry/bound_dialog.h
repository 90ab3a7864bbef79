#pragma once
// TBoundDialog: the base of a dialog that edits one record, built like the
// section frames (bound_frame.h): the layout is a Qt Designer form, each
// control is bound once to a field of the dialog's own copy of the record,
// and the record's tests are rows of a table (TRecordTest, check_table.h).
//
// HOW TO BUILD AN ENTRY DIALOG
//
// 1. Layout: src/entry/<name>.ui, top widget a QDialog named after the
//    dialog ("fmChildEduSum"), labels the buddies of their controls, the
//    project's edit controls promoted with their settings as properties,
//    "Да" named bnOk (or bnYes) and "Нет" bnCansel.
// 2. Class: derive from TBoundDialog, keep the record as a member and bind
//    each control to it in the constructor with RecordField(record_, &R::X).
//    Wire the buttons with Buttons(yes, no). Showing a record is
//    record_ = r; FillShown(); reading it is StoreShown(); return record_.
//    A control left as it was filled stores nothing: the field keeps its
//    value whole.
// 3. Checks: override Faults() with the rows of the dialog's table; a fault
//    the user fixes goes through the FocusOn map, whose control is also
//    where the check box stands (beside it, never over it). A record that cannot be
//    used at all with its faults skipped overrides Unusable(): "Да" then
//    keeps the dialog open with what it shows.
// 4. Help: F1 finds the page by the dialog's own class name
//    (help_topics.cpp), so each dialog keeps its class.

#include <QDialog>
#include <functional>
#include <map>
#include <vector>

#include "entry/check_table.h"
#include "entry/field_binding.h"

class QPushButton;
class TPrompter;

// A sum bound as the text of its field where the dialog shows it otherwise
// than a sum field does: nothing for 0, and with roubles whole in whole
// roubles. A field left as filled keeps the stored sum (kopecks and all).
TField<std::string> SumAsText(TField<Money> sum, bool roubles);

class TBoundDialog : public QDialog {
  Q_OBJECT
 public:
  // Runs the check as "Да" does: stores what the controls show, asks the
  // faults one by one (fix, skip, skip all) and returns the focus code of
  // the fault the user chose to fix, or 0.
  uint16_t CheckData();

  // "Да" and "Нет" as Buttons() wired them.
  QPushButton* OkButton() const { return yes_; }
  QPushButton* CancelButton() const { return no_; }

  // The widest a dialog opens to show its texts whole: most of the screen it
  // is on. A text longer than that scrolls in its field.
  static int MostWidth(const QWidget* dialog);

 protected:
  // prompter asks the faults (nullptr: a dialog without tests);
  // documentChanged is what an edit of a bound control calls (empty: the
  // caller tells the document when it takes the record).
  explicit TBoundDialog(QWidget* owner, TPrompter* prompter = nullptr,
                        std::function<void()> documentChanged = {});

  TBindingSet& Bind() { return bindings_; }
  // "Да" runs the check and accepts what passes; "Нет" rejects.
  void Buttons(QPushButton* yes, QPushButton* no);

  // Fills every control from the record, as shown and not edited.
  void FillShown();
  // Stores what the user changed into the record.
  void StoreShown() const { bindings_.Store(); }

  // What "Исправить" of the fault with code does: focus control, or run
  // action (open a picker). near is the control the fault points to: the
  // check box stands beside it.
  void FocusOn(uint16_t code, QWidget* control);
  void FocusOn(uint16_t code, QWidget* near, std::function<void()> action);
  void FocusError(uint16_t code);
  // The control given to FocusOn for code, or nullptr.
  QWidget* FaultControl(uint16_t code) const;

  // The faults of the record as stored now, in the order they are asked.
  virtual std::vector<TCheckFault> Faults() const { return {}; }
  // Where the focus goes when the record cannot be kept even with its faults
  // skipped; nullptr: it can.
  virtual QWidget* Unusable() const { return nullptr; }

  TPrompter* DialogPrompter() const { return prompter_; }

  // Opens wide enough for the longest text a field holds (a source's long
  // name), up to MostWidth.
  void showEvent(QShowEvent* event) override;

 private:
  void YesClick();

  TPrompter* prompter_;
  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
  mutable TBindingSet bindings_;
  TFaultFocus faults_;
};
