#include "model/thirty_percent.h"

#include "model/context_code.h"
#include "model/stored_number.h"
#include "model/record_list.h"
#include "model/size_counter.h"
#include "storage/document_storage.h"

template <class W>
void mTThirtyPercent::Put(W& w, int index) const {
  w.BeginStream(IndexedName("@ThirtyPercent", index));
  w.WriteCardinal(IncomeCode);
  w.WriteString(INN, "ИНН источника выплаты");
  w.WriteString(KPP, "КПП источника выплаты");
  w.WriteString(SourseName, "Наименование источника выплаты");
  w.WriteCurrency(IncomeSum);
  w.WriteCurrency(TaxDiscount);
  w.WriteCurrency(EnrollTax);
  w.WriteCurrency(HoldSum);
}

void mTThirtyPercent::SaveTo(mTDocumentStorage& storage, int index) const {
  WithContext(context_code::kThirtyWrite, [&] { Put(storage, index); });
}

uint64_t mTThirtyPercent::EstimateSize() const {
  mTSizeCounter c;
  Put(c, 0);
  return c.Size();
}

void mTThirtyPercent::LoadFrom(mTStorageReader& s, int index) {
  WithContext(context_code::kThirtyRead, [&] {
    s.OpenStream(IndexedName("@ThirtyPercent", index));
    IncomeCode = ReadUnsigned(s);
    INN = s.ReadString();
    KPP = s.ReadString();
    SourseName = s.ReadString();
    IncomeSum = s.ReadCurrency();
    TaxDiscount = s.ReadCurrency();
    EnrollTax = s.ReadCurrency();
    HoldSum = s.ReadCurrency();
  });
}
