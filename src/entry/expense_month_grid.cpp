/*
 * Builds a grid with one row of four column heads, then one row per month: a check box in column 0
 * and four currency edits in columns 1 to 4. BoxToggled and CellChanged keep each month's box and
 * cells in step, guided by two flags. loading_ marks changes made by Load or SetMonthsEnabled.
 * typing_ marks the tick that CellChanged itself sets. Neither kind of change emits
 * boxChangedByUser or moves the focus. Load fills the grid from a bit set and the stored groups,
 * and TickedMonths, Entered and Total read the controls back.
 */
#include "entry/expense_month_grid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "entry/masked_edit.h"
#include "entry/month_grid.h"
#include "entry/widget_values.h"

namespace {

// Object-name prefixes in the same order as Heads() and Part(). The month number from 1 is
// appended, so cell 2 of March is named "meWorkPayExpenses3".
const std::array<const char*, TExpenseMonthGrid::kCells> kCellPrefixes = {
    "meMatExpenses", "meAmortizationDeduct", "meWorkPayExpenses", "meOtherExpenses"};

// The cell-th value of a group, in head order.
template <class Group>
auto& Part(Group& g, int cell) {
  // Any cell other than 0, 1 or 2 falls to OtherExpenses. As a template, it returns a const
  // reference for the const groups in Load and a writable one in Entered.
  switch (cell) {
    case 0:
      return g.MatExpenses;
    case 1:
      return g.AmortizationDeduct;
    case 2:
      return g.WorkPayExpenses;
    default:
      return g.OtherExpenses;
  }
}

}  // namespace

// A function-local static, built on the first call and then shared by the constructor and every
// caller.
const std::array<QString, TExpenseMonthGrid::kCells>& TExpenseMonthGrid::Heads() {
  static const std::array<QString, kCells> heads = {
      QStringLiteral("Мат. расходы:"), QStringLiteral("Аморт-е от-я:"), QStringLiteral("На труд:"),
      QStringLiteral("Прочие:")};
  return heads;
}

TExpenseMonthGrid::TExpenseMonthGrid(QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(1);
  // The heads sit in row 0, columns 1 to kCells. Column 0 of that row stays empty above the boxes.
  for (int c = 0; c < kCells; ++c) {
    heads_[static_cast<size_t>(c)] = new QLabel(Heads()[static_cast<size_t>(c)], this);
    grid->addWidget(heads_[static_cast<size_t>(c)], 0, c + 1);
  }
  // Month m takes grid row m + 1, under the heads.
  for (int m = 0; m < 12; ++m) {
    const auto i = static_cast<size_t>(m);
    const QString number = QString::number(m + 1);
    const QString& name = TMonthGrid::MonthNames()[i];
    // The rows stand beside the income months, which show the names; the
    // box carries its month's name for a screen reader, with its group, as
    // the income month beside it has a box of that name too.
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("chbExpenseInfo") + number);
    box->setAccessibleName(QStringLiteral("Расходы: ") + name);
    box->setToolTip(name);
    boxes_[i] = box;
    grid->addWidget(box, m + 1, 0, Qt::AlignRight);
    // m is captured by value, so each box reports its own month index.
    connect(box, &QCheckBox::toggled, this, [this, m](bool on) { BoxToggled(m, on); });
    for (int c = 0; c < kCells; ++c) {
      auto* cell = new TMaskedEdit(TMaskedEdit::edtCurrency, 8, 2, this);
      cell->setObjectName(QString::fromLatin1(kCellPrefixes[static_cast<size_t>(c)]) + number);
      QString head = Heads()[static_cast<size_t>(c)];
      // The accessible name of the cell becomes "<month>, На труд" for the head "На труд:".
      head.chop(1);  // the colon
      cell->setAccessibleName(name + QStringLiteral(", ") + head);
      cell->setMinimumWidth(55);
      cell->setMaximumWidth(100);
      cells_[i][static_cast<size_t>(c)] = cell;
      grid->addWidget(cell, m + 1, c + 1);
      // changed goes through CellChanged, which may tick the box. edited is passed straight on as
      // cellEdited.
      connect(cell, &TMaskedEdit::changed, this, [this, m, c] { CellChanged(m, c); });
      connect(cell, &TMaskedEdit::edited, this, &TExpenseMonthGrid::cellEdited);
    }
  }
  // The stretch in the column after the last cell takes any spare width, so the cells, capped at
  // 100 pixels, stay packed to the left.
  grid->setColumnStretch(kCells + 1, 1);
}

