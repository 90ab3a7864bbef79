#include "entry/list_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "entry/flash_button.h"

namespace {
constexpr int kGlyphSize = 24;
}

TListPanel* TListPanel::Sources(QWidget* container, int width) {
  auto* panel = new TListPanel(container, {QStringLiteral("lvSourseIncomeInfo"),
                                           QStringLiteral("Список источников выплат"),
                                           {{QStringLiteral("Источники выплат"), width}},
                                           QStringLiteral("fbAddSourseIncome"),
                                           QStringLiteral("Добавить источник выплат"),
                                           QStringLiteral("fbDeleteSourseIncome"),
                                           QStringLiteral("Удалить источник выплат"),
                                           QStringLiteral("fbEditSourseIncome"),
                                           QStringLiteral("Редактировать источник выплат"),
                                           false,
                                           true});
  container->layout()->addWidget(panel);
  return panel;
}

TListPanel::TListPanel(QWidget* parent, const TOptions& options) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  list_ = new QTreeWidget(this);
  list_->setObjectName(options.ListName);
  list_->setToolTip(options.ListHint);
  list_->setAccessibleName(options.ListHint);
  QStringList captions;
  for (const TColumn& c : options.Columns) captions << c.Caption;
  list_->setColumnCount(static_cast<int>(captions.size()));
  list_->setHeaderLabels(captions);
  // The columns share the list's width, whatever the window's size: fixed
  // widths wider than the list made it scroll sideways and hid a column. A
  // width set beforehand stays the least a stretched column takes, so it is
  // never more than the column's caption needs.
  for (int i = 0; i < static_cast<int>(options.Columns.size()); ++i)
    list_->setColumnWidth(i, std::min(options.Columns[static_cast<size_t>(i)].Width,
                                      list_->header()->sectionSizeHint(i)));
  list_->header()->setSectionResizeMode(QHeaderView::Stretch);
  list_->header()->setSectionsClickable(false);
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  if (options.KeepSelectionVisible) {
    // A selected row stays marked when the list loses the focus.
    QPalette p = list_->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    list_->setPalette(p);
  }
  list_->installEventFilter(this);

  auto* buttons = new QVBoxLayout();
  add_ = MakeButton(options.AddName, options.AddHint, TGlyphArt::Add);
  delete_ = MakeButton(options.DeleteName, options.DeleteHint, TGlyphArt::Delete);
  edit_ = MakeButton(options.EditName, options.EditHint, TGlyphArt::Edit);
  buttons->addWidget(add_);
  buttons->addWidget(delete_);
  buttons->addWidget(edit_);
  buttons->addStretch();
  if (options.ButtonsLeft) row->addLayout(buttons);
  row->addWidget(list_, 1);
  if (!options.ButtonsLeft) row->addLayout(buttons);

  // A row added goes on with the focus in the list, on the new row, so that
  // Enter edits it and Insert adds the next.
  connect(add_, &TFlashButton::clicked, this, [this] {
    const int before = RowCount();
    const QPointer<TListPanel> alive = this;
    emit addClicked();
    if (alive && RowCount() > before && list_->isVisible()) list_->setFocus(Qt::OtherFocusReason);
  });
  connect(delete_, &TFlashButton::clicked, this, &TListPanel::deleteClicked);
  connect(edit_, &TFlashButton::clicked, this, &TListPanel::editRequested);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, &TListPanel::editRequested);
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection& deselected) {
            for (const QModelIndex& i : deselected.indexes())
              if (i.column() == 0) emit rowDeselected(i.row());
            for (const QModelIndex& i : selected.indexes())
              if (i.column() == 0) emit rowSelected(i.row());
          });
}

TFlashButton* TListPanel::MakeButton(const QString& name, const QString& hint, TGlyphArt art) {
  auto* button = new TFlashButton(this);
  button->setObjectName(name);
  button->SetGlyph(MakeGlyphStrip(art, kGlyphSize));
  button->setToolTip(hint);
  button->setAccessibleName(hint);
  button->setFixedSize(kGlyphSize + 8, kGlyphSize + 8);
  button->SetTabStop(true);
  return button;
}

bool TListPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if ((keyEvent->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // The keys do what the buttons beside the list do, through the same
    // buttons, so a switched-off button is switched off for its key too and
    // a deletion asks what a click on the delete button asks.
    TFlashButton* button = nullptr;
    switch (keyEvent->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: button = edit_; break;
      case Qt::Key_Insert: button = add_; break;
      case Qt::Key_Delete: button = delete_; break;
      default: return false;
    }
    if (button->isEnabled()) button->Click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TListPanel::SetButtonsEnabled(bool enabled) {
  add_->setEnabled(enabled);
  delete_->setEnabled(enabled);
  edit_->setEnabled(enabled);
}

int TListPanel::RowCount() const { return list_->topLevelItemCount(); }

void TListPanel::AddRow(const QStringList& texts) { new QTreeWidgetItem(list_, texts); }

void TListPanel::SetRow(int row, const QStringList& texts) {
  QTreeWidgetItem* item = list_->topLevelItem(row);
  for (int c = 0; c < texts.size(); ++c) item->setText(c, texts[c]);
}

void TListPanel::RemoveRow(int row) { delete list_->takeTopLevelItem(row); }

void TListPanel::ClearRows() { list_->clear(); }

void TListPanel::SelectRow(int row) {
  if (row < 0 || row >= RowCount()) {
    list_->clearSelection();
    return;
  }
  QTreeWidgetItem* item = list_->topLevelItem(row);
  list_->setCurrentItem(item);
  item->setSelected(true);
  list_->scrollToItem(item);
}

int TListPanel::SelectedRow() const {
  const QList<QTreeWidgetItem*> rows = list_->selectedItems();
  return rows.isEmpty() ? -1 : list_->indexOfTopLevelItem(rows.first());
}
