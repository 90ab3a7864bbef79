#include "entry/bound_dialog.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "entry/typed_code.h"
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

int TBoundDialog::MostWidth(const QWidget* dialog) {
  const QScreen* screen = dialog->screen();
  return screen ? screen->availableGeometry().width() * 9 / 10 : dialog->width();
}

void TBoundDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The layout has given every field its width; a field whose text is wider
  // and that would grow with the dialog asks for the difference.
  int wanted = 0;
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    if (!edit->isVisibleTo(this) || edit->text().isEmpty() ||
        qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
      continue;
    const QMargins margins = edit->textMargins();
    // The frame, the margins, and a little room for the caret at the end.
    const int needed = edit->fontMetrics().horizontalAdvance(edit->text()) +
                       2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                       margins.left() + margins.right() + 8;
    if (needed > edit->width() && edit->maximumWidth() > edit->width())
      wanted = std::max(wanted, std::min(needed, edit->maximumWidth()) - edit->width());
  }
  const int width = std::min(this->width() + wanted, std::max(this->width(), MostWidth(this)));
  if (width == this->width()) return;
  // Still centred where it was placed.
  const int left = x() - (width - this->width()) / 2;
  // A dialog of a fixed size stays fixed, at its new width.
  if (minimumWidth() == maximumWidth()) setFixedWidth(width);
  resize(width, height());
  if (const QScreen* screen = this->screen())
    move(std::max(left, screen->availableGeometry().left()), y());
}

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
  return faults.empty()
             ? 0
             : AskCheckErrors(*prompter_, this, faults, TCheckShape::GoOnAfterSkip, nullptr,
                              [this](uint16_t code) { return FaultControl(code); });
}

void TBoundDialog::YesClick() {
  if (!TakeTypedCodes(this)) return;
  if (const uint16_t code = CheckData()) return FocusError(code);
  // A record the caller could neither keep nor sum stays here, with what the
  // dialog shows, rather than vanish on an accepted close.
  if (QWidget* at = Unusable()) return at->setFocus();
  accept();
}

void TBoundDialog::FocusOn(uint16_t code, QWidget* control) {
  faults_.On(code, control);
}

void TBoundDialog::FocusOn(uint16_t code, QWidget* near, std::function<void()> action) {
  faults_.On(code, near, std::move(action));
}

QWidget* TBoundDialog::FaultControl(uint16_t code) const {
  return faults_.Control(code);
}

void TBoundDialog::FocusError(uint16_t code) {
  faults_.Go(code);
}
