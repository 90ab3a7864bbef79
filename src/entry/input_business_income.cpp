#include "entry/input_business_income.h"

#include "entry/masked_edit.h"
#include "entry/widget_values.h"
#include "ui_input_business_income.h"

TfmInputBusinessIncome::TfmInputBusinessIncome(QWidget* owner)
    : TBoundDialog(owner), ui_(std::make_unique<Ui::fmInputBusinessIncome>()) {
  ui_->setupUi(this);
  Bind().Text(ui_->meActivityType, {[this] { return activity_; },
                                    [this](const std::string& text) { activity_ = text; }});
  ui_->meActivityType->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
  Buttons(ui_->bnOk, ui_->bnCansel);
  connect(ui_->meActivityType, &QLineEdit::returnPressed, this, &QDialog::accept);
  setFixedSize(sizeHint());
  ui_->meActivityType->setFocus();
}

TfmInputBusinessIncome::~TfmInputBusinessIncome() = default;

QString TfmInputBusinessIncome::ActivityType() const {
  StoreShown();
  return FromCp1251(activity_);
}

void TfmInputBusinessIncome::SetActivityType(const QString& text) {
  activity_ = ToCp1251(text);
  FillShown();
  ui_->meActivityType->selectAll();
}

TMaskedEdit* TfmInputBusinessIncome::ActivityEdit() const {
  return ui_->meActivityType;
}
QPushButton* TfmInputBusinessIncome::OkButton() const {
  return ui_->bnOk;
}
QPushButton* TfmInputBusinessIncome::CancelButton() const {
  return ui_->bnCansel;
}
