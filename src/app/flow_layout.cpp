/*
 * Measuring and placing share one routine. setGeometry calls Arrange to place the items, and
 * heightForWidth calls it to measure only, so the height a parent reserves matches the rows that
 * are later placed. The layout owns its items: takeAt hands one over to the caller, and the
 * destructor deletes whatever is left.
 */
#include "app/flow_layout.h"

#include <QWidget>
#include <algorithm>

TFlowLayout::TFlowLayout(int horizontalSpacing, int verticalSpacing, bool heading)
    : horizontalSpacing_(horizontalSpacing), verticalSpacing_(verticalSpacing), heading_(heading) {}

TFlowLayout::~TFlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void TFlowLayout::addItem(QLayoutItem* item) {
  items_.append(item);
}

int TFlowLayout::count() const {
  return static_cast<int>(items_.size());
}

QLayoutItem* TFlowLayout::itemAt(int index) const {
  // QList::value gives nullptr past the end, which tells callers iterating by index that there are
  // no more items.
  return items_.value(index);
}

QLayoutItem* TFlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  return items_.takeAt(index);
}

Qt::Orientations TFlowLayout::expandingDirections() const {
  // Asks for no more room than the size hint in either direction.
  return {};
}

bool TFlowLayout::hasHeightForWidth() const {
  return true;
}

// Only the width matters here; the zero height is ignored and the result includes the top and
// bottom margins.
int TFlowLayout::heightForWidth(int width) const {
  return Arrange(QRect(0, 0, width, 0), false);
}

QSize TFlowLayout::minimumSize() const {
  // As narrow as the widest item: everything else can go on a line of its own.
  QSize size;
  for (const QLayoutItem* item : items_)
    if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TFlowLayout::sizeHint() const {
  // Everything on one line.
  int width = 0;
  int height = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    if (width > 0) width += horizontalSpacing_;
    width += item->sizeHint().width();
    height = std::max(height, item->sizeHint().height());
  }
  const QMargins m = contentsMargins();
  return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void TFlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Arrange(rect, true);
}

int TFlowLayout::Arrange(const QRect& rect, bool place) const {
  const QRect all = rect.marginsRemoved(contentsMargins());
  QRect area = all;
  int y = area.y();
  int taken = 0;
  // One line at a time: gather what fits, then place it centred in its height.
  qsizetype next = 0;
  while (next < items_.size()) {
    std::vector<QLayoutItem*> line;
    int width = 0;
    int height = 0;
    for (; next < items_.size(); ++next) {
      QLayoutItem* item = items_[next];
      if (item->isEmpty()) continue;
      const QSize hint = item->sizeHint();
      // The first non-empty item of a line is always taken, even when wider than the area, so
      // every pass advances. Example: width 200, spacing 6, hints 120 and 90 give 216 > 200, so 90
      // starts the next line.
      const int wanted = line.empty() ? hint.width() : width + horizontalSpacing_ + hint.width();
      if (!line.empty() && wanted > area.width()) break;
      line.push_back(item);
      width = wanted;
      height = std::max(height, hint.height());
    }
    if (line.empty()) break;
    if (place) {
      int x = area.x();
      for (QLayoutItem* item : line) {
        const QSize hint = item->sizeHint();
        // An item wider than the area is cut to the area's width rather than spilling past it.
        const int w = std::min(hint.width(), area.width());
        item->setGeometry(QRect(x, y + (height - hint.height()) / 2, w, hint.height()));
        x += w + horizontalSpacing_;
      }
    }
    // Spacing counts only between lines; y also steps past the last line, but it is used only for
    // placing.
    if (taken > 0) taken += verticalSpacing_;
    taken += height;
    y += height + verticalSpacing_;
    // Under a heading the lines that follow start beside it, when that
    // leaves room for the widest item.
    if (heading_ && area == all && line.size() > 1) {
      const int indent = line.front()->sizeHint().width() + horizontalSpacing_;
      int widest = 0;
      for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) widest = std::max(widest, item->sizeHint().width());
      if (all.width() - indent >= widest) area.setLeft(all.left() + indent);
    }
  }
  const QMargins m = contentsMargins();
  return taken + m.top() + m.bottom();
}
