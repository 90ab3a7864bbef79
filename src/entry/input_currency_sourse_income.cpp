#include "entry/input_currency_sourse_income.h"

#include "entry/masked_edit.h"
#include "entry/widget_values.h"
#include "ui_input_currency_sourse_income.h"

TfmInputCurrencySourseIncome::TfmInputCurrencySourseIncome(QWidget* owner)
    : TBoundDialog(owner), ui_(std::make_unique<Ui::fmInputCurrencySourseIncome>()) {
  ui_->setupUi(this);
  Bind().Text(ui_->meSourseName,
              {[this] { return name_; }, [this](const std::string& name) { name_ = name; }});
  ui_->meSourseName->setMinimumWidth(fontMetrics().averageCharWidth() * 70);
  Buttons(ui_->bnOk, ui_->bnCansel);
  connect(ui_->meSourseName, &QLineEdit::returnPressed, this, &QDialog::accept);
  ui_->meSourseName->setFocus();
}

TfmInputCurrencySourseIncome::~TfmInputCurrencySourseIncome() = default;

QString TfmInputCurrencySourseIncome::SourseName() const {
  StoreShown();
  return FromCp1251(name_);
}

void TfmInputCurrencySourseIncome::SetSourseName(const QString& name) {
  name_ = ToCp1251(name);
  FillShown();
  ui_->meSourseName->selectAll();
}

TMaskedEdit* TfmInputCurrencySourseIncome::NameEdit() const {
  return ui_->meSourseName;
}
