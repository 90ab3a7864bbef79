/*
 * Edits the declaration's business-income sources. A list panel shows the activities, and for the
 * selected one the frame shows its income, by month or for the period, and its expenses:
 * documented by month, documented for the period, or not documented. Undocumented expenses are
 * shown as a 20 % norm of the income. The constructor builds the two month grids, binds two values
 * of the whole declaration, and ties two groups of controls to the list. ShowIncome and
 * ShowExpenses load the current source into the controls; StoreIncome and StoreExpenses write the
 * controls back into it. The mode boxes choose which panels are visible, IncomeChanged and
 * ExpenseChanged keep the result-expense panel current, and SetDataControls empties and disables
 * everything while there is no source.
 */
#include "entry/frame_business_income.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "entry/expense_month_grid.h"
#include "entry/frame_context.h"
#include "entry/input_business_income.h"
#include "entry/list_panel.h"
#include "entry/masked_edit.h"
#include "entry/month_grid.h"
#include "entry/prompter.h"
#include "entry/widget_values.h"
#include "model/business_income.h"
#include "ui_frame_business_income.h"

TfrBusinessIncome::TfrBusinessIncome(QWidget* owner, TFrameContext& context)
    : TBoundFrame(owner, context, check_section::kBusiness, TCheckShape::StopAtFirst),
      ui_(std::make_unique<Ui::TfrBusinessIncome>()) {
  ui_->setupUi(this);
  sourses_ = TListPanel::Sources(ui_->pnlSourses);
  TMonthGrid::TOptions months;
  months.BoxPrefix = QStringLiteral("chbIncomeSum");
  months.FieldPrefix = QStringLiteral("meIncomeSum");
  months.Columns = 1;
  months.Group = QStringLiteral("Доходы");
  incomeMonths_ = new TMonthGrid(ui_->pnlIncomeMonth, months);
  for (int m = 0; m < 12; ++m) incomeMonths_->Field(m)->setMaximumWidth(85);
  // Dense rows: the section fits the program's smallest window.
  static_cast<QGridLayout*>(incomeMonths_->layout())->setVerticalSpacing(1);
  ui_->pnlIncomeMonth->layout()->addWidget(incomeMonths_);
  expenseMonths_ = new TExpenseMonthGrid(ui_->pnlExpensesMonth);
  ui_->pnlExpensesMonth->layout()->addWidget(expenseMonths_);
  // Beside the expense grid the income months name its rows too: their rows
  // start level with its January. Without that grid the band would only
  // leave a gap under "Ввод доходов по месяцам" (ShowMonthAlignment).
  ui_->pnlIncomeAlign->setFixedHeight(ui_->chbChargeSumEveryMonth->sizeHint().height() +
                                      expenseMonths_->FirstRowTop());
  ui_->layoutContent->setStretch(1, 1);  // the editor takes the height to spare
  ui_->layoutTop->setStretch(0, 1);
  ui_->layoutEditor->setStretch(1, 1);

  // The two values of the whole declaration.
  Bind().Integer(ui_->meAppV, TField<int64_t>([this] { return int64_t(Document().DocumentsV()); },
                                              [this](const int64_t& n) {
                                                Document().SetDocumentsV(static_cast<uint32_t>(n));
                                              }));
  Bind().Sum(ui_->meActualPrepayment, Field(&mTDeclaration::ActualPrepayment));

  // The list's row count comes from SourceCount, and each row shows the source's activity type
  // converted from CP1251.
  activity_ = &EditsList(
      sourses_, [this] { return SourceCount(); },
      [this](int i) { return QStringList{FromCp1251(Source(i)->ActivityType)}; });
  // Resolved at each call rather than captured once, so both groups always act on whichever source
  // the list currently has selected.
  const auto current = [this] { return Source(CurrentSource()); };
  // Each group pairs a loader and a saver for the current source; SendsOn names the user edits
  // that belong to the group.
  auto& income = activity_->Bind().Group([this, current] { ShowIncome(*current()); },
                                         [this, current] { StoreIncome(*current()); });
  for (int m = 0; m < 12; ++m) {
    // A month field's edited signal goes to the group, while its changed signal also reaches
    // IncomeChanged, so the norm follows every change of its text.
    income.SendsOn(incomeMonths_->Field(m), &TMaskedEdit::edited);
    connect(incomeMonths_->Field(m), &TMaskedEdit::changed, this,
            &TfrBusinessIncome::IncomeChanged);
  }
  // Ticking a month box or switching the income mode is also an edit of the income group.
  income.SendsOn(incomeMonths_, &TMonthGrid::boxChangedByUser)
      .SendsOn(ui_->meIncomeSum, &TMaskedEdit::edited)
      .SendsOn(ui_->chbIncomeByMonth, &QCheckBox::toggled);
  connect(ui_->meIncomeSum, &TMaskedEdit::changed, this, &TfrBusinessIncome::IncomeChanged);
  // The expense group covers the month grid's cells and boxes, the four period cells and both
  // expense mode boxes.
  auto& expenses = activity_->Bind().Group([this, current] { ShowExpenses(*current()); },
                                           [this, current] { StoreExpenses(*current()); });
  expenses.SendsOn(expenseMonths_, &TExpenseMonthGrid::cellEdited)
      .SendsOn(expenseMonths_, &TExpenseMonthGrid::boxChangedByUser)
      .SendsOn(ui_->chbIsConfirmedExpensies, &QCheckBox::toggled)
      .SendsOn(ui_->chbChargeSumEveryMonth, &QCheckBox::toggled);
  // Every change of a grid cell reaches ExpenseChanged, so the result total stays current while
  // the user types.
  connect(expenseMonths_, &TExpenseMonthGrid::cellChanged, this,
          &TfrBusinessIncome::ExpenseChanged);
  for (TMaskedEdit* cell : {ui_->meMatExpenses, ui_->meAmortizationDeduct, ui_->meWorkPayExpenses,
                            ui_->meOtherExpenses}) {
    expenses.SendsOn(cell, &TMaskedEdit::edited);
    connect(cell, &TMaskedEdit::changed, this, &TfrBusinessIncome::ExpenseChanged);
  }
  // The panel shows the total rounded for reading; the exact amount is kept.
  activity_->Bind().Value<Money>(
      CurrentField(current, &mTBusinessIncome::ResultExpense),
      [this](const Money& total) { ShowResultExpense(total); }, [this] { return resultExpense_; });
  // ShowIncome and ShowExpenses set the mode boxes with their signals blocked, so their toggled
  // handlers never run during a load; the panels are brought in line with the boxes here instead.
  activity_->OnLoaded([this](int) {
    ShowIncomeMode();
    ShowExpenseMode();
  });
  // Once the last source is gone, the controls are emptied and disabled.
  activity_->OnEmptied([this] { SetDataControls(false); });
  // The modes follow every change of their boxes, not only clicks: a screen
  // reader's toggle action changes a box without clicking it.
  connect(ui_->chbIncomeByMonth, &QCheckBox::toggled, this, &TfrBusinessIncome::IncomeByMonthClick);
  connect(ui_->chbIsConfirmedExpensies, &QCheckBox::toggled, this,
          &TfrBusinessIncome::IsConfirmedExpensiesClick);
  connect(ui_->chbChargeSumEveryMonth, &QCheckBox::toggled, this,
          &TfrBusinessIncome::ChargeSumEveryMonthClick);

  // The list panel's buttons are handled by the three handlers at the end of this file.
  connect(sourses_, &TListPanel::addClicked, this, &TfrBusinessIncome::AddSourseClick);
  connect(sourses_, &TListPanel::editRequested, this, &TfrBusinessIncome::EditSourseClick);
  connect(sourses_, &TListPanel::deleteClicked, this, &TfrBusinessIncome::DeleteSourseClick);

  // Runs last, so every binding and connection above is already in place when the document's
  // values arrive.
  FillFromDocument();
}

