#include "entry/bound_dialog.h"

#include <QPushButton>

#include "entry/widget_values.h"

TField<std::string> SumAsText(TField<Money> sum, bool roubles) {
  return {
      [get = sum.Get, roubles] {
        const Money value = roubles ? get().RoundedToRoubles() : get();
        return value.IsZero() ? std::string() : MoneyText(value).toStdString();
      },
      [set = sum.Set](const std::string& text) { set(MoneyOfText(QString::fromStdString(text))); }};
}

TBoundDialog::TBoundDialog(QWidget* owner, TPrompter* prompter,
                           std::function<void()> documentChanged)
    : QDialog(owner), prompter_(prompter), bindings_(std::move(documentChanged)) {}

void TBoundDialog::Buttons(QPushButton* yes, QPushButton* no) {
  yes_ = yes;
  no_ = no;
  // The "?" of the title bar would only compete with F1.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  connect(yes, &QAbstractButton::clicked, this, &TBoundDialog::YesClick);
  connect(no, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TBoundDialog::FillShown() {
  bindings_.Fill();
}

uint16_t TBoundDialog::CheckData() {
  StoreShown();
  if (!prompter_) return 0;
  const std::vector<TCheckFault> faults = Faults();
  return faults.empty() ? 0 : AskCheckErrors(*prompter_, this, faults, TCheckShape::GoOnAfterSkip);
}

void TBoundDialog::YesClick() {
  if (const uint16_t code = CheckData()) return FocusError(code);
  // A record the caller could neither keep nor sum stays here, with what the
  // dialog shows, rather than vanish on an accepted close.
  if (QWidget* at = Unusable()) return at->setFocus();
  accept();
}

void TBoundDialog::FocusOn(uint16_t code, QWidget* control) {
  focus_[code] = [control] { control->setFocus(); };
}

void TBoundDialog::FocusOn(uint16_t code, std::function<void()> action) {
  focus_[code] = std::move(action);
}

void TBoundDialog::FocusError(uint16_t code) {
  const auto entry = focus_.find(code);
  if (entry != focus_.end()) entry->second();
}
