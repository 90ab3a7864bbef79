#pragma once
// TfmChildEduSum: the dialog "Сумма за обучение" for one sum paid for a
// child's education. "Да" and Enter close it with OK, "Нет" and Escape
// cancel. An empty field is the sum 0 (the frame adds no such sum). Typing
// into the field counts as an edit of the document, like any other field.
// Layout in child_edu_sum.ui.

#include <functional>
#include <memory>

#include "base/money.h"
#include "entry/bound_dialog.h"

namespace Ui {
class fmChildEduSum;
}
class TMaskedEdit;

class TfmChildEduSum : public TBoundDialog {
  Q_OBJECT
 public:
  // documentChanged: what an edit of the sum calls (may be empty).
  TfmChildEduSum(QWidget* owner, std::function<void()> documentChanged);
  ~TfmChildEduSum() override;

  Money Sum() const;
  void SetSum(Money sum);

  TMaskedEdit* SumField() const;

 private:
  std::unique_ptr<Ui::fmChildEduSum> ui_;
  mutable Money sum_;
};