TfrBusinessIncome::~TfrBusinessIncome() = default;

mTBusinessIncome* TfrBusinessIncome::Source(int index) const {
  return RecordAt(Document().BusinessIncomeList(), index);
}

int TfrBusinessIncome::SourceCount() const {
  return RecordCount(Document().BusinessIncomeList());
}

// The data controls are on only while at least one source exists.
void TfrBusinessIncome::Filled() {
  activity_->Refill();
  SetDataControls(SourceCount() > 0);
}

// dataOn_ is kept for ShowExpenseMode, which enables the by-month expense box only while data is
// on and expenses are documented.
void TfrBusinessIncome::SetDataControls(bool on) {
  dataOn_ = on;
  // The program sets the mode boxes: their handlers stay out of it.
  const QSignalBlocker quiet1(ui_->chbIncomeByMonth), quiet2(ui_->chbIsConfirmedExpensies),
      quiet3(ui_->chbChargeSumEveryMonth);
  if (!on) {
    // In the empty state every mode box returns to ticked, and every field and the stored total
    // are emptied.
    ui_->chbIncomeByMonth->setChecked(true);
    ui_->meIncomeSum->clear();
    ui_->chbIsConfirmedExpensies->setChecked(true);
    ui_->chbChargeSumEveryMonth->setChecked(true);
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{
             ui_->meMatExpenses, ui_->meAmortizationDeduct, ui_->meWorkPayExpenses,
             ui_->meOtherExpenses, ui_->pnlResultExpense, ui_->meAppV, ui_->meActualPrepayment})
      field->clear();
    resultExpense_ = Money();
  }
  // Clearing the months (when off) empties their fields too.
  incomeMonths_->SetMonthsEnabled(on);
  expenseMonths_->SetMonthsEnabled(on);
  // The by-month expense box is left out here on purpose: ShowExpenseMode below decides whether it
  // is enabled.
  ui_->chbIncomeByMonth->setEnabled(on);
  ui_->chbIsConfirmedExpensies->setEnabled(on);
  for (TMaskedEdit* field :
       {ui_->meIncomeSum, ui_->meMatExpenses, ui_->meAmortizationDeduct, ui_->meWorkPayExpenses,
        ui_->meOtherExpenses, ui_->meAppV, ui_->meActualPrepayment})
    SetInputEnabled(field, on);
  for (QLabel* label :
       {ui_->lbIncomeSum, ui_->lbMatExpenses, ui_->lbAmortizationDeduct, ui_->lbWorkPayExpenses,
        ui_->lbOtherExpenses, ui_->lbResultExpense, ui_->lbAppV, ui_->lbActualPrepayment})
    label->setEnabled(on);
  // The boxes were changed with their signals blocked, so the panels have to be brought in line
  // with them here.
  ShowIncomeMode();
  ShowExpenseMode();
}

