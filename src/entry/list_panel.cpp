#include "entry/list_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "entry/flash_button.h"

namespace {
constexpr int kGlyphSize = 24;

// Rows as high as their wrapped text in the column's present width. The
// tree asks its delegate for a row's height without the column's width, so
// by itself it would measure every text on one line and cut the wrapped
// lines off.
class TWrappingDelegate : public QStyledItemDelegate {
 public:
  explicit TWrappingDelegate(QTreeView* view) : QStyledItemDelegate(view), view_(view) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem line(option);
    line.rect.setWidth(-1);
    const QSize whole = QStyledItemDelegate::sizeHint(line, index);
    QStyleOptionViewItem wrapped(option);
    // The style wraps only within a valid rectangle: some height is needed.
    wrapped.rect = QRect(0, 0, view_->header()->sectionSize(index.column()), 1);
    return {whole.width(), QStyledItemDelegate::sizeHint(wrapped, index).height()};
  }

  // A text that cannot show whole even wrapped (a word wider than its
  // column) shows whole in a tip over its row.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() == QEvent::ToolTip && index.isValid() &&
        index.data(Qt::ToolTipRole).isNull()) {
      const QString text = index.data(Qt::DisplayRole).toString();
      const int margin =
          2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
      const int room = std::max(1, option.rect.width() - margin);
      const QRect need =
          option.fontMetrics.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, text);
      if (need.width() > room || need.height() > option.rect.height()) {
        QToolTip::showText(event->globalPos(), text, view, option.rect);
        return true;
      }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }

 private:
  QTreeView* view_;
};

}  // namespace

std::vector<int> FitColumnWidths(const std::vector<int>& need, const std::vector<int>& least,
                                 int room) {
  const size_t n = need.size();
  std::vector<int> widths(n);
  if (n == 0) return widths;
  std::vector<int> want(n);
  for (size_t i = 0; i < n; ++i) want[i] = std::max(need[i], least[i]);
  const int wanted = std::accumulate(want.begin(), want.end(), 0);
  if (wanted <= room) {
    const int spare = room - wanted;
    for (size_t i = 0; i < n; ++i)
      widths[i] = want[i] + spare / int(n) + (int(i) < spare % int(n) ? 1 : 0);
    return widths;
  }
  // The largest common cap at which the columns still fit.
  auto total = [&](int cap) {
    int sum = 0;
    for (size_t i = 0; i < n; ++i) sum += std::max(least[i], std::min(want[i], cap));
    return sum;
  };
  int low = 0, high = *std::max_element(want.begin(), want.end());
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    if (total(mid) <= room)
      low = mid;
    else
      high = mid - 1;
  }
  for (size_t i = 0; i < n; ++i) widths[i] = std::max(least[i], std::min(want[i], low));
  // The pixels a common cap leaves over go to the columns it cut.
  int left = room - std::accumulate(widths.begin(), widths.end(), 0);
  for (size_t i = 0; i < n && left > 0; ++i)
    if (widths[i] < want[i]) ++widths[i], --left;
  return widths;
}

// The list asks for the width of its content: its layout then gives the rows
// what they need before it spreads spare room.
class TListPanel::TList : public QTreeWidget {
 public:
  TList(TListPanel* panel) : QTreeWidget(panel), panel_(panel) {}

  // One row's text in column on one line, as the delegate paints it.
  int ItemWidth(int row, int column) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect.setWidth(-1);
    const QModelIndex index = model()->index(row, column);
    return itemDelegateForIndex(index)->sizeHint(option, index).width();
  }

  QSize sizeHint() const override {
    QSize size = QTreeWidget::sizeHint();
    const std::vector<int>& content = panel_->ContentWidths();
    size.setWidth(std::accumulate(content.begin(), content.end(), 0) + Chrome());
    return size;
  }
  QSize minimumSizeHint() const override {
    QSize size = QTreeWidget::minimumSizeHint();
    int captions = 0;
    for (int c = 0; c < columnCount(); ++c) captions += panel_->CaptionWidth(c);
    size.setWidth(std::max(size.width(), captions + Chrome()));
    return size;
  }

 private:
  // The frame on both sides and room for the scroll bar that long lists
  // show, so that a list growing by a row does not start to wrap.
  int Chrome() const {
    return 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  }
  TListPanel* panel_;
};

