/*
 * Builds twelve caption-and-field pairs into a grid, with the months running down the columns, and
 * keeps each box and its field in step through BoxToggled and FieldChanged. The flags loading_ and
 * typing_ are set around changes the grid makes itself, so those changes neither report a user
 * change nor move the focus. Load fills the months from stored values and a bit set, Value reads
 * one month back, and SetMonthsEnabled switches all months at once.
 */
#include "entry/month_grid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace {

void SetWhite(QWidget* w, bool white) {
  QPalette p = w->palette();
  // A disabled field takes the window colour as its base, so it reads grey; an enabled one is
  // white.
  p.setColor(QPalette::Base, white ? QColor(Qt::white) : w->palette().color(QPalette::Window));
  w->setPalette(p);
}

}  // namespace

const std::array<QString, 12>& TMonthGrid::MonthNames() {
  static const std::array<QString, 12> names = {
      QStringLiteral("Январь"),  QStringLiteral("Февраль"), QStringLiteral("Март"),
      QStringLiteral("Апрель"),  QStringLiteral("Май"),     QStringLiteral("Июнь"),
      QStringLiteral("Июль"),    QStringLiteral("Август"),  QStringLiteral("Сентябрь"),
      QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"),  QStringLiteral("Декабрь")};
  return names;
}

TMonthGrid::TMonthGrid(QWidget* parent, const TOptions& options) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  // Columns below 1 are taken as 1, so the row count never divides by zero.
  const int columns = std::max(1, options.Columns);
  // Rounds up: 2 columns give 6 rows, while 5 columns give 3 rows and so fill only 4 columns.
  const int rows = (12 + columns - 1) / columns;
  for (int m = 0; m < 12; ++m) {
    const auto i = static_cast<size_t>(m);
    const QString number = QString::number(m + 1);
    const QString& month = MonthNames()[i];
    const QString name = options.Group.isEmpty() ? month : options.Group + QStringLiteral(": ") + month;
    auto* field = new TMaskedEdit(options.FieldType, options.WholeLength, options.FractionalLength, this);
    field->setObjectName(options.FieldPrefix + number);
    field->setAccessibleName(name);
    field->setMaximumWidth(110);
    fields_[i] = field;
    QWidget* caption = nullptr;
    if (options.CheckBoxes) {
      auto* box = new QCheckBox(month, this);
      if (!options.Group.isEmpty()) box->setAccessibleName(name);
      box->setObjectName(options.BoxPrefix + number);
      box->setLayoutDirection(Qt::RightToLeft);  // the text stands left of the box
      boxes_[i] = box;
      caption = box;
      connect(box, &QCheckBox::toggled, this, [this, m](bool on) { BoxToggled(m, on); });
    } else {
      auto* label = new QLabel(month + u':', this);
      label->setBuddy(field);
      labels_[i] = label;
      caption = label;
    }
    connect(field, &TMaskedEdit::changed, this, [this, m] { FieldChanged(m); });
    // With 6 rows, m = 7 (August) lands in row 1, with its caption in column 2 and its field in
    // column 3.
    const int row = m % rows, column = (m / rows) * 2;
    grid->addWidget(caption, row, column, Qt::AlignRight);
    grid->addWidget(field, row, column + 1);
  }
  grid->setColumnStretch(columns * 2, 1);
  grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 0, columns * 2);
  // Tab runs month by month, as the paper is read: a month's box, its
  // field, the next month's box (each field is made before its box).
  QWidget* previous = nullptr;
  for (int m = 0; m < 12; ++m) {
    // A grid with labels has no boxes, so only its fields enter the tab order.
    for (QWidget* w : {static_cast<QWidget*>(Box(m)), static_cast<QWidget*>(Field(m))}) {
      if (!w) continue;
      if (previous) setTabOrder(previous, w);
      previous = w;
    }
  }
}

void TMonthGrid::BoxToggled(int month, bool checked) {
  // A click, the space bar or a screen reader's toggle: the user's change.
  if (!loading_ && !typing_) emit boxChangedByUser(month);
  TMaskedEdit* field = Field(month);
  // Clearing a box empties its field during Load and SetMonthsEnabled too; the field's change then
  // finds the field empty and leaves the box alone.
  if (!checked) {
    field->clear();
  } else if (!loading_ && !typing_ && field->isEnabled()) {
    field->setFocus();
  }
}

void TMonthGrid::FieldChanged(int month) {
  QCheckBox* box = Box(month);
  // Returns when there are no boxes, when the field is empty, or when the box is already ticked;
  // the empty case also ends the echo of the clear in BoxToggled.
  if (!box || Field(month)->text().isEmpty() || box->isChecked()) return;
  // typing_ keeps the tick from reporting boxChangedByUser and from moving the focus.
  typing_ = true;
  box->setChecked(true);
  typing_ = false;
}

void TMonthGrid::Load(const std::array<Money, 12>& values, uint16_t set) {
  loading_ = true;
  for (int m = 0; m < 12; ++m) {
    const auto i = static_cast<size_t>(m);
    // Bit m of set turns month m on: set 5 turns on January and March.
    const bool on = set & (1u << m);
    if (QCheckBox* box = Box(m)) box->setChecked(on);
    QString text;
    // The stored decimal point becomes the comma the field types.
    if (on) text = QString::fromStdString(values[i].ToStoredText()).replace(u'.', u',');
    fields_[i]->ShowStored(text);  // whole, even with more decimals than typed
  }
  loading_ = false;
}

Money TMonthGrid::Value(int month) const {
  const TMaskedEdit* field = Field(month);
  // An unticked box gives Money() whatever its field holds. A grid with labels goes by the field
  // alone, and text that does not parse also gives Money().
  if (Box(month) && !Box(month)->isChecked()) return Money();
  return Money::Parse(field->text().trimmed().toStdString(), ',').value_or(Money());
}

void TMonthGrid::SetMonthsEnabled(bool enabled) {
  // The frame switches the months; the user has changed nothing.
  loading_ = true;
  for (int m = 0; m < 12; ++m) {
    if (QCheckBox* box = Box(m)) {
      if (!enabled) box->setChecked(false);
      box->setEnabled(enabled);
    }
    if (QLabel* label = Label(m)) label->setEnabled(enabled);
    TMaskedEdit* field = Field(m);
    if (!enabled) field->clear();
    field->setEnabled(enabled);
    SetWhite(field, enabled);
  }
  loading_ = false;
}
