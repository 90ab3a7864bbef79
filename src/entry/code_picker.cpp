/*
 * Fills a code picker from a reference table, converting each cp1251 name to a QString. Pick
 * preselects the caller's code, runs the dialog through TPrompter and reads back the selected row.
 * Find matches typed text against a table by numeric value without any dialog. TfmDocType and
 * TfmRegionName only fix the table and captions.
 */
#include "entry/code_picker.h"

#include <QTreeWidget>

#include "base/cp1251.h"
#include "entry/prompter.h"

namespace {
QString FromCp(const std::string& text) {
  return QString::fromStdString(cp1251::ToUtf8(text));
}

// Gives nullopt when Exec returns anything but Accepted or when no row is selected. Otherwise it
// gives the code read from the row's first column and the row's shown name.
std::optional<TPicked> Pick(TPrompter& prompter, TfmCodePicker& picker, int current) {
  picker.Preselect(static_cast<uint16_t>(current));
  if (prompter.Exec(picker) != QDialog::Accepted) return std::nullopt;
  const std::optional<uint16_t> code = picker.ChosenCode();
  if (!code) return std::nullopt;
  return TPicked{*code, picker.ChosenName()};
}

std::optional<TPicked> Find(const std::vector<reftables::TCodeName>& table, const QString& typed) {
  bool ok = false;
  // Example: " 07 " trims to "07" and reads as 7; "abc" fails and "0" reads as 0, and both give
  // nullopt, so code 0 is never found.
  const uint value = typed.trimmed().toUInt(&ok);
  if (!ok || value == 0) return std::nullopt;
  for (const reftables::TCodeName& row : table)
    if (row.Value() == value) return TPicked{static_cast<int>(value), FromCp(row.Name)};
  return std::nullopt;
}
}  // namespace

TfmCodePicker::TfmCodePicker(QWidget* owner, const QString& name, const QString& caption,
                             const QString& nameColumn,
                             const std::vector<reftables::TCodeName>& table)
    : TCodeListDialog(owner, name, caption, QStringLiteral("lvCodes"), nameColumn) {
  for (const reftables::TCodeName& row : table)
    AddRow(QString::fromStdString(row.Code), FromCp(row.Name));
}

void TfmCodePicker::Preselect(uint16_t stored) {
  QTreeWidget* list = List();
  // Clearing first makes sure a code without a row leaves no earlier selection or current item
  // behind.
  list->clearSelection();
  list->setCurrentItem(nullptr);
  const QString code = QString::fromStdString(reftables::PreselectCode(stored));
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    // Rows match on the exact text of the first column; the first match wins.
    if (item->text(0) == code) {
      list->setCurrentItem(item);
      item->setSelected(true);
      list->scrollToItem(item);
      break;
    }
  }
  list->setFocus();
}

std::optional<uint16_t> TfmCodePicker::ChosenCode() const {
  const QList<QTreeWidgetItem*> selected = List()->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  // Example: a row listed as "07" yields 7; the first column's text is read as an unsigned number
  // and narrowed to 16 bits.
  return static_cast<uint16_t>(selected.constFirst()->text(0).toUInt());
}

QString TfmCodePicker::ChosenName() const {
  const QList<QTreeWidgetItem*> selected = List()->selectedItems();
  return selected.isEmpty() ? QString() : selected.constFirst()->text(1);
}

TfmDocType::TfmDocType(QWidget* owner)
    : TfmCodePicker(owner, QStringLiteral("fmDocType"),
                    QStringLiteral("Справочник видов документов"),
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

std::optional<TPicked> FindDocType(const QString& typed) {
  return Find(reftables::DocumentKinds(), typed);
}

std::optional<TPicked> FindRegion(const QString& typed) {
  return Find(reftables::Regions(), typed);
}

// Uses the same PreselectCode text that Preselect searches the first column for.
QString TableCodeText(int code) {
  return QString::fromStdString(reftables::PreselectCode(static_cast<uint16_t>(code)));
}
