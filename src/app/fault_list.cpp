#include "app/fault_list.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QTreeWidget* MakeList(QWidget* parent, const QString& name, const QString& accessible,
                      const QStringList& columns) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setAccessibleName(accessible);
  list->setColumnCount(int(columns.size()));
  list->setHeaderLabels(columns);
  list->setRootIsDecorated(false);
  // A long message wraps onto more lines of its row rather than being cut.
  list->setUniformRowHeights(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->header()->setSectionsClickable(false);
  list->header()->setStretchLastSection(true);
  list->setWordWrap(true);
  return list;
}

}  // namespace

TfmFaultList::TfmFaultList(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("fmFaultList"));
  setWindowTitle(QStringLiteral("Проверка декларации"));
  resize(760, 320);

  auto* column = new QVBoxLayout(this);
  lbState_ = new QLabel(this);
  lbState_->setObjectName(QStringLiteral("lbState"));
  lbState_->setWordWrap(true);
  column->addWidget(lbState_);

  pages_ = new QStackedWidget(this);
  lvFaults_ = MakeList(pages_, QStringLiteral("lvFaults"), QStringLiteral("Ошибки в декларации"),
                       {QStringLiteral("Раздел"), QStringLiteral("Ошибка")});
  lvFaults_->setColumnWidth(0, 210);
  lvResult_ = MakeList(pages_, QStringLiteral("lvResult"), QStringLiteral("Итоги декларации"),
                       {QStringLiteral("Показатель"), QStringLiteral("Сумма")});
  lvResult_->setColumnWidth(0, 210);
  pages_->addWidget(lvFaults_);
  pages_->addWidget(lvResult_);
  column->addWidget(pages_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  bnFix_ = new QPushButton(QStringLiteral("Исправить"), this);
  bnFix_->setObjectName(QStringLiteral("bnFix"));
  auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
  close->setObjectName(QStringLiteral("bnClose"));
  buttons->addWidget(bnFix_);
  buttons->addWidget(close);
  column->addLayout(buttons);

  // A message row is as tall as its wrapped text at the column's width,
  // whether the user drags the column or resizes the window (the message
  // column stretches with the list). Fitted once the list has settled at its
  // new width: the header takes the new width after the viewport's resize.
  connect(lvFaults_->header(), &QHeaderView::sectionResized, this, [this](int column) {
    if (column == 1) FitRowsLater();
  });
  lvFaults_->viewport()->installEventFilter(this);

  // Enter and a double click both arrive as the row's activation.
  connect(lvFaults_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { Choose(item); });
  connect(bnFix_, &QPushButton::clicked, this, [this] { Choose(lvFaults_->currentItem()); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  auto* escape = new QAction(this);
  escape->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(escape, &QAction::triggered, this, &QWidget::close);
  addAction(escape);
}

void TfmFaultList::ShowFaults(std::vector<TDeclarationFault> faults,
                              const std::vector<TResultBar::TShown>& result,
                              const QString& resultFailure) {
  const int chosen = lvFaults_->indexOfTopLevelItem(lvFaults_->currentItem());
  faults_ = std::move(faults);
  lvFaults_->clear();
  for (const TDeclarationFault& f : faults_) {
    auto* item = new QTreeWidgetItem(lvFaults_, {f.Fault.Section, f.Fault.Message});
    item->setToolTip(1, f.Fault.Message);
  }
  // The section column as wide as its longest name, up to half the list.
  lvFaults_->resizeColumnToContents(0);
  lvFaults_->setColumnWidth(
      0, std::min(lvFaults_->columnWidth(0), lvFaults_->viewport()->width() / 2));
  FitRows();
  if (!faults_.empty()) {
    lbState_->setText(
        QStringLiteral("Найдено ошибок: %1. Выберите ошибку и нажмите Enter, чтобы перейти к ней.")
            .arg(faults_.size()));
    const int row = std::clamp(chosen, 0, int(faults_.size()) - 1);
    lvFaults_->setCurrentItem(lvFaults_->topLevelItem(row));
    pages_->setCurrentWidget(lvFaults_);
    bnFix_->setEnabled(true);
    return;
  }
  lbState_->setText(QStringLiteral("Проверка декларации завершена успешно"));
  lvResult_->clear();
  if (!resultFailure.isEmpty())
    new QTreeWidgetItem(lvResult_, {QStringLiteral("Итоги не рассчитаны"), resultFailure});
  for (const TResultBar::TShown& line : result)
    new QTreeWidgetItem(lvResult_, {line.Caption, line.Text});
  pages_->setCurrentWidget(lvResult_);
  bnFix_->setEnabled(false);
}

void TfmFaultList::FitRows() {
  // The tree lays rows out one line high whatever the width; a message
  // longer than its column would be cut short with an ellipsis.
  const int width = lvFaults_->header()->sectionSize(1) - 8;
  if (width <= 0) return;
  const QFontMetrics metrics(lvFaults_->font());
  const int line = metrics.height() + 2;
  for (int i = 0; i < lvFaults_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lvFaults_->topLevelItem(i);
    const int height =
        metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, item->text(1)).height() +
        2;
    item->setSizeHint(1, QSize(width, std::max(line, height)));
  }
  // Rows laid out before the new heights keep the old ones otherwise.
  lvFaults_->doItemsLayout();
}

bool TfmFaultList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lvFaults_->viewport() && event->type() == QEvent::Resize) FitRowsLater();
  return QWidget::eventFilter(watched, event);
}

void TfmFaultList::FitRowsLater() {
  if (fitPending_) return;
  fitPending_ = true;
  QTimer::singleShot(0, this, [this] {
    fitPending_ = false;
    FitRows();
  });
}

QString TfmFaultList::State() const {
  return lbState_->text();
}

void TfmFaultList::Choose(QTreeWidgetItem* item) {
  const int row = lvFaults_->indexOfTopLevelItem(item);
  if (row < 0 || row >= int(faults_.size())) return;
  // A copy: leading to the fault refreshes this list.
  const TDeclarationFault fault = faults_[size_t(row)];
  emit faultChosen(fault);
}
