#include "entry/zayava.h"

#include "entry/widget_values.h"
#include "ui_zayava.h"

TfmZayava::TfmZayava(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::fmZayava>()) {
  ui_->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  connect(ui_->bnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->bnCansel, &QPushButton::clicked, this, &QDialog::reject);
  ui_->me1->setFocus();
}

TfmZayava::~TfmZayava() = default;

TMaskedEdit* TfmZayava::MonthField(int month) const {
  return findChild<TMaskedEdit*>(QStringLiteral("me%1").arg(month));
}

Money TfmZayava::Month(int month) const {
  const TMaskedEdit* field = MonthField(month);
  return field ? MoneyOfText(field->text()) : Money();
}

void TfmZayava::SetMonth(int month, Money sum) {
  if (TMaskedEdit* field = MonthField(month)) field->setText(MoneyText(sum));
}

QPushButton* TfmZayava::OkButton() const { return ui_->bnOk; }
QPushButton* TfmZayava::CancelButton() const { return ui_->bnCansel; }
