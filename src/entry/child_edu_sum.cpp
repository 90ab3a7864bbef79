#include "entry/child_edu_sum.h"

#include "entry/widget_values.h"
#include "ui_child_edu_sum.h"

TfmChildEduSum::TfmChildEduSum(QWidget* owner, std::function<void()> documentChanged)
    : QDialog(owner), ui_(std::make_unique<Ui::fmChildEduSum>()) {
  ui_->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // Enter anywhere is "Да" (the default button), Escape is "Нет".
  connect(ui_->bnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->bnCansel, &QPushButton::clicked, this, &QDialog::reject);
  if (documentChanged) connect(ui_->meChildEduSum, &TMaskedEdit::edited, this, std::move(documentChanged));
  ui_->meChildEduSum->setFocus();
}

TfmChildEduSum::~TfmChildEduSum() = default;

Money TfmChildEduSum::Sum() const { return MoneyOfText(ui_->meChildEduSum->text()); }

void TfmChildEduSum::SetSum(Money sum) {
  const QSignalBlocker quiet(ui_->meChildEduSum);  // showing a sum is no edit
  ui_->meChildEduSum->setText(MoneyText(sum));
}

TMaskedEdit* TfmChildEduSum::SumField() const { return ui_->meChildEduSum; }
QPushButton* TfmChildEduSum::OkButton() const { return ui_->bnOk; }
QPushButton* TfmChildEduSum::CancelButton() const { return ui_->bnCansel; }
