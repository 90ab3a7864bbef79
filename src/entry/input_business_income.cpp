#include "entry/input_business_income.h"

#include "entry/masked_edit.h"
#include "ui_input_business_income.h"

TfmInputBusinessIncome::TfmInputBusinessIncome(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::fmInputBusinessIncome>()) {
  ui_->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  ui_->meActivityType->SetEditType(TMaskedEdit::edtNone);
  ui_->meActivityType->SetWholeLength(67);
  ui_->meActivityType->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
  // The buttons do not take Enter for themselves: Enter is OK everywhere.
  ui_->bnCansel->setAutoDefault(false);
  connect(ui_->bnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->bnCansel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->meActivityType, &QLineEdit::returnPressed, this, &QDialog::accept);
  setFixedSize(sizeHint());
  ui_->meActivityType->setFocus();
}

TfmInputBusinessIncome::~TfmInputBusinessIncome() = default;

QString TfmInputBusinessIncome::ActivityType() const {
  return ui_->meActivityType->text();
}

void TfmInputBusinessIncome::SetActivityType(const QString& text) {
  ui_->meActivityType->setText(text);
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
