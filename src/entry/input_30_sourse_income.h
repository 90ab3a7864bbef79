#pragma once
// TfmInput30SourseIncome: the dialog "Доход" of a dividend payer: its name,
// ИНН (ten digits: an organisation) and КПП, the dividends and the tax it
// withheld. The tax calculated at 30 % and the tax accepted for credit are
// kept with the source but not shown. Layout in input_30_sourse_income.ui.
//
// "Да" and Enter run the dividend payer's source check, then the test that
// the dividends cover the tax; a fault the user fixes focuses its field.
// "Нет" and Escape cancel.

#include <memory>

#include "base/money.h"
#include "entry/source_fields.h"

namespace Ui {
class fmInput30SourseIncome;
}

// What the dialog edits, as the source stores it.
struct TDividendSource {
  QString SourseName, INN, KPP;
  Money IncomeSum, HoldSum, TaxDiscount, EnrollTax;
  bool operator==(const TDividendSource&) const = default;
};

class TfmInput30SourseIncome : public TSourceDialog {
  Q_OBJECT
 public:
  TfmInput30SourseIncome(QWidget* owner, TPrompter& prompter);
  ~TfmInput30SourseIncome() override;

  // The tax at 30 % on dividends, in whole roubles (half a rouble rounds up).
  static Money CalculatedTax(Money dividends);

  void Fill(const TDividendSource& source);
  TDividendSource Result() const;

  // CheckData (TBoundDialog) runs the checks as "Да" does; its focus codes:
  // 1 name, 2 ИНН, 3 КПП, 4 dividends, 5 tax accepted for credit, 6 tax
  // withheld.

  TMaskedEdit* IncomeSumField() const;
  TMaskedEdit* HeldTaxField() const;
  TMaskedEdit* CalculatedTaxField() const;
  TMaskedEdit* CreditedTaxField() const;

 private:
  std::vector<TCheckFault> RecordFaults() const override;

  std::unique_ptr<Ui::fmInput30SourseIncome> ui_;
  mutable TDividendSource source_;
};
