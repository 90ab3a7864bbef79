#include "entry/bound_frame.h"

#include "entry/prompter.h"
#include "entry/typed_code.h"
#include "storage/storage_errors.h"

TBoundFrame::TBoundFrame(QWidget* owner, TFrameContext& context, uint16_t checkSection,
                         TCheckShape shape)
    : TThinkingFrame(owner, context),
      bindings_([this] { Context().DocumentChanged(); }),
      checkSection_(checkSection),
      shape_(shape) {}

TBoundFrame::~TBoundFrame() = default;

TSelectedRecord& TBoundFrame::EditsList(TListPanel* panel, std::function<int()> count,
                                        std::function<QStringList(int)> row) {
  records_.push_back(
      std::make_unique<TSelectedRecord>(this, panel, Context(), std::move(count), std::move(row)));
  return *records_.back();
}

void TBoundFrame::StoreData() {
  // A code typed and not yet taken (the section left by a shortcut) is
  // taken now, or refused aloud.
  TakeTypedCodes(this);
  for (const auto& record : records_) record->Store();
  bindings_.Store();
}

uint16_t TBoundFrame::CheckData() {
  if (checkSection_ == 0) return 0;
  return RunFrameCheck(Context().Prompter(), this, Document(), checkSection_, shape_,
                       [this](uint16_t code) { return FaultControl(code); });
}

void TBoundFrame::FocusError(uint16_t code) {
  faults_.Go(code);
}

std::optional<int> TBoundFrame::AddRecord(const std::function<int()>& add) {
  int index = 0;
  try {
    index = add();
  } catch (const mEPrivBase& e) {  // the list is full
    Context().Prompter().ShowError(this, QString::fromUtf8(e.what()));
    return std::nullopt;
  }
  Context().DocumentChanged();
  return index;
}

void TBoundFrame::FocusOn(uint16_t code, QWidget* control) {
  faults_.On(code, control);
}

void TBoundFrame::FocusOn(uint16_t code, QWidget* near, std::function<void()> action) {
  faults_.On(code, near, std::move(action));
}

QWidget* TBoundFrame::FaultControl(uint16_t code) const {
  return faults_.Control(code);
}

void TBoundFrame::FillFromDocument() {
  TFrameSwitchingGuard filling(Context());
  bindings_.Fill();
  Filled();
  // What Filled() did to the controls (clearing a disabled field, a default
  // shown for a missing value) is part of the showing, not an edit.
  bindings_.MarkShown();
}
