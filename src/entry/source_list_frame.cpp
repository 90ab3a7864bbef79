#include "entry/source_list_frame.h"

#include <QLayout>
#include <QTreeWidget>

#include "entry/frame_context.h"
#include "entry/list_panel.h"

TSourceListFrame::TSourceListFrame(QWidget* owner, TFrameContext& context)
    : TBoundFrame(owner, context, 0) {}

void TSourceListFrame::BuildList(QWidget* listContainer) {
  sourses_ = TListPanel::Sources(listContainer, 540);
  connect(sourses_, &TListPanel::rowSelected, this, &TSourceListFrame::RowSelected);
  connect(sourses_, &TListPanel::addClicked, this, &TSourceListFrame::AddClick);
  connect(sourses_, &TListPanel::editRequested, this, &TSourceListFrame::EditClick);
  connect(sourses_, &TListPanel::deleteClicked, this, &TSourceListFrame::DeleteClick);
  filling_ = true;
  ShowSource(-1);
  sourses_->ClearRows();
  for (int i = 0; i < SourceCount(); ++i) sourses_->AddRow({SourceName(i)});
  filling_ = false;
}

// Deleting the child widgets may still report selection changes; the frame
// that would show them is gone by then.
TSourceListFrame::~TSourceListFrame() {
  destroying_ = true;
}

void TSourceListFrame::RowSelected(int row) {
  if (destroying_ || filling_ || deleting_ || row < 0 || row >= SourceCount()) return;
  currentSource_ = row;
  ShowSource(row);
}

void TSourceListFrame::SelectFirstSource() {
  FocusError(1);
}

void TSourceListFrame::FocusError(uint16_t code) {
  if (SourceCount() == 0) return;
  sourses_->List()->setFocus();
  const int row = code >= 1 && code <= SourceCount() ? code - 1 : 0;
  sourses_->SelectRow(row);
  if (currentSource_ != row) RowSelected(row);
}

void TSourceListFrame::AddClick() {
  const std::optional<int> index = AddSource();
  if (!index) return;
  sourses_->AddRow({SourceName(*index)});
  sourses_->SelectRow(*index);
  if (currentSource_ != *index) RowSelected(*index);
}

void TSourceListFrame::EditClick() {
  const int row = currentSource_;
  if (row < 0 || sourses_->SelectedRow() != row || !EditSource(row)) return;
  sourses_->SetRow(row, {SourceName(row)});
  ShowSource(row);
}

void TSourceListFrame::DeleteClick() {
  const int row = currentSource_;
  if (row < 0 || sourses_->SelectedRow() != row) return;
  if (!AskRemoval(QStringLiteral("Удалить источник выплат «%1»?").arg(SourceName(row)))) return;
  Context().DocumentChanged();
  deleting_ = true;
  DeleteSource(row);
  currentSource_ = -1;
  sourses_->RemoveRow(row);
  deleting_ = false;
  if (SourceCount() == 0) {
    ShowSource(-1);
    return;
  }
  // Removing the row may already have made its neighbour current and
  // selected, which then raises no selection signal of its own.
  const int next = row > 0 ? row - 1 : 0;
  sourses_->SelectRow(next);
  if (currentSource_ != next) RowSelected(next);
}