void TfrBusinessIncome::ShowIncomeMode() {
  const bool byMonth = ui_->chbIncomeByMonth->isChecked();
  ui_->pnlIncomeMonth->setVisible(byMonth);
  ui_->pnlIncomePeriod->setVisible(!byMonth);
  ShowMonthAlignment();
}

// The band is visible only when the income months sit beside the expense month grid: income by
// month, and expenses documented and by month. Unticking either expense box hides the band
// together with that grid.
void TfrBusinessIncome::ShowMonthAlignment() {
  ui_->pnlIncomeAlign->setVisible(ui_->chbIncomeByMonth->isChecked() &&
                                  ui_->chbIsConfirmedExpensies->isChecked() &&
                                  ui_->chbChargeSumEveryMonth->isChecked());
}

// The result panel is visible when expenses are undocumented (it then shows the norm) or are
// entered for the period; with monthly expenses it is hidden.
void TfrBusinessIncome::ShowExpenseMode() {
  const bool confirmed = ui_->chbIsConfirmedExpensies->isChecked();
  const bool byMonth = ui_->chbChargeSumEveryMonth->isChecked();
  ui_->chbChargeSumEveryMonth->setEnabled(dataOn_ && confirmed);
  ui_->pnlExpensesMonth->setVisible(confirmed && byMonth);
  ui_->pnlExpensePeriod->setVisible(confirmed && !byMonth);
  ui_->pnlExpenseRes->setVisible(!confirmed || !byMonth);
  ShowMonthAlignment();
}

