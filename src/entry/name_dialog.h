#pragma once
// TNameDialog: the base of a dialog "Доход" that asks for one name only (a
// kind of business activity, a source of foreign-currency income). The name
// is bound as the Windows-1251 text the record keeps; Enter in its field
// closes the dialog with OK, Esc with cancel, wherever the focus is.

#include <string>

#include "entry/bound_dialog.h"

class TMaskedEdit;

class TNameDialog : public TBoundDialog {
  Q_OBJECT
 protected:
  explicit TNameDialog(QWidget* owner);

  // Binds edit (of the form, after setupUi) to the name, at least width
  // average characters wide, and wires "Да" and "Нет"; the field takes the
  // focus.
  void BindName(TMaskedEdit* edit, int width, QPushButton* yes, QPushButton* no);

  // The name as the field shows it now.
  QString Name() const;
  // Shows name, selected whole so that typing replaces it.
  void SetName(const QString& name);

  TMaskedEdit* NameField() const { return edit_; }

 private:
  TMaskedEdit* edit_ = nullptr;
  mutable std::string name_;  // Windows-1251, as the record keeps it
};
