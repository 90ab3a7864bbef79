#include "model/thirty_five_percent.h"

#include "model/context_code.h"
#include "model/stored_number.h"
#include "model/record_list.h"
#include "model/size_counter.h"
#include "storage/document_storage.h"

template <class W>
void mTThirtyFivePercent::Put(W& w, int index) const {
  w.BeginStream(IndexedName("@ThirtyFivePercent", index));
  w.WriteCardinal(IncomeCode);
  w.WriteString(INN, "ИНН источника выплаты");
  w.WriteString(KPP, "КПП источника выплаты");
  w.WriteString(SourseName, "Наименование источника выплаты");
  w.WriteCurrency(IncomeSum);
  w.WriteCardinal(SubtractCode);
  w.WriteCurrency(SubtractSum);
  w.WriteCurrency(HoldSum);
}

void mTThirtyFivePercent::SaveTo(mTDocumentStorage& storage, int index) const {
  WithContext(context_code::kThirtyFiveWrite, [&] { Put(storage, index); });
}

uint64_t mTThirtyFivePercent::EstimateSize() const {
  mTSizeCounter c;
  Put(c, 0);
  return c.Size();
}

void mTThirtyFivePercent::LoadFrom(mTStorageReader& s, int index) {
  WithContext(context_code::kThirtyFiveRead, [&] {
    s.OpenStream(IndexedName("@ThirtyFivePercent", index));
    IncomeCode = ReadUnsigned(s);
    INN = s.ReadString();
    KPP = s.ReadString();
    SourseName = s.ReadString();
    IncomeSum = s.ReadCurrency();
    SubtractCode = ReadUnsigned(s);
    SubtractSum = s.ReadCurrency();
    HoldSum = s.ReadCurrency();
  });
}