// In month mode all twelve fields are summed, whether or not their boxes are ticked.
Money TfrBusinessIncome::IncomeShown() const {
  if (!ui_->chbIncomeByMonth->isChecked()) return MoneyOfText(ui_->meIncomeSum->text());
  Money sum;
  for (int m = 0; m < 12; ++m) sum += MoneyOfText(incomeMonths_->Field(m)->text());
  return sum;
}

// For example, an income of 1 234,56 roubles gives 246,912, which is rounded to 246,91.
void TfrBusinessIncome::ShowNorm() {
  // 20 % of a sum in kopecks is a multiple of 0,2 kopeck: never a tie, so the
  // exact product rounds as the floating-point one would.
  const Money norm = Money::MulDivToKopecks(IncomeShown(), Money::FromRoubles(20), 100);
  ShowResultExpense(norm);
}

// resultExpense_ keeps the exact amount for the binding above, while the panel shows only the
// rounded reading text.
void TfrBusinessIncome::ShowResultExpense(Money total) {
  resultExpense_ = total;
  ui_->pnlResultExpense->setText(ReadingMoneyText(total));
}

// In month mode the grid gives the total; otherwise it is the sum of the four period cells.
void TfrBusinessIncome::ShowExpenseTotal() {
  Money total;
  if (ui_->chbChargeSumEveryMonth->isChecked()) {
    total = expenseMonths_->Total();
  } else {
    for (TMaskedEdit* cell : {ui_->meMatExpenses, ui_->meAmortizationDeduct, ui_->meWorkPayExpenses,
                              ui_->meOtherExpenses})
      total += MoneyOfText(cell->text());
  }
  ShowResultExpense(total);
}

// Income counts for the result only while expenses are undocumented, because only then is the
// result the norm.
void TfrBusinessIncome::IncomeChanged() {
  if (!ui_->chbIsConfirmedExpensies->isChecked()) ShowNorm();
}

// Expense edits count only while expenses are documented; otherwise the result is the norm of the
// income.
void TfrBusinessIncome::ExpenseChanged() {
  if (ui_->chbIsConfirmedExpensies->isChecked()) ShowExpenseTotal();
}

// Switching the income mode changes which fields IncomeShown reads, so the norm is worked out
// again.
void TfrBusinessIncome::IncomeByMonthClick() {
  ShowIncomeMode();
  if (!ui_->chbIsConfirmedExpensies->isChecked()) ShowNorm();
}

// Ticking the box switches the result from the norm to the expense total; unticking it switches
// back.
void TfrBusinessIncome::IsConfirmedExpensiesClick() {
  ShowExpenseMode();
  if (ui_->chbIsConfirmedExpensies->isChecked())
    ShowExpenseTotal();
  else
    ShowNorm();
}

// The total switches between the grid's total and the four period cells.
void TfrBusinessIncome::ChargeSumEveryMonthClick() {
  ShowExpenseMode();
  ShowExpenseTotal();
}

// The box is set with its signal blocked, so IncomeByMonthClick does not run in the middle of a
// load. The side that is not used is emptied: month mode clears the period field, and period mode
// loads the grid empty with mask 0.
void TfrBusinessIncome::ShowIncome(const mTBusinessIncome& source) {
  const QSignalBlocker quiet(ui_->chbIncomeByMonth);
  ui_->chbIncomeByMonth->setChecked(source.IncomeByMonth());
  if (source.IncomeByMonth()) {
    std::array<Money, 12> values{};
    for (int m = 0; m < 12; ++m) values[static_cast<size_t>(m)] = source.GetMonthIncome(m);
    incomeMonths_->Load(values, source.IncomeMonths);
    ui_->meIncomeSum->clear();
  } else {
    incomeMonths_->Load({}, 0);
    ShowStoredText(ui_->meIncomeSum, MoneyText(source.PeriodIncome()));
  }
}

