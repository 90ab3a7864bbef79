/*
 * Ties the twelve month fields to the months_ array through bindings and gives typed access to
 * each month by number.
 */
#include "entry/zayava.h"

#include "ui_zayava.h"

TfmZayava::TfmZayava(QWidget* owner) : TBoundDialog(owner), ui_(std::make_unique<Ui::fmZayava>()) {
  ui_->setupUi(this);
  // Binding i links field me(i+1) to months_[i]. Keeping the bindings in bound_ lets Month and
  // SetMonth sync a single field.
  for (size_t i = 0; i < months_.size(); ++i)
    bound_[i] = &Bind().Sum(
        MonthField(static_cast<int>(i) + 1),
        {[this, i] { return months_[i]; }, [this, i](const Money& sum) { months_[i] = sum; }});
  Buttons(ui_->bnOk, ui_->bnCansel);
  ui_->me1->setFocus();
}

TfmZayava::~TfmZayava() = default;

TMaskedEdit* TfmZayava::MonthField(int month) const {
  return findChild<TMaskedEdit*>(QStringLiteral("me%1").arg(month));
}

Money TfmZayava::Month(int month) const {
  if (month < 1 || month > 12) return Money();
  const auto i = static_cast<size_t>(month - 1);
  // The field's text is stored into months_ before the value is read, which is why months_ is
  // mutable.
  bound_[i]->Store();
  return months_[i];
}

void TfmZayava::SetMonth(int month, Money sum) {
  if (month < 1 || month > 12) return;
  const auto i = static_cast<size_t>(month - 1);
  months_[i] = sum;
  bound_[i]->Fill();
}

