/*
 * Builds the 13 % source dialog: the source names bind through TSourceDialog, and the
 * primary-workplace box binds through a getter and setter on primary_.
 */
#include "entry/input_13_sourse_income.h"

#include "ui_input_13_sourse_income.h"

TfmInput13SourseIncome::TfmInput13SourseIncome(QWidget* owner, TPrompter& prompter)
    : TSourceDialog(owner, prompter, QStringLiteral("Доходы, облагаемые по ставке 13%"), false),
      ui_(std::make_unique<Ui::fmInput13SourseIncome>()) {
  ui_->setupUi(this);
  BindSource(ui_->pnlSource);
  Bind().Check(ui_->chbPrimaryWorkplase,
               {[this] { return primary_; }, [this](const bool& on) { primary_ = on; }});
  Buttons(ui_->bnOk, ui_->bnCansel);
  setFixedSize(sizeHint());
}

TfmInput13SourseIncome::~TfmInput13SourseIncome() = default;

// StoreShown is called before primary_ is read; primary_ is mutable so that this const getter can
// have it updated.
bool TfmInput13SourseIncome::PrimaryWorkplace() const {
  StoreShown();
  return primary_;
}

// Sets primary_ and the box together, so they agree without a store step.
void TfmInput13SourseIncome::SetPrimaryWorkplace(bool on) {
  primary_ = on;
  ui_->chbPrimaryWorkplase->setChecked(on);
}

QCheckBox* TfmInput13SourseIncome::PrimaryWorkplaceBox() const {
  return ui_->chbPrimaryWorkplase;
}
