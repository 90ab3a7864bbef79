/*
 * Builds the activity dialog: TNameDialog binds the activity edit, given 60, together with the OK
 * and cancel buttons, and the size is fixed.
 */
#include "entry/input_business_income.h"

#include "entry/masked_edit.h"
#include "ui_input_business_income.h"

TfmInputBusinessIncome::TfmInputBusinessIncome(QWidget* owner)
    : TNameDialog(owner), ui_(std::make_unique<Ui::fmInputBusinessIncome>()) {
  ui_->setupUi(this);
  BindName(ui_->meActivityType, 60, ui_->bnOk, ui_->bnCansel);
  setFixedSize(sizeHint());
}

TfmInputBusinessIncome::~TfmInputBusinessIncome() = default;
