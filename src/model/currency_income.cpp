/*
 * Holds one income received in foreign currency. The currency-sum setters derive the rouble sums,
 * and all fields are bound in one list for saving, sizing and loading.
 */
#include "model/currency_income.h"

#include "base/date_time.h"
#include "format/field_io.h"
#include "model/context_code.h"
#include "storage/document_storage.h"

mTCurrencyIncome::mTCurrencyIncome() : IncomeDate(dates::EncodeDate(2002, 1, 1)) {}

// Zero units returns 0 before any division. Otherwise MulDivToKopecks computes value times rate
// over units, e.g. 100.00 at rate 95.50 for 1 unit gives 9550.00.
Money mTCurrencyIncome::ToRoubles(Money value, uint32_t units, Money rate) {
  if (units == 0) return Money();
  return Money::MulDivToKopecks(value, rate, units);
}

void mTCurrencyIncome::SetIncomeCurrencySum(Money value) {
  incomeCurrencySum_ = value;
  incomeRoubleSum_ = ToRoubles(value, Units, Rate);
}

void mTCurrencyIncome::SetTaxCurrencySum(Money value) {
  taxCurrencySum_ = value;
  taxRoubleSum_ = ToRoubles(value, Units, Rate);
}

template <class Io, class Self>
void mTCurrencyIncome::Visit(Io& io, Self& r, int index) {
  // Each income has its own stream, the currency base name followed by its list place in at least
  // three digits, e.g. index 7 gives 007.
  io.Stream(format::Numbered(format::currency::kStream, index));
  // The rouble sums are taken as stored, not derived again.
  format::Bind<format::currency::kIncome>(
      io, r.Stav, r.IncomeCode, r.IncomeName, r.SourseName, r.IncomeDate, r.AutoExchange,
      r.CurrencyCode, r.Rate, r.Units, r.CurrencyName, r.incomeCurrencySum_, r.incomeRoubleSum_,
      r.taxCurrencySum_, r.taxRoubleSum_, r.SubtractCode, r.SubtractSum, r.SubtractPercent);
}

void mTCurrencyIncome::SaveTo(mTDocumentStorage& storage, int index) const {
  WithContext(context_code::kCurrencyWrite, [&] {
    format::Writer w(storage);
    Visit(w, *this, index);
  });
}

// Sizes the record by running the same Visit through a Writer over a SizeCounter.
uint64_t mTCurrencyIncome::EstimateSize() const {
  format::SizeCounter c;
  format::Writer w(c);
  Visit(w, *this, 0);
  return c.Size();
}

void mTCurrencyIncome::LoadFrom(format::Source& in, int index) {
  WithContext(context_code::kCurrencyRead, [&] { Visit(in, *this, index); });
}
