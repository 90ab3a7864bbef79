#pragma once
// TExpenseMonthGrid: documented expenses month by month, January to December
// from top to bottom, each month a check box and four sums under the column
// heads "Мат. расходы:", "Аморт-е от-я:", "На труд:" and "Прочие:".
//
// Box and cells follow each other as in TMonthGrid: clearing a box empties
// the month's four cells, ticking it by hand moves the focus to the month's
// material cell, and typing into any cell ticks the box without moving the
// focus. A month counts only while its box is ticked.
//
// Object names are the business section's: chbExpenseInfoN and
// meMatExpensesN, meAmortizationDeductN, meWorkPayExpensesN, meOtherExpensesN
// for month N from 1. The boxes show no caption (the grid stands beside the
// income months, which name the rows) but carry the month's name as
// accessible name; each cell the month and its column head ("Март, Мат.
// расходы").

#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "model/business_income.h"

class QCheckBox;
class QLabel;
class TMaskedEdit;

class TExpenseMonthGrid : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCells = 4;  // material, depreciation, labour, other

  explicit TExpenseMonthGrid(QWidget* parent = nullptr);

  // The column heads, in cell order.
  static const std::array<QString, kCells>& Heads();

  // month 0..11, cell 0..3 in head order.
  QCheckBox* Box(int month) const { return boxes_[static_cast<size_t>(month)]; }
  TMaskedEdit* Cell(int month, int cell) const {
    return cells_[static_cast<size_t>(month)][static_cast<size_t>(cell)];
  }

  // Shows the months of set (bit m for month m) with their groups and clears
  // the others, without moving the focus.
  void Load(const std::array<mTExpenseGroup, 12>& groups, uint16_t set);
  // The months whose boxes are ticked.
  uint16_t TickedMonths() const;
  // The month's four cells (empty counts as 0), or nullopt when all four are
  // empty.
  std::optional<mTExpenseGroup> Entered(int month) const;
  // The sum of all 48 cells; empty cells count as 0.
  Money Total() const;
  // How far below the grid's top January's row starts (under the heads), so
  // that a neighbour can line its months up with these.
  int FirstRowTop() const;
  // Enabled: boxes and cells take input. Disabled: every box is cleared and
  // disabled, every cell emptied, disabled and grey.
  void SetMonthsEnabled(bool enabled);

 signals:
  // A box was ticked or cleared by the user, however (click, key, a screen
  // reader's toggle); not by Load, SetMonthsEnabled or typing into a cell.
  void boxChangedByUser(int month);
  // A cell's text changed (typed, emptied by its box or loaded).
  void cellChanged();
  // A cell's text was accepted as an edit (the document notification).
  void cellEdited();

 private:
  void BoxToggled(int month, bool checked);
  void CellChanged(int month, int cell);

  std::array<QLabel*, kCells> heads_{};
  std::array<QCheckBox*, 12> boxes_{};
  std::array<std::array<TMaskedEdit*, kCells>, 12> cells_{};
  bool loading_ = false;
  bool typing_ = false;
};
