/*
 * Binds one name field of a dialog to a Windows-1251 string and converts the name to and from
 * QString for the dialog's code.
 */
#include "entry/name_dialog.h"

#include "entry/masked_edit.h"
#include "entry/widget_values.h"

TNameDialog::TNameDialog(QWidget* owner) : TBoundDialog(owner) {}

void TNameDialog::BindName(TMaskedEdit* edit, int width, QPushButton* yes, QPushButton* no) {
  edit_ = edit;
  Bind().Text(edit, {[this] { return name_; }, [this](const std::string& name) { name_ = name; }});
  edit->setMinimumWidth(fontMetrics().averageCharWidth() * width);
  Buttons(yes, no);
  connect(edit, &QLineEdit::returnPressed, this, &QDialog::accept);
  edit->setFocus();
}

QString TNameDialog::Name() const {
  // Taken from the field first, so a name still being typed is included.
  StoreShown();
  return FromCp1251(name_);
}

void TNameDialog::SetName(const QString& name) {
  name_ = ToCp1251(name);
  FillShown();
  // Needs BindName first, because edit_ is null until then.
  edit_->selectAll();
}
