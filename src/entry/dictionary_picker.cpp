#include "entry/dictionary_picker.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "entry/widget_values.h"

TDictionaryPicker::TDictionaryPicker(QWidget* owner, const QString& objectName, const QString& caption,
                         const QString& listName, const QString& nameColumn)
    : QDialog(owner) {
  setObjectName(objectName);
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  list_ = AddCodeList(this, layout, listName, nameColumn, [this] { TryAccept(); });

  const TYesNoButtons buttons = AddYesNoRow(this, layout, "bnYes");
  bnYes = buttons.Yes;
  bnCansel = buttons.No;
  // Room for both columns; the dialog keeps its size like a fixed dialog.
  resize(680, 420);
  setSizeGripEnabled(false);

  connect(bnYes, &QPushButton::clicked, this, &TDictionaryPicker::TryAccept);
  connect(bnCansel, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, &TDictionaryPicker::SelectionChanged);
}

void TDictionaryPicker::AddRow(const QString& code, const QString& name, int data) {
  auto* item = new QTreeWidgetItem(list_, QStringList{code, name});
  item->setData(0, Qt::UserRole, data);
}

void TDictionaryPicker::Preselect(const QString& code) {
  if (list_->topLevelItemCount() == 0) return;
  QTreeWidgetItem* target = list_->topLevelItem(0);
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    if (list_->topLevelItem(i)->text(0) == code) {
      target = list_->topLevelItem(i);
      break;
    }
  }
  list_->setCurrentItem(target);
  target->setSelected(true);
  list_->scrollToItem(target);
  list_->setFocus();
}

int TDictionaryPicker::Chosen() const {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  return selected.isEmpty() ? -1 : selected.first()->data(0, Qt::UserRole).toInt();
}

void TDictionaryPicker::SelectionChanged() {
  const int data = Chosen();
  if (data >= 0) OnChosen(data);
}

void TDictionaryPicker::TryAccept() {
  if (Chosen() < 0) return reject();
  accept();
}
