#include "model/currency_income.h"

#include "base/date_time.h"
#include "model/context_code.h"
#include "model/stored_number.h"
#include "model/record_list.h"
#include "model/size_counter.h"
#include "storage/document_storage.h"

mTCurrencyIncome::mTCurrencyIncome() : IncomeDate(dates::EncodeDate(2002, 1, 1)) {}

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

template <class W>
void mTCurrencyIncome::Put(W& w, int index) const {
  w.BeginStream(IndexedName("@CurrencyIncome", index));
  w.WriteCardinal(Stav);
  w.WriteCardinal(IncomeCode);
  w.WriteString(IncomeName, "Наименование дохода");
  w.WriteString(SourseName, "Наименование источника выплаты");
  w.WriteDateTime(IncomeDate);
  w.WriteByte(AutoExchange ? 1 : 0);
  w.WriteString(CurrencyCode, "Код валюты");
  w.WriteCurrency(Rate);
  w.WriteCardinal(Units);
  w.WriteString(CurrencyName, "Наименование валюты");
  w.WriteCurrency(incomeCurrencySum_);
  w.WriteCurrency(incomeRoubleSum_);
  w.WriteCurrency(taxCurrencySum_);
  w.WriteCurrency(taxRoubleSum_);
  w.WriteCardinal(SubtractCode);
  w.WriteCurrency(SubtractSum);
  w.WriteCardinal(SubtractPercent);
}

void mTCurrencyIncome::SaveTo(mTDocumentStorage& storage, int index) const {
  WithContext(context_code::kCurrencyWrite, [&] { Put(storage, index); });
}

uint64_t mTCurrencyIncome::EstimateSize() const {
  mTSizeCounter c;
  Put(c, 0);
  return c.Size();
}

void mTCurrencyIncome::LoadFrom(mTStorageReader& s, int index) {
  WithContext(context_code::kCurrencyRead, [&] {
    s.OpenStream(IndexedName("@CurrencyIncome", index));
    Stav = ReadUnsigned(s);
    IncomeCode = ReadUnsigned(s);
    IncomeName = s.ReadString();
    SourseName = s.ReadString();
    IncomeDate = s.ReadDateTime();
    AutoExchange = s.ReadByte() != 0;
    CurrencyCode = s.ReadString();
    Rate = s.ReadCurrency();
    Units = ReadUnsigned(s);
    CurrencyName = s.ReadString();
    // The rouble sums are taken as stored, not derived again.
    incomeCurrencySum_ = s.ReadCurrency();
    incomeRoubleSum_ = s.ReadCurrency();
    taxCurrencySum_ = s.ReadCurrency();
    taxRoubleSum_ = s.ReadCurrency();
    SubtractCode = ReadUnsigned(s);
    SubtractSum = s.ReadCurrency();
    SubtractPercent = ReadUnsigned(s);
  });
}
