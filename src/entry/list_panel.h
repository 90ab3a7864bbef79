#pragma once
// TListPanel: a report-style list with the three image buttons that add,
// delete and edit its entries — the sources of payment of every income
// screen, the incomes of a 13 % source. The panel only reports what the user
// did; the frame owning it decides what a click means and keeps the rows in
// step with its model.
//
// Selection is reported as the list sees it: when the user moves from one
// row to another, rowDeselected(old) comes before rowSelected(new). Editing is
// asked for by the edit button, a double click on a row and Enter in the list;
// Insert in the list adds and Delete deletes, as their buttons do (and only
// while those are enabled). The three buttons are Tab stops.
//
// Room: the list asks its layout for the width its rows need, and its columns
// share whatever width it gets, each sized to its content with the spare
// width spread over them. Where the list is narrower than its content, the
// widest columns give way and their rows wrap, so every name stays readable
// whole (and distinct: sources often differ only at the end of the name);
// a single word too long to wrap shows whole in a tip over its row.

#include <QWidget>
#include <vector>

#include "entry/glyph_art.h"

class QTreeWidget;
class QTreeWidgetItem;
class TFlashButton;

// The widths of columns sharing room pixels: each column wants need, and
// never gets less than least (its caption). With room to spare every column
// gets its need and the spare is spread evenly; short of room the widest
// columns are cut to one common width, never below their least. The widths
// add up to room unless even the least widths do not fit.
std::vector<int> FitColumnWidths(const std::vector<int>& need, const std::vector<int>& least,
                                 int room);

class TListPanel : public QWidget {
  Q_OBJECT
 public:
  struct TOptions {
    QString ListName;  // object name of the list
    QString ListHint;
    QStringList Columns;  // captions
    // Object names and hints of the add, delete and edit buttons.
    QString AddName, AddHint, DeleteName, DeleteHint, EditName, EditHint;
    bool ButtonsLeft = false;  // beside the list: left or right
    bool KeepSelectionVisible = true;
    // Columns of sums: their figures and captions stand at the right, so
    // that roubles stand under roubles and kopecks under kopecks.
    std::vector<int> FigureColumns = {};
  };

  TListPanel(QWidget* parent, const TOptions& options);
  // The list of sources of payment every income screen has ("Источники
  // выплат", lvSourseIncomeInfo and its three buttons on the right), added to
  // container's layout.
  static TListPanel* Sources(QWidget* container);

  QTreeWidget* List() const { return list_; }
  // The columns' widths fitted again to the list's width and rows; done once
  // after rows change and whenever the list changes size.
  void FitColumns();
  TFlashButton* AddButton() const { return add_; }
  TFlashButton* DeleteButton() const { return delete_; }
  TFlashButton* EditButton() const { return edit_; }
  void SetButtonsEnabled(bool enabled);

  // Rows: texts per column.
  int RowCount() const;
  void AddRow(const QStringList& texts);
  void SetRow(int row, const QStringList& texts);
  void RemoveRow(int row);
  void ClearRows();
  // Selects row (and makes it current); -1 clears the selection.
  void SelectRow(int row);
  // The selected row, or -1.
  int SelectedRow() const;

 signals:
  void addClicked();
  void deleteClicked();
  void editRequested();
  void rowDeselected(int row);
  void rowSelected(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TFlashButton* MakeButton(const QString& name, const QString& hint, TGlyphArt art);
  // The width a column's caption needs, and the widths each column's caption
  // and rows need, on one line each (kept until the rows change).
  int CaptionWidth(int column) const;
  const std::vector<int>& ContentWidths() const;
  // The rows changed: the columns are fitted again once the changes are done.
  void RowsChanged();
  // A new or changed row's figures stand at the right of their columns.
  void AlignFigures(QTreeWidgetItem* item) const;
  class TList;

  std::vector<int> figureColumns_;

  mutable std::vector<int> contentWidths_;
  mutable bool contentKnown_ = false;
  bool fitPending_ = false;

  QTreeWidget* list_ = nullptr;
  TFlashButton* add_ = nullptr;
  TFlashButton* delete_ = nullptr;
  TFlashButton* edit_ = nullptr;
};
