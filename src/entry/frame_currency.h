#pragma once
// TfrCurrency: the section "Доходы в валюте", incomes received in foreign
// currency. A list of sources of payment (one mTCurrencyIncome each); the
// source selected in the list is shown in the controls beside it: the date
// of receipt, the currency, the exchange rate (taken from the rates file
// beside the program when it has a quotation on or before that date, typed
// otherwise), the income code and sum in currency, the deduction and the tax
// paid abroad. The income and the tax are shown converted into roubles as
// they are typed, and a computed or capped deduction follows the income in
// roubles.
//
// A source is stored back into its record (by the record kit) when the
// selection leaves it and in StoreData. The section's tests are rows of the
// check table; the check stops at the first fault, and its focus code names
// the source and the faulty control (currency_focus in check_table.h), so
// "Исправить" in either check selects that source and focuses that control.

#include <memory>

#include "entry/bound_frame.h"
#include "entry/check_table.h"
#include "entry/income_entry_rules.h"

namespace Ui {
class TfrCurrency;
}
class QTreeWidget;
class TListPanel;
struct TCurrencyEntry;
struct TCurrencyQuote;
struct TIncomeCodeEntry;
class mTCurrencyIncome;

class TfrCurrency : public TBoundFrame {
  Q_OBJECT
 public:
  TfrCurrency(QWidget* owner, TFrameContext& context);
  ~TfrCurrency() override;

  // The control a fault of a source leads to.
  using TFault = currency_focus::TControl;
  // position counts sources from 1; a code without a fault only selects.
  static uint16_t FocusCode(int position, TFault fault) {
    return currency_focus::Code(position, fault);
  }

  // Selects the source of the code (which loads it) and focuses the control
  // of its fault, or the list when the code names no fault.
  void FocusError(uint16_t code) override;
  // The control of the code's fault, or the list when it names none.
  QWidget* FaultControl(uint16_t code) const override;

  // Makes the first source current, if there is one (on entering the section).
  void SelectFirstSource();
  // The index of the source shown, or -1.
  int CurrentSource() const { return source_->Current(); }

 protected:
  void Filled() override;

 private:
  mTCurrencyIncome* Current() const;
  QTreeWidget* List() const;
  void BindFields();
  void ShownSource();

  // The source list.
  void AddSourceClick();
  void EditSourceClick();
  void DeleteSourceClick();
  void SwitchDataControls(bool on);

  // Currency, date and rate.
  void CurrencyCodeChanged();
  void CurrencyCodeClick();
  void DateChanged();
  void ApplyRateLookup();
  void AutoExchangeClicked();
  void SetRateFieldsEnabled(bool on);
  void FillRateFromReference();

  // Income, deduction, tax.
  void IncomeCodeClick();
  void SubtractCodeClick();
  void ChooseIncome(const TIncomeCodeEntry& income);
  void ChooseDeduction(const QString& code, const TDeductionRule& rule);
  void MakeCodesTypeable();
  void IncomeFieldsChanged();
  void SubtractSumChanged();
  void ShowRules();
  void UpdateTaxRoubles();
  Money IncomeRoubles() const;

  std::unique_ptr<Ui::TfrCurrency> ui_;
  TListPanel* sources_ = nullptr;
  TIncomeEntryRules rules_{TIncomeEntryRules::TVariant::Currency};
  const TCurrencyEntry* currency_ = nullptr;  // of the code shown, from the rates file
  const TCurrencyQuote* quote_ = nullptr;     // for that code and the date shown
  QString incomeName_;                        // of the income code shown
  uint32_t incomeStav_ = 0;
  TSelectedRecord* source_ = nullptr;  // the source shown
};
