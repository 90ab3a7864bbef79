#pragma once
// The pickers of the built-in tables: TfmDocType ("Справочник видов
// документов") and TfmRegionName ("Справочник регионов"). Each lists its
// table with the code in the first column and the name in the second, opens
// on the row of the code the caller holds now, and closes with OK on "Да",
// Enter or a double click, with Cancel on "Нет" or Escape.
//
// A picker is made for one use. Callers run it through the dialog seam
// (TPrompter::Exec) with PickDocType / PickRegion, so tests answer it like
// any other dialog.

#include <cstdint>
#include <optional>
#include <vector>

#include "entry/code_list_dialog.h"
#include "entry/field_binding.h"
#include "model/reference_tables.h"

class TPrompter;

class TfmCodePicker : public TCodeListDialog {
  Q_OBJECT
 public:
  // name: object name of the dialog; nameColumn: caption of the second column.
  TfmCodePicker(QWidget* owner, const QString& name, const QString& caption,
                const QString& nameColumn, const std::vector<reftables::TCodeName>& table);

  // Selects and focuses the row of the stored code ("01" for 0); a code
  // without a row leaves nothing selected.
  void Preselect(uint16_t stored);

  // The selected row, if any: its code's value and its name.
  std::optional<uint16_t> ChosenCode() const;
  QString ChosenName() const;
};

class TfmDocType : public TfmCodePicker {
  Q_OBJECT
 public:
  explicit TfmDocType(QWidget* owner);
};

class TfmRegionName : public TfmCodePicker {
  Q_OBJECT
 public:
  explicit TfmRegionName(QWidget* owner);
};

// Open the picker on current through prompter; the chosen row's code and
// name (a picker binding takes them, see field_binding.h). nullopt when the user
// cancelled, or closed it with OK while no row was selected (a code without
// a row opens with none): the caller then keeps what it had.
std::optional<TPicked> PickDocType(TPrompter& prompter, QWidget* owner, int current);
std::optional<TPicked> PickRegion(TPrompter& prompter, QWidget* owner, int current);

// The row of a table whose code has the value of typed ("7" and "07" are
// kind 7, "9901" Байконур); nullopt for a text that is no code of the table.
std::optional<TPicked> FindDocType(const QString& typed);
std::optional<TPicked> FindRegion(const QString& typed);
// A code of either table as the picker lists it: two digits at least ("07").
QString TableCodeText(int code);
