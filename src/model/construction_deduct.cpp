/*
 * Holds the dwelling property deduction. Its saving, size estimation and loading all run through
 * one Visit over a single stream.
 */
#include "model/construction_deduct.h"

#include "base/date_time.h"
#include "format/field_io.h"
#include "model/context_code.h"
#include "storage/document_storage.h"

mTConstructionDeduct::mTConstructionDeduct() {
  RegRightDate = BayDate = BeginningUsePrivilegeDate = dates::EncodeDate(2002, 1, 1);
}

// When the granting flag is false, Visit returns after it: saving writes nothing more, and loading
// leaves the object fields at their current values.
template <class Io, class Self>
void mTConstructionDeduct::Visit(Io& io, Self& r) {
  using namespace format::construction;
  io.Stream(kStream);
  format::Bind<kGranting>(io, r.GrantingDeduct);
  if (!r.GrantingDeduct) return;
  format::Bind<kObject>(io, r.ObjectNaim, r.PostIndex, r.ObjectAdress, r.RegRightDate, r.BayDate,
                        r.BeginningUsePrivilegeDate, r.TransferringChargeSum, r.ConfirmedChargeSum,
                        r.TransferringCreditSum, r.ConfirmedCreditSum, r.PostYears, r.PostYearsIp);
}

void mTConstructionDeduct::SaveTo(mTDocumentStorage& storage) const {
  WithContext(context_code::kConstructionWrite, [&] {
    format::Writer w(storage);
    Visit(w, *this);
  });
}

// Counts bytes by passing a Writer over a SizeCounter through the same Visit.
uint64_t mTConstructionDeduct::EstimateSize() const {
  format::SizeCounter c;
  format::Writer w(c);
  Visit(w, *this);
  return c.Size();
}

void mTConstructionDeduct::LoadFrom(format::Source& in) {
  WithContext(context_code::kConstructionRead, [&] { Visit(in, *this); });
}
