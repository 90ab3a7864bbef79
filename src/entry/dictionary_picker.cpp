#include "entry/dictionary_picker.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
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
  list_ = new QTreeWidget(this);
  list_->setObjectName(listName);
  list_->setAccessibleName(caption);
  list_->setColumnCount(2);
  list_->setHeaderLabels({QStringLiteral("Код"), nameColumn});
  list_->header()->setSectionsClickable(false);
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setColumnWidth(0, 60);
  list_->setColumnWidth(1, 570);
  layout->addWidget(list_);

  const TYesNoButtons buttons = AddYesNoRow(this, layout, "bnYes");
  bnYes = buttons.Yes;
  bnCansel = buttons.No;
  // Room for both columns; the dialog keeps its size like a fixed dialog.
  resize(680, 420);
  setSizeGripEnabled(false);

  connect(bnYes, &QPushButton::clicked, this, &TDictionaryPicker::TryAccept);
  connect(bnCansel, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, &TDictionaryPicker::SelectionChanged);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, &TDictionaryPicker::TryAccept);
  // Enter in the list closes with OK; not through "activated", which some
  // desktop styles fire on a single click.
  list_->installEventFilter(this);
}

bool TDictionaryPicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      TryAccept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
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
