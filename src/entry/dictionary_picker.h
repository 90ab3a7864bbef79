#pragma once
// TDictionaryPicker: what the two pickers of the code dictionary share (the
// form of TCodeListDialog). Enter or a double click on a row closes with OK,
// Escape with Cancel. The row selected at the moment is the choice; OK
// without a selected row closes like Cancel, so the caller never sees an OK
// without a choice.

#include "entry/code_list_dialog.h"

class TDictionaryPicker : public TCodeListDialog {
  Q_OBJECT
 protected:
  TDictionaryPicker(QWidget* owner, const QString& objectName, const QString& caption,
                    const QString& listName, const QString& nameColumn);
  // Adds a row; data is the caller's index of the entry behind it.
  void AddRow(const QString& code, const QString& name, int data);
  // Selects and focuses the first row whose code is code, else the first row.
  void Preselect(const QString& code);
  // The entry index of the selected row, or -1.
  int Chosen() const;
  virtual void OnChosen(int data) = 0;
  void Choose() override;

 private:
  void SelectionChanged();
};
