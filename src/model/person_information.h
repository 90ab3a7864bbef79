#pragma once
// mTPersonInformation: the taxpayer's personal data. The declaration owns
// exactly one; it is also the part of a document of another kind that this
// program can read (see LoadFrom).

#include <cstdint>
#include <string>

#include "base/date_time.h"

class mTDocumentStorage;
class mTStorageReader;
namespace format {
class Source;
}

class mTPersonInformation {
 public:
  // RegDate and BirthDate start as 0, "not given": a new document shows them
  // empty and the check asks for them, instead of offering today's date that
  // a hurried user would leave in place. Sex starts empty, "not chosen".
  mTPersonInformation() = default;

  std::string SurName, Name, Patronymic, INN, StrSv;
  std::string Sex;  // the text "0" male, "1" female, empty when not chosen
  uint16_t DocType = 0;
  std::string DocTypeName, Serial;
  double RegDate = 0, BirthDate = 0;  // 0: not given
  std::string InnerDays, Citizenship, ForeignAddress;
  std::string PostIndex;
  uint16_t RegionCode = 0;
  std::string RegionName, District, City, Area, Street, House, Building, Flat;
  std::string HomeCode, HomePhone, WorkCode, WorkPhone;
  bool IsForeigner = false;

  // Storage errors get ContextCode 370 (writing) or 371 (reading).
  void SaveTo(mTDocumentStorage& storage) const;
  // Reads into a freshly constructed record. A document of another kind (its
  // name is not "Fisnar") has no StrSv, Sex or ForeignAddress: Sex becomes "0",
  // the other two stay. A missing "@Foreigner" stream is not an error.
  void LoadFrom(mTStorageReader& storage);
  void LoadFrom(format::Source& in);
  uint64_t EstimateSize() const;

 private:
  // The record's fields bound to their stored lists, for writing, sizing and
  // reading alike (Self is const when writing).
  template <class Io, class Self>
  static void Visit(Io& io, Self& p);
};
