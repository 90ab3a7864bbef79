#pragma once
// TSelectedRecord: the record of a list that a frame edits in its own
// controls — a source of payment, an income of a source, a kind of business
// activity. The frame says which list it edits (its panel, how many records
// the model holds, what a record's row shows) and binds the record's fields
// once, with getters and setters that go through Current(); the kit does the
// rest:
//
// - Moving the selection stores the record left and loads the one chosen;
//   neither is an edit of the document (both run while the frame switches).
// - A record loaded and left as it was is not stored: nothing the frame
//   shows (ShownValues of the frame) changed since it was loaded, so a visit
//   keeps the record whole — a sum with more decimals than its field shows,
//   a name the dictionary spells otherwise today. Once anything changed,
//   every binding of the record stores as its kind does.
// - Added(), Renamed() and Remove() keep the rows in step with the model:
//   a new record is selected, a removed one gives way to the row before it.
// - While the kit changes the rows itself (filling, removing) the list's own
//   selection signals are no choice of the user and do nothing; they end
//   with the kit, which the frame owns, so a frame being destroyed hears
//   none of the signals its dying list still sends.
//
// Loading runs OnLoading(row) (state that follows the record: enabling, a
// list of its own), fills the bindings, then runs OnLoaded(row) (what is
// worked out from the values shown). Storing stores the bindings, then runs
// OnStored(row) (values the frame keeps beside its controls).

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "entry/field_binding.h"

class QWidget;
class TFrameContext;
class TListPanel;

class TSelectedRecord : public QObject {
  Q_OBJECT
 public:
  // root: the frame whose shown values tell whether the record changed.
  // count: the records the model holds now; row: the texts of a record's row.
  TSelectedRecord(QWidget* root, TListPanel* panel, TFrameContext& context,
                  std::function<int()> count, std::function<QStringList(int)> row);
  ~TSelectedRecord() override;

  // The bindings of the record's fields.
  TBindingSet& Bind() { return bindings_; }
  void OnLoading(std::function<void(int)> loading) { loading_ = std::move(loading); }
  void OnLoaded(std::function<void(int)> loaded) { loaded_ = std::move(loaded); }
  void OnStored(std::function<void(int)> stored) { stored_ = std::move(stored); }
  // Runs when Remove() took the last record (the frame empties its panel).
  void OnEmptied(std::function<void()> emptied) { emptied_ = std::move(emptied); }

  // The record shown, or -1.
  int Current() const { return current_; }
  TListPanel* Panel() const { return panel_; }
  int Count() const { return count_(); }

  // The rows anew from the model, none selected and none shown.
  void Refill();
  // Entering the list (the section, the way back to a fault): focuses the
  // list and selects row; false, and nothing selected, when row is not a
  // record (the list is focused when it holds any).
  bool FocusRow(int row);
  // Selects row (as the user would), storing the record left and loading
  // row when the list's own signals did not; -1 clears the selection.
  void Select(int row);
  // Stores the record shown, if it changed since it was loaded.
  void Store();
  // The record at index was added to the model: its row is added and
  // selected.
  void Added(int index);
  // The record at row changed what its row shows.
  void Renamed(int row);
  // removeFromModel deletes the record at row; the kit takes its row away
  // and selects the row before it (the first when the first went), or
  // runs OnEmptied when none is left. Nothing of it counts as an edit: the
  // frame tells the document before.
  void Remove(int row, const std::function<void()>& removeFromModel);
  // The selection stays on row but the record is shown afresh (its dialog
  // changed it): stores nothing, loads row.
  void Reload();

 private:
  void Deselected(int row);
  void Selected(int row);
  void Switch(int row);
  void Load(int row);

  QWidget* root_;
  TListPanel* panel_;
  TFrameContext& context_;
  std::function<int()> count_;
  std::function<QStringList(int)> row_;
  TBindingSet bindings_;
  std::function<void(int)> loading_, loaded_, stored_;
  std::function<void()> emptied_;
  int current_ = -1;
  bool switching_ = false;  // the kit changes the rows: the list's signals are its own
  QStringList shown_;       // what the frame showed when the record was loaded
};
