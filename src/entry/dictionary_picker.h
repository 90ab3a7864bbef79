#pragma once
// TDictionaryPicker: what the two dictionary pickers share — a fixed dialog with a
// two-column list (code, name), "Да" and "Нет". Enter or a double click on a
// row closes with OK, Escape with Cancel. The row selected at the moment is
// the choice; OK without a selected row closes like Cancel, so the caller
// never sees an OK without a choice.

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TDictionaryPicker : public QDialog {
  Q_OBJECT
 public:
  QTreeWidget* List() const { return list_; }
  QPushButton* bnYes = nullptr;
  QPushButton* bnCansel = nullptr;

 protected:
  TDictionaryPicker(QWidget* owner, const QString& objectName, const QString& caption,
              const QString& listName, const QString& nameColumn);
  // Adds a row; data is the caller's index of the entry behind it.
  void AddRow(const QString& code, const QString& name, int data);
  // Selects and focuses the first row whose code is code, else the first row.
  void Preselect(const QString& code);
  // The entry index of the selected row, or -1.
  int Chosen() const;
  virtual void OnChosen(int data) = 0;

 private:
  void SelectionChanged();
  void TryAccept();

  QTreeWidget* list_ = nullptr;
};
