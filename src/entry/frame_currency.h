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
// A source is stored back into its record when the selection leaves it and
// in StoreData. The section's check stops at the first fault; its focus code
// names the source and the faulty control (FocusCode), so "Исправить" in
// either check selects that source and puts the focus on that control.

#include <QStringList>
#include <memory>

#include "entry/bound_frame.h"
#include "entry/income_entry_rules.h"

namespace Ui {
class TfrCurrency;
}
class QTreeWidget;
class TListPanel;
struct TCurrencyEntry;
struct TCurrencyQuote;
class mTCurrencyIncome;

class TfrCurrency : public TBoundFrame {
  Q_OBJECT
 public:
  TfrCurrency(QWidget* owner, TFrameContext& context);
  ~TfrCurrency() override;

  // The faults of a source, in the order the checks test them.
  enum class TFault : uint16_t { None, CurrencyCode, Rate, IncomeCode, IncomeSum, SubtractSum };
  // The first fault of a source, or None.
  static TFault FirstFault(const mTCurrencyIncome& income);
  static QString FaultMessage(TFault fault);
  // position counts sources from 1; a code without a fault only selects.
  static uint16_t FocusCode(int position, TFault fault);

  void StoreData() override;
  // Selects the source of the code (which loads it) and focuses the control
  // of its fault, or the list when the code names no fault.
  void FocusError(uint16_t code) override;

  // Makes the first source current, if there is one (on entering the section).
  void SelectFirstSource();
  // The index of the source shown, or -1.
  int CurrentSource() const { return current_; }

 private:
  // What the controls showed when the record was loaded.
  QStringList loadedShown_;

  mTCurrencyIncome* Current() const;
  QTreeWidget* List() const;
  void BindFields();
  void Fill();

  // The source list.
  void AddSourceClick();
  void EditSourceClick();
  void DeleteSourceClick();
  void SelectionChanged();
  void SelectRow(int row);
  void LoadSource(int index);
  void StoreSource();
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
  int current_ = -1;
  bool filling_ = false;   // creation: selection events are not the user's
  bool deleting_ = false;  // a source is being removed: likewise
  bool loading_ = false;   // a source is being shown: field changes are no edits
};
