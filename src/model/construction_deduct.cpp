#include "model/construction_deduct.h"

#include "base/date_time.h"
#include "model/context_code.h"
#include "model/size_counter.h"
#include "storage/document_storage.h"

mTConstructionDeduct::mTConstructionDeduct() {
  RegRightDate = BayDate = BeginningUsePrivilegeDate = dates::EncodeDate(2002, 1, 1);
}

template <class W>
void mTConstructionDeduct::Put(W& w) const {
  w.BeginStream("@ConstructionDeduct");
  w.WriteByte(GrantingDeduct ? 1 : 0);
  if (!GrantingDeduct) return;
  w.WriteString(ObjectNaim, "Наименование обьекта");
  w.WriteString(PostIndex, "Почтовый индекс обьекта");
  w.WriteString(ObjectAdress, "Адрес обьекта");
  w.WriteDateTime(RegRightDate);
  w.WriteDateTime(BayDate);
  w.WriteDateTime(BeginningUsePrivilegeDate);
  for (Money m : {TransferringChargeSum, ConfirmedChargeSum, TransferringCreditSum, ConfirmedCreditSum,
                  PostYears, PostYearsIp})
    w.WriteCurrency(m);
}

void mTConstructionDeduct::SaveTo(mTDocumentStorage& storage) const {
  WithContext(context_code::kConstructionWrite, [&] { Put(storage); });
}

uint64_t mTConstructionDeduct::EstimateSize() const {
  mTSizeCounter c;
  Put(c);
  return c.Size();
}

void mTConstructionDeduct::LoadFrom(mTStorageReader& s) {
  WithContext(context_code::kConstructionRead, [&] {
    s.OpenStream("@ConstructionDeduct");
    GrantingDeduct = s.ReadByte() != 0;
    if (!GrantingDeduct) return;
    ObjectNaim = s.ReadString();
    PostIndex = s.ReadString();
    ObjectAdress = s.ReadString();
    RegRightDate = s.ReadDateTime();
    BayDate = s.ReadDateTime();
    BeginningUsePrivilegeDate = s.ReadDateTime();
    for (Money* m : {&TransferringChargeSum, &ConfirmedChargeSum, &TransferringCreditSum,
                     &ConfirmedCreditSum, &PostYears, &PostYearsIp})
      *m = s.ReadCurrency();
  });
}
