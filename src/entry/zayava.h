#pragma once
// TfmZayava: the dialog "Доходы помесячно (накопительным итогом)" of the
// recalculation of the standard deductions on the taxpayer's application:
// twelve sums, field N holding the income from January through month N.
// "Да" and Enter close it with OK, "Нет" and Escape cancel. A field the user
// emptied reads as 0: clearing a field means "nothing" there.
// Layout in zayava.ui.

#include <array>
#include <memory>

#include "base/money.h"
#include "entry/bound_dialog.h"

namespace Ui {
class fmZayava;
}
class TMaskedEdit;

class TfmZayava : public TBoundDialog {
  Q_OBJECT
 public:
  explicit TfmZayava(QWidget* owner);
  ~TfmZayava() override;

  // month 1..12.
  Money Month(int month) const;
  void SetMonth(int month, Money sum);
  TMaskedEdit* MonthField(int month) const;


 private:
  std::unique_ptr<Ui::fmZayava> ui_;
  mutable std::array<Money, 12> months_{};
  std::array<TBinding*, 12> bound_{};
};
