/*
 * Adds to the code-list form a hidden int per row, kept under Qt::UserRole in column 0. Each
 * selection change passes that value to the derived OnChosen, and Choose closes with OK only while
 * a row is selected.
 */
#include "entry/dictionary_picker.h"

#include <QTreeWidget>

TDictionaryPicker::TDictionaryPicker(QWidget* owner, const QString& objectName,
                                     const QString& caption, const QString& listName,
                                     const QString& nameColumn)
    : TCodeListDialog(owner, objectName, caption, listName, nameColumn) {
  connect(List(), &QTreeWidget::itemSelectionChanged, this, &TDictionaryPicker::SelectionChanged);
}

void TDictionaryPicker::AddRow(const QString& code, const QString& name, int data) {
  TCodeListDialog::AddRow(code, name)->setData(0, Qt::UserRole, data);
}

void TDictionaryPicker::Preselect(const QString& code) {
  QTreeWidget* list = List();
  // An empty list selects nothing; otherwise a code with no row falls back to the first row, so a
  // filled list opens with a selection.
  if (list->topLevelItemCount() == 0) return;
  QTreeWidgetItem* target = list->topLevelItem(0);
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (list->topLevelItem(i)->text(0) == code) {
      target = list->topLevelItem(i);
      break;
    }
  }
  list->setCurrentItem(target);
  target->setSelected(true);
  list->scrollToItem(target);
  list->setFocus();
}

int TDictionaryPicker::Chosen() const {
  const QList<QTreeWidgetItem*> selected = List()->selectedItems();
  return selected.isEmpty() ? -1 : selected.first()->data(0, Qt::UserRole).toInt();
}

void TDictionaryPicker::SelectionChanged() {
  const int data = Chosen();
  // A cleared selection gives -1 and is not reported; negative row data is not reported either.
  if (data >= 0) OnChosen(data);
}

void TDictionaryPicker::Choose() {
  // No selected row: closes like Cancel.
  if (Chosen() < 0) return reject();
  accept();
}