TListPanel* TListPanel::Sources(QWidget* container) {
  auto* panel = new TListPanel(container, {QStringLiteral("lvSourseIncomeInfo"),
                                           QStringLiteral("Список источников выплат"),
                                           {QStringLiteral("Источники выплат")},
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
  list_ = new TList(this);
  list_->setObjectName(options.ListName);
  list_->setToolTip(options.ListHint);
  list_->setAccessibleName(options.ListHint);
  list_->setColumnCount(static_cast<int>(options.Columns.size()));
  list_->setHeaderLabels(options.Columns);
  figureColumns_ = options.FigureColumns;
  for (int c : figureColumns_)
    list_->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  // The columns share the list's width exactly, whatever the window's size
  // (fixed widths wider than the list made it scroll sideways and hid a
  // column); FitColumns sets them.
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(QHeaderView::Fixed);
  list_->header()->setSectionsClickable(false);
  list_->setWordWrap(true);
  list_->setItemDelegate(new TWrappingDelegate(list_));
  list_->viewport()->installEventFilter(this);
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  if (options.KeepSelectionVisible) {
    // A selected row stays marked when the list loses the focus.
    QPalette p = list_->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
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
  if (watched == list_->viewport() && event->type() == QEvent::Resize) FitColumns();
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if ((keyEvent->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // The keys do what the buttons beside the list do, through the same
    // buttons, so a switched-off button is switched off for its key too and
    // a deletion asks what a click on the delete button asks.
    TFlashButton* button = nullptr;
    switch (keyEvent->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        button = edit_;
        break;
      case Qt::Key_Insert:
        button = add_;
        break;
      case Qt::Key_Delete:
        button = delete_;
        break;
      default:
        return false;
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

int TListPanel::CaptionWidth(int column) const {
  return list_->header()->sectionSizeHint(column);
}

const std::vector<int>& TListPanel::ContentWidths() const {
  if (!contentKnown_) {
    contentWidths_.assign(static_cast<size_t>(list_->columnCount()), 0);
    for (int c = 0; c < list_->columnCount(); ++c) {
      int& width = contentWidths_[static_cast<size_t>(c)];
      width = CaptionWidth(c);
      for (int row = 0; row < RowCount(); ++row)
        width = std::max(width, static_cast<TList*>(list_)->ItemWidth(row, c));
    }
    contentKnown_ = true;
  }
  return contentWidths_;
}

void TListPanel::RowsChanged() {
  contentKnown_ = false;
  // A screen fills its list row by row: the columns are fitted once, after
  // the last row, not again for every row.
  if (fitPending_) return;
  fitPending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (fitPending_) FitColumns();
  });
}

void TListPanel::FitColumns() {
  fitPending_ = false;
  const int n = list_->columnCount();
  const std::vector<int>& need = ContentWidths();
  std::vector<int> least(static_cast<size_t>(n));
  for (int c = 0; c < n; ++c) least[static_cast<size_t>(c)] = CaptionWidth(c);
  const std::vector<int> widths = FitColumnWidths(need, least, list_->viewport()->width());
  bool changed = false;
  for (int c = 0; c < n; ++c) {
    if (list_->header()->sectionSize(c) == widths[static_cast<size_t>(c)]) continue;
    list_->header()->resizeSection(c, widths[static_cast<size_t>(c)]);
    changed = true;
  }
  // Rows wrapped to the old widths take their heights anew.
  if (changed) list_->doItemsLayout();
  list_->updateGeometry();
}

int TListPanel::RowCount() const {
  return list_->topLevelItemCount();
}

void TListPanel::AddRow(const QStringList& texts) {
  AlignFigures(new QTreeWidgetItem(list_, texts));
  RowsChanged();
}

void TListPanel::SetRow(int row, const QStringList& texts) {
  QTreeWidgetItem* item = list_->topLevelItem(row);
  for (int c = 0; c < texts.size(); ++c) item->setText(c, texts[c]);
  AlignFigures(item);
  RowsChanged();
}

void TListPanel::AlignFigures(QTreeWidgetItem* item) const {
  for (int c : figureColumns_) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

void TListPanel::RemoveRow(int row) {
  delete list_->takeTopLevelItem(row);
  RowsChanged();
}

void TListPanel::ClearRows() {
  list_->clear();
  RowsChanged();
}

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
