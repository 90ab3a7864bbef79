#include "entry/child_edu_sum.h"

#include "ui_child_edu_sum.h"

TfmChildEduSum::TfmChildEduSum(QWidget* owner, std::function<void()> documentChanged)
    : TBoundDialog(owner, nullptr, std::move(documentChanged)),
      ui_(std::make_unique<Ui::fmChildEduSum>()) {
  ui_->setupUi(this);
  Bind().Sum(ui_->meChildEduSum,
             {[this] { return sum_; }, [this](const Money& sum) { sum_ = sum; }});
  // Enter anywhere is "Да" (the default button), Escape is "Нет".
  Buttons(ui_->bnOk, ui_->bnCansel);
  ui_->meChildEduSum->setFocus();
}

TfmChildEduSum::~TfmChildEduSum() = default;

Money TfmChildEduSum::Sum() const {
  StoreShown();
  return sum_;
}

void TfmChildEduSum::SetSum(Money sum) {
  sum_ = sum;
  FillShown();  // showing a sum is no edit
}

TMaskedEdit* TfmChildEduSum::SumField() const {
  return ui_->meChildEduSum;
}
