/*
 * Builds the dialog for a 35 % source: the names bind through TSourceDialog, the withheld tax
 * binds to held_, and a TIncomeControls in the ThirtyFive variant handles the income and deduction
 * controls. Fill pushes a stored TPrizeSource into the controls and held_. Result rebuilds the
 * source from Names(), the rules' Values and held_. RecordFaults checks the shown income state
 * together with the withheld tax as typed.
 */
#include "entry/input_35_sourse_income.h"

#include "entry/income_controls.h"
#include "entry/masked_edit.h"
#include "ui_input_35_sourse_income.h"

TfmInput35SourseIncome::TfmInput35SourseIncome(QWidget* owner, TPrompter& prompter)
    : TSourceDialog(owner, prompter, QStringLiteral("Доходы, облагаемые по ставке 35%"), false),
      ui_(std::make_unique<Ui::fmInput35SourseIncome>()) {
  ui_->setupUi(this);
  BindSource(ui_->pnlSource);
  // The withheld tax binds to held_ through a getter and setter pair, which the mutable held_
  // allows from const code.
  Bind().Text(
      ui_->meHoldSum,
      SumAsText({[this] { return held_; }, [this](const Money& sum) { held_ = sum; }}, true));
  // Eight controls and no sale-month field: the 35 % variant never enables a month.
  income_ = new TIncomeControls(
      this, prompter, TIncomeEntryRules::TVariant::ThirtyFive, QStringLiteral("35"),
      {ui_->pnlIncomeCod, ui_->bnIncomeCod, ui_->meItogIncomeSum, ui_->lbSubtractCod,
       ui_->pnlSubtractCod, ui_->bnSubtractCod, ui_->lbSubtractSum, ui_->meSubtractSum});
  // Income focus codes start at 4, after the source's 1 to 3, and run in FaultFocus order; the
  // withheld tax takes 8.
  uint16_t code = 4;
  for (auto& [near, focus] : income_->FaultFocus()) FocusOn(code++, near, std::move(focus));
  FocusOn(8, ui_->meHoldSum);
  Buttons(ui_->bnOk, ui_->bnCansel);
  setFixedSize(sizeHint());
}

TfmInput35SourseIncome::~TfmInput35SourseIncome() = default;

void TfmInput35SourseIncome::Fill(const TPrizeSource& s) {
  // The percentage and the sale month go in as 0, because this source stores neither.
  income_->Fill({s.IncomeCode, s.IncomeSum, s.SubtractCode, s.SubtractSum, 0, 0});
  ShownNames() = {s.SourseName, s.INN, s.KPP};
  held_ = s.HoldSum;
  FillShown();
}

TPrizeSource TfmInput35SourseIncome::Result() const {
  const TSourceNames& names = Names();
  const TIncomeEntryValues v = income_->Rules().Values();
  // The brace order follows TPrizeSource's members: names, income code and sum, deduction code and
  // sum, then the withheld tax.
  return {names.SourseName, names.INN,      names.KPP,     v.IncomeCode,
          v.IncomeSum,      v.SubtractCode, v.SubtractSum, held_};
}

std::vector<TCheckFault> TfmInput35SourseIncome::RecordFaults() const {
  TIncomeShown shown = income_->Shown();
  // The withheld tax is read from its field as shown, not from held_. An empty or unreadable field
  // gives nullopt and so skips both withheld-tax rows.
  const std::optional<Money> held =
      TIncomeEntryRules::ParseSum(ui_->meHoldSum->text().toStdString());
  const QString exceeds = QStringLiteral("Сумма вычета превышает сумму дохода");
  // Example: income 1000 with 1200 withheld faults at the withheld tax (8); no income with 50
  // withheld faults at the income sum (5); 0 withheld with no income passes.
  const QString heldExceeds = QStringLiteral("Удержанная сумма превышает сумму дохода");
  using R = TIncomeShown;
  // A withheld tax above the income is wrong whatever the deduction, so the
  // last two rows hold for every income code.
  const std::vector<TRecordTest<R>> tests = {
      {[](const R& r) { return r.NoCode; }, QStringLiteral("Не выбран доход"), 4},
      {[](const R& r) { return !r.Income; }, QStringLiteral("Не указана сумма дохода"), 5,
       [](const R& r) -> uint16_t { return r.NoCode ? 4 : 5; }},
      {[](const R& r) { return r.NeedsDeduction; }, QStringLiteral("Не выбран вычет"), 6},
      {[](const R& r) { return r.Typed && r.Income && *r.Deduction > *r.Income; }, exceeds, 7},
      {[](const R& r) { return r.Typed && !r.Income; }, exceeds, 5},
      {[held](const R& r) { return held && r.Income && *held > *r.Income; }, heldExceeds, 8},
      {[held](const R& r) { return held && !r.Income && !held->IsZero(); }, heldExceeds, 5},
  };
  // Qualified with :: because inside this member the unqualified name would find the member
  // itself.
  return ::RecordFaults(tests, shown, Section());
}

// The accessors below hand out the generated controls as they are.
QLineEdit* TfmInput35SourseIncome::IncomeCodePanel() const {
  return ui_->pnlIncomeCod;
}
QPushButton* TfmInput35SourseIncome::IncomeCodeButton() const {
  return ui_->bnIncomeCod;
}
TMaskedEdit* TfmInput35SourseIncome::IncomeSumField() const {
  return ui_->meItogIncomeSum;
}
QPushButton* TfmInput35SourseIncome::DeductionCodeButton() const {
  return ui_->bnSubtractCod;
}
TMaskedEdit* TfmInput35SourseIncome::DeductionSumField() const {
  return ui_->meSubtractSum;
}
TMaskedEdit* TfmInput35SourseIncome::HeldTaxField() const {
  return ui_->meHoldSum;
}
