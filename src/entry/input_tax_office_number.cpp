/*
 * Lists one row per inspection entry and mirrors the current row's code and name into chosenCode_
 * and chosenName_ whenever the selection moves. Preselect stores a code directly, so one the list
 * lacks stays chosen with an empty name.
 */
#include "entry/input_tax_office_number.h"

#include <QTreeWidget>

TfmInputInspectionNumber::TfmInputInspectionNumber(QWidget* owner,
                                                   const std::vector<TInspectionEntry>& entries)
    : TCodeListDialog(owner, QStringLiteral("fmInputInspectionNumber"),
                      QStringLiteral("Справочник инспекций"), QStringLiteral("lvInspections"),
                      QStringLiteral("Наименование региона")) {
  for (const TInspectionEntry& e : entries) AddRow(e.Code, e.Name);
  connect(List(), &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // A null current item leaves the previous choice as it was.
    if (!item) return;
    chosenCode_ = item->text(0);
    chosenName_ = item->text(1);
  });
}

void TfmInputInspectionNumber::Preselect(const QString& code) {
  chosenCode_ = code;
  // The name is cleared first; a found row refills it through the currentItemChanged handler,
  // unless that row is already current.
  chosenName_.clear();
  QTreeWidget* list = List();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    if (item->text(0) == code) {
      list->setCurrentItem(item);
      list->scrollToItem(item);
      list->setFocus();
      return;
    }
  }
}

QString TfmInputInspectionNumber::NameOf(const QString& code) const {
  // An empty code returns at once rather than matching a row with an empty code.
  if (code.isEmpty()) return {};
  const QTreeWidget* list = List();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    if (item->text(0) == code) return item->text(1);
  }
  return {};
}
