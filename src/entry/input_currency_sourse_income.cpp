#include "entry/input_currency_sourse_income.h"

#include "entry/masked_edit.h"
#include "ui_input_currency_sourse_income.h"

TfmInputCurrencySourseIncome::TfmInputCurrencySourseIncome(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::fmInputCurrencySourseIncome>()) {
  ui_->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  ui_->meSourseName->SetEditType(TMaskedEdit::edtNone);
  ui_->meSourseName->SetWholeLength(94);
  ui_->meSourseName->setMinimumWidth(fontMetrics().averageCharWidth() * 70);
  // The buttons do not take Enter for themselves: Enter is OK everywhere.
  ui_->bnCansel->setAutoDefault(false);
  connect(ui_->bnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->bnCansel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->meSourseName, &QLineEdit::returnPressed, this, &QDialog::accept);
  ui_->meSourseName->setFocus();
}

TfmInputCurrencySourseIncome::~TfmInputCurrencySourseIncome() = default;

QString TfmInputCurrencySourseIncome::SourseName() const { return ui_->meSourseName->text(); }

void TfmInputCurrencySourseIncome::SetSourseName(const QString& name) {
  ui_->meSourseName->setText(name);
  ui_->meSourseName->selectAll();
}

TMaskedEdit* TfmInputCurrencySourseIncome::NameEdit() const { return ui_->meSourseName; }
