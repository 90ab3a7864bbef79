/*
 * Keeps a list panel's rows and the frame's editors on one record. The panel's selection signals
 * go through Switch, which stores the record being left only if the frame's shown values changed,
 * then loads the chosen one under a frame-switching guard. The switching_ flag mutes those signals
 * while the kit rearranges rows itself, in Refill and Remove.
 */
#include "entry/selected_record.h"

#include <QScopedValueRollback>
#include <QTreeWidget>

#include "entry/frame_context.h"
#include "entry/list_panel.h"
#include "entry/widget_values.h"

TSelectedRecord::TSelectedRecord(QWidget* root, TListPanel* panel, TFrameContext& context,
                                 std::function<int()> count, std::function<QStringList(int)> row)
    : root_(root),
      panel_(panel),
      context_(context),
      count_(std::move(count)),
      row_(std::move(row)),
      bindings_([this] { context_.DocumentChanged(); }) {
  connect(panel_, &TListPanel::rowDeselected, this, &TSelectedRecord::Deselected);
  connect(panel_, &TListPanel::rowSelected, this, &TSelectedRecord::Selected);
}

TSelectedRecord::~TSelectedRecord() = default;

void TSelectedRecord::Refill() {
  // The rollback restores switching_ when the function returns, so deselect signals from ClearRows
  // are ignored. current_ is reset without Store, so nothing of the record shown is written.
  const QScopedValueRollback quiet(switching_, true);
  current_ = -1;
  panel_->ClearRows();
  for (int i = 0; i < count_(); ++i) panel_->AddRow(row_(i));
}

void TSelectedRecord::Deselected(int row) {
  // Only deselecting the row shown clears the editors; a deselect of any other row is ignored.
  if (switching_ || row != current_) return;
  Switch(-1);
}

void TSelectedRecord::Selected(int row) {
  if (switching_) return;
  Switch(row);
}

void TSelectedRecord::Select(int row) {
  panel_->SelectRow(row);
  // Selecting a row the list had already selected sends nothing.
  Switch(row >= 0 && row < count_() ? row : -1);
}

bool TSelectedRecord::FocusRow(int row) {
  if (count_() == 0) return false;
  panel_->List()->setFocus();
  if (row < 0 || row >= count_()) return false;
  Select(row);
  return true;
}

void TSelectedRecord::Switch(int row) {
  // Choosing the row already shown neither stores nor loads, so the editors keep what the user
  // typed.
  if (row == current_) return;
  if (current_ >= 0) {
    // Store runs before current_ is cleared, because Store checks current_ and stores into that
    // record.
    Store();
    current_ = -1;
  }
  if (row >= 0 && row < count_()) Load(row);
}

void TSelectedRecord::Load(int row) {
  const TFrameSwitchingGuard switching(context_);
  current_ = row;
  if (loading_) loading_(row);
  bindings_.Fill();
  if (loaded_) loaded_(row);
  bindings_.MarkShown();
  // The snapshot is taken after OnLoaded, so values the frame works out there do not count as a
  // change.
  shown_ = ShownValues(root_);
}

void TSelectedRecord::Reload() {
  if (current_ >= 0) Load(current_);
}

void TSelectedRecord::Store() {
  // An unchanged record is left as loaded: none of the bindings store, and neither does OnStored.
  if (current_ < 0 || current_ >= count_() || ShownValues(root_) == shown_) return;
  const TFrameSwitchingGuard switching(context_);
  bindings_.Store();
  if (stored_) stored_(current_);
  shown_ = ShownValues(root_);
}

void TSelectedRecord::Added(int index) {
  panel_->AddRow(row_(index));
  Select(index);
}

void TSelectedRecord::Renamed(int row) {
  panel_->SetRow(row, row_(row));
}

void TSelectedRecord::Remove(int row, const std::function<void()>& removeFromModel) {
  const TFrameSwitchingGuard switching(context_);
  {
    const QScopedValueRollback quiet(switching_, true);
    removeFromModel();
    if (row == current_) current_ = -1;
    panel_->RemoveRow(row);
    // The list may have selected a neighbour on its own; the choice below
    // is made afresh, so that it loads.
    panel_->SelectRow(-1);
    current_ = -1;
  }
  // The neighbour before the removed row is chosen: removing row 2 selects row 1, and removing row
  // 0 selects the new row 0.
  if (count_() > 0)
    Select(row > 0 ? row - 1 : 0);
  else if (emptied_)
    emptied_();
}