// The ticked months that hold something, else the period's sum.
void TfrBusinessIncome::StoreIncome(mTBusinessIncome& source) const {
  if (!ui_->chbIncomeByMonth->isChecked()) {
    source.SetIncomeByMonth(false);
    source.SetPeriodIncome(MoneyOfText(ui_->meIncomeSum->text()));
    return;
  }
  // Bit m stands for month m, with January at bit 0. A month counts only if it is ticked and its
  // field is not blank. For example, ticked January and March with March blank give a mask of 1.
  uint16_t incomeSet = 0;
  bool anyTicked = false;
  std::array<Money, 12> income{};
  for (int m = 0; m < 12; ++m) {
    const bool ticked = incomeMonths_->Box(m)->isChecked();
    anyTicked = anyTicked || ticked;
    if (ticked && !incomeMonths_->Field(m)->text().trimmed().isEmpty()) {
      incomeSet |= uint16_t(1u << m);
      income[static_cast<size_t>(m)] = incomeMonths_->Value(m);
    }
  }
  if (incomeSet != 0) {
    source.SetIncomeByMonth(true);
    source.IncomeMonths = incomeSet;
    for (int m = 0; m < 12; ++m) source.SetMonthIncome(m, income[static_cast<size_t>(m)]);
  } else if (anyTicked) {
    source.SetIncomeByMonth(false);  // the months were all emptied: the period sum stays
  } else {
    // No month is ticked at all, so the period field's text becomes the period income. In the
    // all-emptied case above, the stored period sum is kept instead.
    source.SetIncomeByMonth(false);
    source.SetPeriodIncome(MoneyOfText(ui_->meIncomeSum->text()));
  }
}

void TfrBusinessIncome::ShowExpenses(const mTBusinessIncome& source) {
  const QSignalBlocker quiet1(ui_->chbIsConfirmedExpensies), quiet2(ui_->chbChargeSumEveryMonth);
  // For undocumented expenses, the by-month box and the cells are left as they are, because they
  // are hidden.
  ui_->chbIsConfirmedExpensies->setChecked(source.ExpensesConfirmed());
  // Without documented expenses the cells keep what they show: they are hidden.
  if (!source.ExpensesConfirmed()) return;
  ui_->chbChargeSumEveryMonth->setChecked(source.ExpensesByMonth());
  QLineEdit* period[] = {ui_->meMatExpenses, ui_->meAmortizationDeduct, ui_->meWorkPayExpenses,
                         ui_->meOtherExpenses};
  if (source.ExpensesByMonth()) {
    std::array<mTExpenseGroup, 12> groups{};
    for (int m = 0; m < 12; ++m) groups[static_cast<size_t>(m)] = source.GetMonthExpenses(m);
    // The grid is loaded with the twelve stored groups and the source's month mask, and the period
    // cells are emptied.
    expenseMonths_->Load(groups, source.ExpenseMonths);
    for (QLineEdit* cell : period) cell->clear();
  } else {
    const mTExpenseGroup& g = source.GetPeriodExpenses();
    const Money values[] = {g.MatExpenses, g.AmortizationDeduct, g.WorkPayExpenses,
                            g.OtherExpenses};
    for (int c = 0; c < 4; ++c) ShowStoredText(period[c], MoneyText(values[c]));
    expenseMonths_->Load({}, 0);
  }
}

