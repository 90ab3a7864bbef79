/*
 * Gives each income-source dialog the same three name fields, bound to the Windows-1251 text its
 * record keeps. TSourceFields hands out its masked edits, and TSourceDialog binds them to names_
 * and gives them focus codes 1 to 3. When the dialog is checked, Faults reads the shown values
 * through Names() and runs the source check with the section and the dividend flag. It then adds
 * the derived dialog's RecordFaults.
 */
#include "entry/source_fields.h"

#include "entry/masked_edit.h"
#include "entry/primary_check.h"
#include "entry/widget_values.h"
#include "ui_source_fields.h"

TSourceFields::TSourceFields(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TSourceFields>()) {
  // The accessors below dereference widgets that setupUi creates.
  ui_->setupUi(this);
}

// Defined here, where Ui::TSourceFields is complete, as unique_ptr needs to delete it.
TSourceFields::~TSourceFields() = default;

int TSourceFields::InnLength() const {
  return ui_->meINN->WholeLength();
}
void TSourceFields::SetInnLength(int length) {
  ui_->meINN->SetWholeLength(length);
}

QString TSourceFields::SourseName() const {
  return ui_->meSourseName->text();
}
QString TSourceFields::INN() const {
  return ui_->meINN->text();
}
QString TSourceFields::KPP() const {
  return ui_->meKPP->text();
}
void TSourceFields::SetSourseName(const QString& name) {
  ui_->meSourseName->setText(name);
}
void TSourceFields::SetINN(const QString& inn) {
  ui_->meINN->setText(inn);
}
void TSourceFields::SetKPP(const QString& kpp) {
  ui_->meKPP->setText(kpp);
}

TMaskedEdit* TSourceFields::NameEdit() const {
  return ui_->meSourseName;
}
TMaskedEdit* TSourceFields::InnEdit() const {
  return ui_->meINN;
}
TMaskedEdit* TSourceFields::KppEdit() const {
  return ui_->meKPP;
}

namespace {

// A name held as the dialogs hand it over, bound as the Windows-1251 text
// the record keeps: the two agree on every character a source can carry.
TField<std::string> Cp1251Field(QString& text) {
  // Both lambdas capture text by reference, so the QString must outlive the binding; names_ is a
  // dialog member, so it does.
  return {[&text] { return ToCp1251(text); },
          [&text](const std::string& value) { text = FromCp1251(value); }};
}

}  // namespace

TSourceDialog::TSourceDialog(QWidget* owner, TPrompter& prompter, const QString& section,
                             bool dividend)
    : TBoundDialog(owner, &prompter), section_(section), dividend_(dividend) {}

void TSourceDialog::BindSource(TSourceFields* fields) {
  fields_ = fields;
  // Reads edits from fields, so the form must be set up before this runs.
  Bind().Text(fields->NameEdit(), Cp1251Field(names_.SourseName));
  Bind().Text(fields->InnEdit(), Cp1251Field(names_.INN));
  Bind().Text(fields->KppEdit(), Cp1251Field(names_.KPP));
  FocusOn(1, fields->NameEdit());
  FocusOn(2, fields->InnEdit());
  FocusOn(3, fields->KppEdit());
}

const TSourceNames& TSourceDialog::Names() const {
  // names_ is mutable, so this const method can refresh it from the fields before handing it out.
  StoreShown();
  return names_;
}

std::vector<TCheckFault> TSourceDialog::Faults() const {
  const TSourceNames& n = Names();
  // The source faults come first, so the source check is asked before the dialog's own tests.
  std::vector<TCheckFault> faults = SourceFaults(section_, n.SourseName, n.KPP, n.INN, dividend_);
  for (TCheckFault& fault : RecordFaults()) faults.push_back(std::move(fault));
  return faults;
}
