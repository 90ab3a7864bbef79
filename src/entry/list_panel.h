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

#include <QWidget>
#include <vector>

#include "entry/glyph_art.h"

class QTreeWidget;
class QTreeWidgetItem;
class TFlashButton;

class TListPanel : public QWidget {
  Q_OBJECT
 public:
  struct TColumn {
    QString Caption;
    int Width;
  };
  struct TOptions {
    QString ListName;  // object name of the list
    QString ListHint;
    std::vector<TColumn> Columns;
    // Object names and hints of the add, delete and edit buttons.
    QString AddName, AddHint, DeleteName, DeleteHint, EditName, EditHint;
    bool ButtonsLeft = false;  // beside the list: left or right
    bool KeepSelectionVisible = true;
  };

  TListPanel(QWidget* parent, const TOptions& options);
  // The list of sources of payment every income screen has ("Источники
  // выплат", lvSourseIncomeInfo and its three buttons on the right), added to
  // container's layout; width is that of its one column.
  static TListPanel* Sources(QWidget* container, int width);

  QTreeWidget* List() const { return list_; }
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

  QTreeWidget* list_ = nullptr;
  TFlashButton* add_ = nullptr;
  TFlashButton* delete_ = nullptr;
  TFlashButton* edit_ = nullptr;
};
