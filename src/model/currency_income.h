#pragma once
// mTCurrencyIncome: one income received in foreign currency and its value in
// roubles. The rouble sums are derived when the currency sums are set, from
// the Rate and Units set before; they are not recomputed later and are stored
// as they are.

#include <cstdint>
#include <string>

#include "base/money.h"

class mTDocumentStorage;
namespace format {
class Source;
}

class mTCurrencyIncome {
 public:
  mTCurrencyIncome();

  uint32_t Stav = 0;  // tax rate in percent from the income dictionary
  uint32_t IncomeCode = 0;
  std::string IncomeName;
  std::string SourseName;
  double IncomeDate = 0;  // 1 January 2002 when constructed
  bool AutoExchange = false;
  std::string CurrencyCode;
  Money Rate;  // roubles for Units units of the currency
  uint32_t Units = 0;
  std::string CurrencyName;
  uint32_t SubtractCode = 0;
  Money SubtractSum;
  uint32_t SubtractPercent = 0;

  // value * rate / units rounded to kopecks, ties to the even kopeck; 0 when
  // units is 0. The entry screen shows its rouble sums by the same rule, so
  // what it shows is what gets stored.
  static Money ToRoubles(Money value, uint32_t units, Money rate);

  // Stores the sum and derives the rouble sum by ToRoubles from the Units and
  // Rate set before.
  void SetIncomeCurrencySum(Money value);
  void SetTaxCurrencySum(Money value);
  Money IncomeCurrencySum() const { return incomeCurrencySum_; }
  Money IncomeRoubleSum() const { return incomeRoubleSum_; }
  Money TaxCurrencySum() const { return taxCurrencySum_; }
  Money TaxRoubleSum() const { return taxRoubleSum_; }

  // Storage errors get ContextCode 377 (writing) or 378 (reading).
  void SaveTo(mTDocumentStorage& storage, int index) const;
  void LoadFrom(format::Source& in, int index);
  uint64_t EstimateSize() const;

 private:
  // The fields bound to their stored lists (Self is const when writing).
  template <class Io, class Self>
  static void Visit(Io& io, Self& r, int index);
  Money incomeCurrencySum_, incomeRoubleSum_, taxCurrencySum_, taxRoubleSum_;
};
