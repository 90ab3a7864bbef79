/*
 * Saves, loads and sizes one dividend source as a numbered stream. Writing, reading and size
 * counting all go through Visit, which opens the stream for the index and binds the fields.
 */
#include "model/thirty_percent.h"

#include "format/field_io.h"
#include "model/context_code.h"
#include "storage/document_storage.h"

template <class Io, class Self>
void mTThirtyPercent::Visit(Io& io, Self& r, int index) {
  io.Stream(format::Numbered(format::thirty::kStream, index));
  format::Bind<format::thirty::kSource>(io, r.IncomeCode, r.INN, r.KPP, r.SourseName, r.IncomeSum,
                                        r.TaxDiscount, r.EnrollTax, r.HoldSum);
}

void mTThirtyPercent::SaveTo(mTDocumentStorage& storage, int index) const {
  WithContext(context_code::kThirtyWrite, [&] {
    format::Writer w(storage);
    Visit(w, *this, index);
  });
}

uint64_t mTThirtyPercent::EstimateSize() const {
  format::SizeCounter c;
  format::Writer w(c);
  // The writer goes to a SizeCounter rather than to storage; index 0 only picks the stream's name.
  Visit(w, *this, 0);
  return c.Size();
}

void mTThirtyPercent::LoadFrom(format::Source& in, int index) {
  WithContext(context_code::kThirtyRead, [&] { Visit(in, *this, index); });
}
