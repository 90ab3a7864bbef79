#pragma once
// TMonthGrid: twelve months, January to December, each a caption (a check
// box, or a plain label) and a field. With check boxes the two follow each
// other: clearing a box empties its field, ticking it by hand moves the focus
// to its field, and typing into a field ticks its box. A month counts only
// when its box is ticked and its field holds something.
//
// Used for the income of a source per month, the business income per month
// and the children per month of the standard deductions; the object names
// of boxes and fields are given by the user of the grid ("chb" + "me" make
// chb1..chb12 and me1..me12).

#include <QWidget>
#include <array>
#include <cstdint>

#include "base/money.h"
#include "entry/masked_edit.h"

class QCheckBox;
class QLabel;

class TMonthGrid : public QWidget {
  Q_OBJECT
 public:
  struct TOptions {
    bool CheckBoxes = true;  // otherwise labels "Январь:" ...
    QString BoxPrefix = QStringLiteral("chb");
    QString FieldPrefix = QStringLiteral("me");
    TMaskedEdit::TEditTypeControlEnum FieldType = TMaskedEdit::edtCurrency;
    uint16_t WholeLength = 8;
    uint16_t FractionalLength = 2;
    int Columns = 2;  // months run down the columns
    // Where a screen shows two grids, the group each belongs to: a screen
    // reader then hears "Доходы: Январь", not a second "Январь".
    QString Group;
  };

  explicit TMonthGrid(QWidget* parent = nullptr) : TMonthGrid(parent, TOptions()) {}
  TMonthGrid(QWidget* parent, const TOptions& options);

  static const std::array<QString, 12>& MonthNames();

  // month 0..11. Box() is nullptr for a grid with labels.
  QCheckBox* Box(int month) const { return boxes_[static_cast<size_t>(month)]; }
  QLabel* Label(int month) const { return labels_[static_cast<size_t>(month)]; }
  TMaskedEdit* Field(int month) const { return fields_[static_cast<size_t>(month)]; }

  // Shows the months of set (bit m for month m) with their values and clears
  // the others, without moving the focus.
  void Load(const std::array<Money, 12>& values, uint16_t set);
  // What a month stores: its value when it counts, else 0.
  Money Value(int month) const;
  // Enabled: boxes and fields take input. Disabled: every box is cleared and
  // disabled, every field emptied, disabled and grey.
  void SetMonthsEnabled(bool enabled);

 signals:
  // A box was ticked or cleared by the user, however (click, key, a screen
  // reader's toggle); not by Load, SetMonthsEnabled or typing into its field,
  // which sends its own change.
  void boxChangedByUser(int month);

 private:
  void BoxToggled(int month, bool checked);
  void FieldChanged(int month);

  std::array<QCheckBox*, 12> boxes_{};
  std::array<QLabel*, 12> labels_{};
  std::array<TMaskedEdit*, 12> fields_{};
  bool loading_ = false;
  bool typing_ = false;
};