int TExpenseMonthGrid::FirstRowTop() const {
  int heads = 0;
  // Takes the tallest head's size hint plus the layout's vertical spacing, and assumes no top
  // margin, which the constructor sets to 0. With heads 17 high and spacing 1, January starts 18
  // pixels down.
  for (const QLabel* head : heads_) heads = std::max(heads, head->sizeHint().height());
  return heads + static_cast<const QGridLayout*>(layout())->verticalSpacing();
}

void TExpenseMonthGrid::BoxToggled(int month, bool checked) {
  // A click, the space bar or a screen reader's toggle: the user's change.
  if (!loading_ && !typing_) emit boxChangedByUser(month);
  // An unticked month loses its four sums, whoever cleared the box. If clear() makes a cell emit
  // changed, CellChanged sees empty text and leaves the box as it is.
  if (!checked) {
    for (int c = 0; c < kCells; ++c) Cell(month, c)->clear();
  } else if (!loading_ && !typing_ && Cell(month, 0)->isEnabled()) {
    // Focus moves only on the user's tick, and only when the month's first cell takes input.
    Cell(month, 0)->setFocus();
  }
}

void TExpenseMonthGrid::CellChanged(int month, int cell) {
  // Only non-empty text ticks the box. typing_ makes the resulting BoxToggled treat the tick as
  // not the user's, so the focus stays in the cell being typed into.
  if (!Cell(month, cell)->text().isEmpty() && !Box(month)->isChecked()) {
    typing_ = true;
    Box(month)->setChecked(true);
    typing_ = false;
  }
  // Emitted on every change of a cell's text, whether or not the box was ticked.
  emit cellChanged();
}

// Bit m of set is month m, so 0x0005 ticks January and March. Each box is set before its cells. An
// unticked month therefore gets its cells cleared first and then shown empty. A ticked month's
// loaded text finds its box already ticked.
void TExpenseMonthGrid::Load(const std::array<mTExpenseGroup, 12>& groups, uint16_t set) {
  loading_ = true;
  for (int m = 0; m < 12; ++m) {
    const bool on = set & (1u << m);
    Box(m)->setChecked(on);
    for (int c = 0; c < kCells; ++c)
      ShowStoredText(Cell(m, c),
                     on ? MoneyText(Part(groups[static_cast<size_t>(m)], c)) : QString());
  }
  loading_ = false;
}

// The inverse of Load's layout: bit m is set while month m's box is ticked.
uint16_t TExpenseMonthGrid::TickedMonths() const {
  uint16_t set = 0;
  for (int m = 0; m < 12; ++m)
    if (Box(m)->isChecked()) set |= uint16_t(1u << m);
  return set;
}

std::optional<mTExpenseGroup> TExpenseMonthGrid::Entered(int month) const {
  mTExpenseGroup group;
  bool any = false;
  for (int c = 0; c < kCells; ++c) {
    // The text is trimmed before the test, so a cell holding only spaces counts as empty. The
    // member for an empty cell keeps the value a default-built mTExpenseGroup gives it.
    const QString text = Cell(month, c)->text().trimmed();
    if (text.isEmpty()) continue;
    any = true;
    Part(group, c) = MoneyOfText(text);
  }
  return any ? std::optional(group) : std::nullopt;
}

Money TExpenseMonthGrid::Total() const {
  Money sum;
  for (int m = 0; m < 12; ++m)
    for (int c = 0; c < kCells; ++c) sum += MoneyOfText(Cell(m, c)->text());
  return sum;
}

void TExpenseMonthGrid::SetMonthsEnabled(bool enabled) {
  // The frame switches the months; the user has changed nothing.
  loading_ = true;
  // Disabling unticks each box before disabling it and empties every cell. Enabling only restores
  // input: boxes stay unticked and cells stay empty.
  for (int m = 0; m < 12; ++m) {
    if (!enabled) Box(m)->setChecked(false);
    Box(m)->setEnabled(enabled);
    for (int c = 0; c < kCells; ++c) {
      if (!enabled) Cell(m, c)->clear();
      SetInputEnabled(Cell(m, c), enabled);
    }
  }
  loading_ = false;
}