// None documented, the months with any entry, or the period's.
void TfrBusinessIncome::StoreExpenses(mTBusinessIncome& source) const {
  if (!ui_->chbIsConfirmedExpensies->isChecked()) {
    source.SetExpensesConfirmed(false);
    return;
  }
  source.SetExpensesConfirmed(true);
  const uint16_t ticked = expenseMonths_->TickedMonths();
  // The monthly path needs the by-month box and at least one ticked month. With the box ticked but
  // no month ticked, the four period cells are stored instead.
  if (ui_->chbChargeSumEveryMonth->isChecked() && ticked != 0) {
    uint16_t kept = 0;
    for (int m = 0; m < 12; ++m) {
      // An unticked month stores an empty group; a ticked month is kept only when Entered returns
      // a group for it.
      std::optional<mTExpenseGroup> group;
      if (ticked & (1u << m)) group = expenseMonths_->Entered(m);
      if (group) kept |= uint16_t(1u << m);
      source.SetMonthExpenses(m, group);
    }
    if (kept != 0) {
      source.SetExpensesByMonth(true);
      source.ExpenseMonths = kept;
    } else {
      source.SetExpensesByMonth(false);  // the period's sums stay
    }
    return;
  }
  source.SetExpensesByMonth(false);
  source.SetPeriodExpenses(mTExpenseGroup{
      MoneyOfText(ui_->meMatExpenses->text()), MoneyOfText(ui_->meAmortizationDeduct->text()),
      MoneyOfText(ui_->meWorkPayExpenses->text()), MoneyOfText(ui_->meOtherExpenses->text())});
}

// The control that errors move focus to: the period field, else the first ticked month's field,
// else January's.
QWidget* TfrBusinessIncome::IncomeControl() const {
  if (!ui_->chbIncomeByMonth->isChecked()) return ui_->meIncomeSum;
  for (int m = 0; m < 12; ++m)
    if (incomeMonths_->Box(m)->isChecked()) return incomeMonths_->Field(m);
  return incomeMonths_->Field(0);
}

void TfrBusinessIncome::SelectFirstSource() {
  activity_->FocusRow(0);
}

// code counts sources from 1; the income control gets focus only when FocusRow reports that it
// reached the row.
void TfrBusinessIncome::FocusError(uint16_t code) {
  if (activity_->FocusRow(code - 1)) IncomeControl()->setFocus();
}

// Every fault code leads to the income control.
QWidget* TfrBusinessIncome::FaultControl(uint16_t) const {
  return IncomeControl();
}

// Nothing happens without a list, on a cancelled dialog, or on a blank activity name. The new
// source starts with empty month masks for both income and expenses.
void TfrBusinessIncome::AddSourseClick() {
  auto* list = Document().BusinessIncomeList();
  if (!list) return;
  TfmInputBusinessIncome dialog(this);
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return;
  const QString activity = dialog.ActivityType();
  if (activity.trimmed().isEmpty()) return;
  const std::optional<int> index = AddRecord([list] { return list->Add(); });
  if (!index) return;
  // The first source turns the controls on, leaving the empty state that SetDataControls(false)
  // set up.
  if (list->Count() == 1) SetDataControls(true);
  mTBusinessIncome& source = list->Get(*index);
  source.ActivityType = ToCp1251(activity);
  source.IncomeMonths = 0;
  source.ExpenseMonths = 0;
  activity_->Added(*index);
}

// Acts only when the current source is also the panel's selected row. The document is marked
// changed only if the CP1251 text differs, but the row is renamed in either case.
void TfrBusinessIncome::EditSourseClick() {
  const int row = CurrentSource();
  mTBusinessIncome* source = Source(row);
  if (!source || sourses_->SelectedRow() != row) return;
  TfmInputBusinessIncome dialog(this);
  dialog.SetActivityType(FromCp1251(source->ActivityType));
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return;
  const QString activity = dialog.ActivityType();
  if (activity.trimmed().isEmpty()) return;
  const std::string text = ToCp1251(activity);
  if (text != source->ActivityType) Context().DocumentChanged();
  source->ActivityType = text;
  activity_->Renamed(row);
}

// Asks the user first. The document is marked changed before the removal, and the list entry
// itself is deleted inside activity_->Remove.
void TfrBusinessIncome::DeleteSourseClick() {
  auto* list = Document().BusinessIncomeList();
  const int row = CurrentSource();
  if (!list || !Source(row) || sourses_->SelectedRow() != row) return;
  if (!AskRemoval(QStringLiteral("Удалить сведения о деятельности «%1»?")
                      .arg(FromCp1251(Source(row)->ActivityType))))
    return;
  Context().DocumentChanged();
  activity_->Remove(row, [list, row] { list->Delete(row); });
}
