/*
 * Binds every field of the personal record to its stored lists in one template, so saving, size
 * estimation and loading walk the same streams in the same order. SaveTo and EstimateSize drive it
 * with a writer over storage or over a size counter, and each LoadFrom drives it with a Source,
 * under the record's context code.
 */
#include "model/person_information.h"

#include "format/field_io.h"
#include "model/context_code.h"
#include "storage/document_storage.h"

template <class Io, class Self>
void mTPersonInformation::Visit(Io& io, Self& p) {
  using namespace format::person;
  using format::Bind;
  io.Stream(kNameStream);
  Bind<kName>(io, p.SurName, p.Name, p.Patronymic, p.INN);
  // Only a reader decides, per document, whether the StrSv and Sex list is there; a writer always
  // stores it.
  if constexpr (Io::kReading) {
    if (io.OwnDocument())
      Bind<kNameOwn>(io, p.StrSv, p.Sex);
    else
      p.Sex.assign(1, '0');  // not "=" with a literal: GCC 12 warns falsely
  } else {
    Bind<kNameOwn>(io, p.StrSv, p.Sex);
  }
  io.Stream(kDocumentStream);
  Bind<kDocument>(io, p.DocType, p.DocTypeName, p.Serial, p.RegDate, p.BirthDate);
  // A resident's document simply has no such stream.
  if (io.OptionalStream(kForeignerStream, p.IsForeigner)) {
    Bind<kForeigner>(io, p.InnerDays, p.Citizenship);
    if constexpr (Io::kReading) {
      p.IsForeigner = true;
      if (io.OwnDocument()) Bind<kForeignerOwn>(io, p.ForeignAddress);
    } else {
      Bind<kForeignerOwn>(io, p.ForeignAddress);
    }
  }
  io.Stream(kAddressStream);
  Bind<kAddress>(io, p.PostIndex, p.RegionCode, p.RegionName, p.District, p.City, p.Area, p.Street,
                 p.House, p.Building, p.Flat);
  io.Stream(kHomePhoneStream);
  Bind<kHomePhone>(io, p.HomeCode, p.HomePhone);
  io.Stream(kWorkPhoneStream);
  Bind<kWorkPhone>(io, p.WorkCode, p.WorkPhone);
}

void mTPersonInformation::SaveTo(mTDocumentStorage& storage) const {
  WithContext(context_code::kPersonWrite, [&] {
    format::Writer w(storage);
    Visit(w, *this);
  });
}

uint64_t mTPersonInformation::EstimateSize() const {
  format::SizeCounter c;
  format::Writer w(c);
  Visit(w, *this);
  return c.Size();
}

void mTPersonInformation::LoadFrom(mTStorageReader& s) {
  // Wraps the raw reader in a Source carrying model_code::kNegativeCardinal and reads through the
  // overload below, so both entry points share one path.
  format::Source in(s, model_code::kNegativeCardinal);
  LoadFrom(in);
}

void mTPersonInformation::LoadFrom(format::Source& in) {
  WithContext(context_code::kPersonRead, [&] { Visit(in, *this); });
}
