/*
 * Saves, loads and sizes one 35 % income source as a numbered stream. Writing, reading and size
 * counting all go through Visit, which opens the stream for the index and binds the fields.
 */
#include "model/thirty_five_percent.h"

#include "format/field_io.h"
#include "model/context_code.h"
#include "storage/document_storage.h"

template <class Io, class Self>
void mTThirtyFivePercent::Visit(Io& io, Self& r, int index) {
  io.Stream(format::Numbered(format::thirty_five::kStream, index));
  // The bound order is the stored order for both reading and writing, so changing it changes the
  // stored layout.
  format::Bind<format::thirty_five::kSource>(io, r.IncomeCode, r.INN, r.KPP, r.SourseName,
                                             r.IncomeSum, r.SubtractCode, r.SubtractSum, r.HoldSum);
}

void mTThirtyFivePercent::SaveTo(mTDocumentStorage& storage, int index) const {
  WithContext(context_code::kThirtyFiveWrite, [&] {
    format::Writer w(storage);
    Visit(w, *this, index);
  });
}

uint64_t mTThirtyFivePercent::EstimateSize() const {
  format::SizeCounter c;
  format::Writer w(c);
  Visit(w, *this, 0);
  return c.Size();
}

void mTThirtyFivePercent::LoadFrom(format::Source& in, int index) {
  WithContext(context_code::kThirtyFiveRead, [&] { Visit(in, *this, index); });
}
