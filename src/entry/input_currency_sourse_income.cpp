/*
 * Builds the income-source dialog from its layout, then hands its name field and its OK and cancel
 * buttons to BindName of TNameDialog.
 */
#include "entry/input_currency_sourse_income.h"

#include "entry/masked_edit.h"
#include "ui_input_currency_sourse_income.h"

TfmInputCurrencySourseIncome::TfmInputCurrencySourseIncome(QWidget* owner)
    : TNameDialog(owner), ui_(std::make_unique<Ui::fmInputCurrencySourseIncome>()) {
  ui_->setupUi(this);
  BindName(ui_->meSourseName, 70, ui_->bnOk, ui_->bnCansel);
}

TfmInputCurrencySourseIncome::~TfmInputCurrencySourseIncome() = default;
