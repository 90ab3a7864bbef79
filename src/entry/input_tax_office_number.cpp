#include "entry/input_tax_office_number.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "entry/widget_values.h"

TfmInputInspectionNumber::TfmInputInspectionNumber(QWidget* owner,
                                                   const std::vector<TInspectionEntry>& entries)
    : QDialog(owner) {
  setObjectName(QStringLiteral("fmInputInspectionNumber"));
  setWindowTitle(QStringLiteral("Справочник инспекций"));
  auto* layout = new QVBoxLayout(this);
  lvInspections = AddCodeList(this, layout, QStringLiteral("lvInspections"),
                              QStringLiteral("Наименование региона"), [this] { accept(); });
  for (const TInspectionEntry& e : entries)
    new QTreeWidgetItem(lvInspections, QStringList{e.Code, e.Name});

  const TYesNoButtons buttons = AddYesNoRow(this, layout, "bnYes");
  bnYes = buttons.Yes;
  bnCansel = buttons.No;
  resize(680, 420);

  connect(bnYes, &QPushButton::clicked, this, &QDialog::accept);
  connect(bnCansel, &QPushButton::clicked, this, &QDialog::reject);
  connect(lvInspections, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!item) return;
    chosenCode_ = item->text(0);
    chosenName_ = item->text(1);
  });
}

void TfmInputInspectionNumber::Preselect(const QString& code) {
  chosenCode_ = code;
  chosenName_.clear();
  for (int i = 0; i < lvInspections->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lvInspections->topLevelItem(i);
    if (item->text(0) == code) {
      lvInspections->setCurrentItem(item);
      lvInspections->scrollToItem(item);
      lvInspections->setFocus();
      return;
    }
  }
}
