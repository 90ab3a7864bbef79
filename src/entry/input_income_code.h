#pragma once
// TfmInputIncomeCode: the picker "Справочник видов доходов" over the code
// dictionary. It lists the incomes of one tax rate ("13", "35") or, with an
// empty rate filter, all of them, in the dictionary's order, and starts with
// the current code selected (the first row when the code is not listed).

#include "entry/dictionary_picker.h"
#include "entry/income_dict.h"

class TfmInputIncomeCode : public TDictionaryPicker {
  Q_OBJECT
 public:
  TfmInputIncomeCode(QWidget* owner, const QString& currentCode, const QString& rateFilter,
                     const TIncomeDict& dict = IncomeDictionary());

  // The choice, valid after OK.
  const QString& Code() const { return code_; }
  const QString& Name() const { return name_; }
  bool HasDeductions() const { return hasDeductions_; }
  bool SaleDate() const { return saleDate_; }
  // The rate filter as a number; the chosen income's rate when it was empty.
  int Rate() const { return rate_; }
  const TIncomeCodeEntry* Entry() const { return entry_; }

 protected:
  void OnChosen(int data) override;

 private:
  const TIncomeDict& dict_;
  QString rateFilter_;
  const TIncomeCodeEntry* entry_ = nullptr;
  QString code_, name_;
  bool hasDeductions_ = false, saleDate_ = false;
  int rate_ = 0;
};
