/*
 * Builds the 13 % income dialog around a TIncomeControls, which mirrors the Thirteen variant of
 * TIncomeEntryRules onto the generated controls. The controls report the chosen income's name
 * through IncomeChosen, and incomeName_ keeps it for Result. Faults turns the controls' Shown()
 * state into check faults, whose focus codes match the order in which the constructor registered
 * the controls with FocusOn. Unusable holds the dialog at the income code button while no code is
 * chosen.
 */
#include "entry/input_13_income.h"

#include "base/cp1251.h"
#include "entry/income_controls.h"
#include "entry/masked_edit.h"
#include "ui_input_13_income.h"

namespace {

// Securities whose documented expenses may exceed the income.
bool SecuritiesWithExpenses(uint32_t income, uint32_t deduction) {
  // Income codes 1530 to 1533 paired with deduction code 307 are excused from the test that the
  // deduction must not exceed the income.
  return income >= 1530 && income <= 1533 && deduction == 307;
}

}  // namespace

const QString& TfmInput13Income::SectionName() {
  // A function-local static, built once and returned by reference, so callers may keep the
  // reference.
  static const QString name = QStringLiteral("Доходы, облагаемые по ставке 13%");
  return name;
}

TfmInput13Income::TfmInput13Income(QWidget* owner, TPrompter& prompter)
    : TBoundDialog(owner, &prompter), ui_(std::make_unique<Ui::fmInput13Income>()) {
  ui_->setupUi(this);
  income_ = new TIncomeControls(
      this, prompter, TIncomeEntryRules::TVariant::Thirteen, QStringLiteral("13"),
      {ui_->pnlIncomeCod, ui_->bnIncomeCod, ui_->meIncomeSum, ui_->lbSubtractCod,
       ui_->pnlSubtractCod, ui_->bnSubtractCod, ui_->lbSubtractSum, ui_->meSubtractSum,
       ui_->lbPropSale, ui_->mePropSale});
  connect(income_, &TIncomeControls::IncomeChosen, this,
          [this](const QString& name) { incomeName_ = name; });
  uint16_t code = 1;
  // Focus codes are numbered from 1 in the order FaultFocus returns its pairs, and the codes used
  // in Faults rely on that order.
  for (auto& [near, focus] : income_->FaultFocus()) FocusOn(code++, near, std::move(focus));
  Buttons(ui_->bnYes, ui_->bnCansel);
}

TfmInput13Income::TfmInput13Income(QWidget* owner, TPrompter& prompter, const mTSourseIncome& entry)
    : TfmInput13Income(owner, prompter) {
  // Fill returns the dictionary's name for the stored code, or nullopt when the dictionary lacks
  // that code.
  const std::optional<QString> name =
      income_->Fill({entry.IncomeCode, entry.IncomeSum, entry.SubtractCode, entry.SubtractSum,
                     entry.SubtractPercent, entry.SaleMonth});
  // A code the dictionary no longer has keeps the name it was stored with.
  incomeName_ = name ? *name : QString::fromStdString(cp1251::ToUtf8(entry.IncomeName));
}

TfmInput13Income::~TfmInput13Income() = default;

const TIncomeEntryRules& TfmInput13Income::Rules() const {
  return income_->Rules();
}

std::vector<TCheckFault> TfmInput13Income::Faults() const {
  using R = TIncomeShown;
  const QString exceeds = QStringLiteral("Сумма вычета превышает сумму дохода");
  // Each row holds a condition, its message, a focus code and, optionally, a function that picks
  // the focus. A missing sum focuses the income code (1) when no code is chosen, and an excess
  // deduction focuses the deduction code (3) when no deduction is chosen.
  const std::vector<TRecordTest<R>> tests = {
      {[](const R& r) { return r.NoCode; }, QStringLiteral("Не выбран доход"), 1},
      {[](const R& r) { return !r.Income; }, QStringLiteral("Не указана сумма дохода"), 2,
       [](const R& r) -> uint16_t { return r.NoCode ? 1 : 2; }},
      {[](const R& r) { return r.NeedsDeduction; }, QStringLiteral("Не выбран вычет"), 3},
      {[](const R& r) {
         // A typed deduction above the income, such as 5000 against 4000, is a fault unless
         // SecuritiesWithExpenses excuses the pair of codes. A typed deduction with no income gets
         // the same message at the income sum (2).
         return r.Typed && r.Income && *r.Deduction > *r.Income &&
                !SecuritiesWithExpenses(r.Values.IncomeCode, r.Values.SubtractCode);
       },
       exceeds, 4, [](const R& r) -> uint16_t { return r.NoDeduction ? 3 : 4; }},
      {[](const R& r) { return r.Typed && !r.Income; }, exceeds, 2},
  };
  return RecordFaults(tests, income_->Shown(), SectionName());
}

QWidget* TfmInput13Income::Unusable() const {
  // A non-null widget marks where the dialog must go back to. Only an empty income code returns
  // one.
  return income_->Rules().IncomeCode().empty() ? ui_->bnIncomeCod : nullptr;
}

mTSourseIncome TfmInput13Income::Result() const {
  // The numbers come from the rules' Values, with empty fields as 0. The name is converted back to
  // cp1251 for storage.
  const TIncomeEntryValues v = income_->Rules().Values();
  mTSourseIncome e;
  e.IncomeCode = v.IncomeCode;
  e.IncomeName = cp1251::FromUtf8(incomeName_.toStdString());
  e.IncomeSum = v.IncomeSum;
  e.SubtractCode = v.SubtractCode;
  e.SubtractSum = v.SubtractSum;
  e.SubtractPercent = v.SubtractPercent;
  e.SaleMonth = v.SaleMonth;
  return e;
}

// The accessors below hand out the generated controls as they are.
QLineEdit* TfmInput13Income::IncomeCodePanel() const {
  return ui_->pnlIncomeCod;
}
QPushButton* TfmInput13Income::IncomeCodeButton() const {
  return ui_->bnIncomeCod;
}
TMaskedEdit* TfmInput13Income::IncomeSumField() const {
  return ui_->meIncomeSum;
}
QLabel* TfmInput13Income::DeductionCodeLabel() const {
  return ui_->lbSubtractCod;
}
QLineEdit* TfmInput13Income::DeductionCodePanel() const {
  return ui_->pnlSubtractCod;
}
QPushButton* TfmInput13Income::DeductionCodeButton() const {
  return ui_->bnSubtractCod;
}
QLabel* TfmInput13Income::DeductionSumLabel() const {
  return ui_->lbSubtractSum;
}
TMaskedEdit* TfmInput13Income::DeductionSumField() const {
  return ui_->meSubtractSum;
}
TMaskedEdit* TfmInput13Income::SaleMonthField() const {
  return ui_->mePropSale;
}
