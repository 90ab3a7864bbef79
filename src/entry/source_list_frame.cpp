/*
 * Connects a list panel to the derived frame's sources through a selected-record helper. BuildList
 * fills the panel from SourceCount and SourceName and routes the panel's add, edit and delete
 * signals to the handlers below. Each handler calls a derived virtual and then tells the helper to
 * select, redraw or remove the row.
 */
#include "entry/source_list_frame.h"

#include <QLayout>
#include <QTreeWidget>

#include "entry/frame_context.h"
#include "entry/list_panel.h"

TSourceListFrame::TSourceListFrame(QWidget* owner, TFrameContext& context)
    : TBoundFrame(owner, context, 0) {}

void TSourceListFrame::BuildList(QWidget* listContainer) {
  sourses_ = TListPanel::Sources(listContainer);
  source_ = &EditsList(
      sourses_, [this] { return SourceCount(); },
      [this](int i) { return QStringList{SourceName(i)}; });
  source_->OnLoading([this](int row) { ShowSource(row); });
  source_->OnEmptied([this] { ShowSource(-1); });
  connect(sourses_, &TListPanel::addClicked, this, &TSourceListFrame::AddClick);
  connect(sourses_, &TListPanel::editRequested, this, &TSourceListFrame::EditClick);
  connect(sourses_, &TListPanel::deleteClicked, this, &TSourceListFrame::DeleteClick);
  // Empties the panels first, so they stay blank if Refill finds no sources.
  ShowSource(-1);
  source_->Refill();
}

void TSourceListFrame::SelectFirstSource() {
  FocusError(1);
}

void TSourceListFrame::FocusError(uint16_t code) {
  // Codes count from 1, and anything else falls back to the first row: with 2 sources, code 2
  // gives row 1, while code 0 or 3 gives row 0.
  source_->FocusRow(code >= 1 && code <= SourceCount() ? code - 1 : 0);
}

void TSourceListFrame::AddClick() {
  const std::optional<int> index = AddSource();
  if (index) source_->Added(*index);
}

void TSourceListFrame::EditClick() {
  const int row = CurrentSource();
  // Acts only when the list's selection is the source the panels show; a cancelled dialog leaves
  // the list untouched.
  if (row < 0 || sourses_->SelectedRow() != row || !EditSource(row)) return;
  source_->Renamed(row);
  source_->Reload();
}

void TSourceListFrame::DeleteClick() {
  const int row = CurrentSource();
  if (row < 0 || sourses_->SelectedRow() != row) return;
  if (!AskRemoval(QStringLiteral("Удалить источник выплат «%1»?").arg(SourceName(row)))) return;
  // DeleteSource runs inside Remove, after the document is marked changed.
  Context().DocumentChanged();
  source_->Remove(row, [this, row] { DeleteSource(row); });
}
