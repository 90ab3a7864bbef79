/*
 * Builds the dividend payer dialog: the source names go through TSourceDialog, four sums bind to
 * fields of source_, and a connection refills the calculated tax whenever the dividends field
 * changes. Fill loads source_ and the names before FillShown. Result takes source_ together with
 * the names shown. RecordFaults adds the test that the dividends cover the tax.
 */
#include "entry/input_30_sourse_income.h"

#include "entry/masked_edit.h"
#include "entry/widget_values.h"
#include "ui_input_30_sourse_income.h"

// Splitting the raw value into tens and units gives raw × 3 / 10, truncated. Example: raw 123457
// gives 12345 × 3 + 7 × 3 / 10 = 37035 + 2 = 37037, which is then rounded to roubles.
Money TfmInput30SourseIncome::CalculatedTax(Money dividends) {
  // 30 % of a value kept in ten-thousandths: truncating the product cannot
  // cross a half-rouble boundary, which is a whole number of ten-thousandths.
  return Money::FromRaw(dividends.Raw() / 10 * 3 + dividends.Raw() % 10 * 3 / 10)
      .RoundedToRoubles();
}

TfmInput30SourseIncome::TfmInput30SourseIncome(QWidget* owner, TPrompter& prompter)
    : TSourceDialog(owner, prompter, QStringLiteral("Доходы, облагаемые по ставке 30%"), true),
      ui_(std::make_unique<Ui::fmInput30SourseIncome>()) {
  ui_->setupUi(this);
  using S = TDividendSource;
  BindSource(ui_->pnlSource);
  // The calculated tax follows the dividends as they are filled, so it is
  // filled after them: a stored calculated tax survives.
  Bind().Text(ui_->meItogIncomeSum, SumAsText(RecordField(source_, &S::IncomeSum), false));
  Bind().Text(ui_->meEnrollTax, SumAsText(RecordField(source_, &S::EnrollTax), true));
  Bind().Text(ui_->meTaxDiscount, SumAsText(RecordField(source_, &S::TaxDiscount), false));
  Bind().Text(ui_->meHoldSum, SumAsText(RecordField(source_, &S::HoldSum), true));
  // Codes 4 to 6 follow the 1 to 3 that the header gives to the source names.
  FocusOn(4, ui_->meItogIncomeSum);
  FocusOn(5, ui_->meEnrollTax);
  FocusOn(6, ui_->meHoldSum);
  Buttons(ui_->bnOk, ui_->bnCansel);
  setFixedSize(sizeHint());
  // An emptied dividends field empties the calculated tax rather than showing a tax of 0.
  connect(ui_->meItogIncomeSum, &TMaskedEdit::changed, this, [this] {
    const QString text = ui_->meItogIncomeSum->text();
    ui_->meTaxDiscount->setText(text.isEmpty() ? QString()
                                               : MoneyText(CalculatedTax(MoneyOfText(text))));
  });
}

TfmInput30SourseIncome::~TfmInput30SourseIncome() = default;

void TfmInput30SourseIncome::Fill(const TDividendSource& s) {
  source_ = s;
  // FillShown runs last, once both the names and source_ hold the stored values.
  ShownNames() = {s.SourseName, s.INN, s.KPP};
  FillShown();
}

TDividendSource TfmInput30SourseIncome::Result() const {
  const TSourceNames& names = Names();
  // The sums come from source_ as the bindings left it; only the names are taken from Names().
  TDividendSource s = source_;
  s.SourseName = names.SourseName;
  s.INN = names.INN;
  s.KPP = names.KPP;
  return s;
}

std::vector<TCheckFault> TfmInput30SourseIncome::RecordFaults() const {
  const TDividendSource& s = source_;
  // With no dividends at all the dividends are what to correct.
  const bool noDividends = ui_->meItogIncomeSum->text().isEmpty();
  const std::vector<TRecordTest<TDividendSource>> tests = {
      {[noDividends](const TDividendSource& d) {
         // Example: withheld 500, credited 0 and dividends 400 give a nonzero tax and 500 > 400,
         // so the fault focuses the withheld tax (6). With the dividends field empty, the fault
         // focuses the dividends (4) instead.
         return !(d.HoldSum + d.EnrollTax).IsZero() && (noDividends || d.HoldSum > d.IncomeSum);
       },
       QStringLiteral("Сумма дивидендов меньше суммы удержанного налога"), 6,
       [noDividends](const TDividendSource&) -> uint16_t { return noDividends ? 4 : 6; }},
  };
  // Qualified with :: because inside this member the unqualified name would find the member
  // itself.
  return ::RecordFaults(tests, s, Section());
}

TMaskedEdit* TfmInput30SourseIncome::IncomeSumField() const {
  return ui_->meItogIncomeSum;
}
TMaskedEdit* TfmInput30SourseIncome::HeldTaxField() const {
  return ui_->meHoldSum;
}
TMaskedEdit* TfmInput30SourseIncome::CalculatedTaxField() const {
  return ui_->meTaxDiscount;
}
TMaskedEdit* TfmInput30SourseIncome::CreditedTaxField() const {
  return ui_->meEnrollTax;
}
