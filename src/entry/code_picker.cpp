#include "entry/code_picker.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/cp1251.h"
#include "entry/prompter.h"
#include "entry/widget_values.h"

namespace {
QString FromCp(const std::string& text) { return QString::fromStdString(cp1251::ToUtf8(text)); }

std::optional<TPicked> Pick(TPrompter& prompter, TfmCodePicker& picker, int current) {
  picker.Preselect(static_cast<uint16_t>(current));
  if (prompter.Exec(picker) != QDialog::Accepted) return std::nullopt;
  const std::optional<uint16_t> code = picker.ChosenCode();
  if (!code) return std::nullopt;
  return TPicked{*code, picker.ChosenName()};
}
}  // namespace

TfmCodePicker::TfmCodePicker(QWidget* owner, const QString& name, const QString& caption,
                             const QString& nameColumn, const std::vector<reftables::TCodeName>& table)
    : QDialog(owner) {
  setObjectName(name);
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  lvCodes = AddCodeList(this, layout, QStringLiteral("lvCodes"), nameColumn, [this] { accept(); });
  for (const reftables::TCodeName& row : table)
    new QTreeWidgetItem(lvCodes, QStringList{QString::fromStdString(row.Code), FromCp(row.Name)});

  const TYesNoButtons buttons = AddYesNoRow(this, layout, "bnYes");
  bnYes = buttons.Yes;
  bnCansel = buttons.No;
  resize(680, 420);

  connect(bnYes, &QPushButton::clicked, this, &QDialog::accept);
  connect(bnCansel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmCodePicker::Preselect(uint16_t stored) {
  lvCodes->clearSelection();
  lvCodes->setCurrentItem(nullptr);
  const QString code = QString::fromStdString(reftables::PreselectCode(stored));
  for (int i = 0; i < lvCodes->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lvCodes->topLevelItem(i);
    if (item->text(0) == code) {
      lvCodes->setCurrentItem(item);
      item->setSelected(true);
      lvCodes->scrollToItem(item);
      break;
    }
  }
  lvCodes->setFocus();
}

std::optional<uint16_t> TfmCodePicker::ChosenCode() const {
  const QList<QTreeWidgetItem*> selected = lvCodes->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  return static_cast<uint16_t>(selected.constFirst()->text(0).toUInt());
}

QString TfmCodePicker::ChosenName() const {
  const QList<QTreeWidgetItem*> selected = lvCodes->selectedItems();
  return selected.isEmpty() ? QString() : selected.constFirst()->text(1);
}

TfmDocType::TfmDocType(QWidget* owner)
    : TfmCodePicker(owner, QStringLiteral("fmDocType"), QStringLiteral("Справочник видов документов"),
                    QStringLiteral("Наименование документа"), reftables::DocumentKinds()) {}

TfmRegionName::TfmRegionName(QWidget* owner)
    : TfmCodePicker(owner, QStringLiteral("fmRegionName"), QStringLiteral("Справочник регионов"),
                    QStringLiteral("Наименование региона"), reftables::Regions()) {}

std::optional<TPicked> PickDocType(TPrompter& prompter, QWidget* owner, int current) {
  TfmDocType picker(owner);
  return Pick(prompter, picker, current);
}

std::optional<TPicked> PickRegion(TPrompter& prompter, QWidget* owner, int current) {
  TfmRegionName picker(owner);
  return Pick(prompter, picker, current);
}
