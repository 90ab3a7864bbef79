#pragma once
// TSourceListFrame: what the 30 % and 35 % sub-frames (frame_percent_sources.h)
// share — a list of sources of payment, each entered whole in one dialog,
// and read-only panels showing the selected one. The frame keeps no data of
// its own: everything goes to the model when a dialog closes with OK, so
// there is nothing to store or check when the frame is left.
//
// A derived frame says how many sources there are, what each is called, how
// its panels show one, and runs its dialog to add or edit a source. The
// record kit keeps the list in step: a new source is selected, an edited one
// shown again, a deleted one (after a question) gives way to the row before
// it.

#include <QDialog>
#include <optional>

#include "entry/bound_frame.h"
#include "entry/frame_context.h"
#include "entry/prompter.h"

class TListPanel;

class TSourceListFrame : public TBoundFrame {
  Q_OBJECT
 public:
  // Focuses the list and selects source code (from 1), when there is one.
  void FocusError(uint16_t code) override;
  // Focuses the list and selects its first row (entering the sub-section).
  void SelectFirstSource();

  TListPanel* Sourses() const { return sourses_; }
  int CurrentSource() const { return source_ ? source_->Current() : -1; }

 protected:
  TSourceListFrame(QWidget* owner, TFrameContext& context);

  // Puts the list with its buttons into listContainer (a widget with a
  // layout) and fills it from the model; call once the derived frame has
  // set up its form.
  void BuildList(QWidget* listContainer);

  virtual int SourceCount() const = 0;
  virtual QString SourceName(int index) const = 0;
  // Shows source index in the panels; -1 empties them.
  virtual void ShowSource(int index) = 0;
  // Runs the dialog for a new source; on OK adds it to the model (telling
  // the context the document changed) and returns its index.
  virtual std::optional<int> AddSource() = 0;
  // Runs the dialog filled from source index; on OK writes it back and
  // returns true.
  virtual bool EditSource(int index) = 0;
  virtual void DeleteSource(int index) = 0;

  // The usual AddSource: runs a new Dialog; on OK with values that are
  // valid, adds a record to list, tells the context and stores the values.
  template <class Dialog, class List, class Valid, class Store>
  std::optional<int> AddThrough(List* list, Valid valid, Store store) {
    if (!list) return std::nullopt;
    Dialog dialog(this, Context().Prompter());
    if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return std::nullopt;
    const auto values = dialog.Result();
    if (!valid(values)) return std::nullopt;
    const std::optional<int> index = AddRecord([list] { return list->Add(); });
    if (index) store(values, list->Get(*index));
    return index;
  }
  // The usual EditSource: runs Dialog filled with old; on OK with valid
  // values stores them into record (a change tells the context).
  template <class Dialog, class Record, class Values, class Valid, class Store>
  bool EditThrough(Record* record, const Values& old, Valid valid, Store store) {
    if (!record) return false;
    Dialog dialog(this, Context().Prompter());
    dialog.Fill(old);
    if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return false;
    const Values values = dialog.Result();
    if (!valid(values)) return false;
    if (!(values == old)) Context().DocumentChanged();
    store(values, *record);
    return true;
  }

 private:
  void AddClick();
  void EditClick();
  void DeleteClick();

  TListPanel* sourses_ = nullptr;
  TSelectedRecord* source_ = nullptr;  // the source the panels show
};
