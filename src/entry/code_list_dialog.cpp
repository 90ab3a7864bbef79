/*
 * Builds the shared code-list form from its .ui layout, renames it and its list, and sizes the
 * columns. FitTo widens the dialog and name column to the longest name once, either on request or
 * at first show. Enter, a double click and "Да" all reach the virtual Choose, which a derived
 * picker overrides.
 */
#include "entry/code_list_dialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

#include "entry/widget_values.h"
#include "ui_code_list_dialog.h"

namespace {
constexpr int kCodeWidth = 60;
constexpr int kNameWidth = 570;
}  // namespace

TCodeListDialog::TCodeListDialog(QWidget* owner, const QString& objectName, const QString& caption,
                                 const QString& listName, const QString& nameColumn)
    : QDialog(owner), ui_(std::make_unique<Ui::fmCodeList>()) {
  ui_->setupUi(this);
  setObjectName(objectName);
  setWindowTitle(caption);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  QTreeWidget* list = ui_->lvCodes;
  list->setObjectName(listName);
  list->headerItem()->setText(1, nameColumn);
  // Choose goes in through a lambda, so a row chosen after construction reaches a derived picker's
  // override.
  SetUpCodeList(this, list, [this] { Choose(); });
  list->setColumnWidth(0, kCodeWidth);
  list->setColumnWidth(1, kNameWidth);

  connect(ui_->bnYes, &QPushButton::clicked, this, [this] { Choose(); });
  connect(ui_->bnCansel, &QPushButton::clicked, this, &QDialog::reject);
}

TCodeListDialog::~TCodeListDialog() = default;

QTreeWidget* TCodeListDialog::List() const {
  return ui_->lvCodes;
}
QPushButton* TCodeListDialog::YesButton() const {
  return ui_->bnYes;
}
QPushButton* TCodeListDialog::CancelButton() const {
  return ui_->bnCansel;
}

QTreeWidgetItem* TCodeListDialog::AddRow(const QString& code, const QString& name) {
  return new QTreeWidgetItem(ui_->lvCodes, QStringList{code, name});
}

void TCodeListDialog::Choose() {
  accept();
}

void TCodeListDialog::FitTo(const QSize& available) {
  fitted_ = true;
  QTreeWidget* list = ui_->lvCodes;
  const QFontMetrics metrics(list->font());
  int longest = 0;
  // Only the name column (text 1) of each top-level row is measured; an empty list leaves longest
  // at 0, so the name column stays 570.
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    longest = std::max(longest, metrics.horizontalAdvance(list->topLevelItem(i)->text(1)));
  // A cell keeps a margin on either side of its text.
  const int margin =
      2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
  const int nameWidth = std::max(kNameWidth, longest + margin + 8);
  // Around the columns: the list's frame, its scroll bar, the dialog's margins.
  const QMargins margins = layout()->contentsMargins();
  const int chrome = 2 * list->frameWidth() +
                     list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) +
                     margins.left() + margins.right();
  // The window frame needs room on the screen too.
  const int room = available.width() - 2 * 16;
  // Example: with chrome 40 and only short names, 60 + 570 + 40 = 670 is raised to 680; with room
  // for 1000 the dialog is 680 wide and the name column gets 680 - 40 - 60 = 580.
  const int width = std::min(std::max(kCodeWidth + nameWidth + chrome, 680), room);
  resize(width, height());
  // The name column keeps at least 570 even where room has cut the width below what the columns
  // need.
  list->setColumnWidth(1, std::max(kNameWidth, width - chrome - kCodeWidth));
}

void TCodeListDialog::showEvent(QShowEvent* event) {
  // FitTo sets fitted_, so a call made before the first show is kept, and later shows never refit.
  if (!fitted_) {
    const QScreen* shown = screen();
    if (shown) FitTo(shown->availableGeometry().size());
  }
  QDialog::showEvent(event);
}
