#include "model/declaration.h"

#include <sys/stat.h>

#include <climits>
#include <optional>
#include <type_traits>

#include "base/convert_error.h"
#include "model/context_code.h"
#include "model/stored_number.h"
#include "model/size_counter.h"
#include "storage/document_storage.h"
#include "storage/file_loader.h"
#include "storage/save_file.h"

mTDeclaration::mTDeclaration(double today)
    : FilingDate(today), PersonInformation(today), today_(today) {}
mTDeclaration::mTDeclaration(mTDeclaration&&) noexcept = default;
mTDeclaration& mTDeclaration::operator=(mTDeclaration&&) noexcept = default;
mTDeclaration::~mTDeclaration() = default;

namespace {
// Creates or drops a section's list as its bit comes on or goes off.
template <class T>
void Toggle(std::unique_ptr<mTRecordList<T>>& list, bool on) {
  if (on && !list) list = std::make_unique<mTRecordList<T>>();
  if (!on) list.reset();
}

// A stored count, used as a 16-bit number. More records than a list may hold
// cannot come from this program: the file is damaged.
int ReadCount(mTStorageReader& s) {
  const uint16_t n = static_cast<uint16_t>(s.ReadInteger());
  if (n > kMaxRecords) throw mEBadStorage(storage_msg::kBadFormat, model_code::kCountTooLarge);
  return n;
}

template <class W, class R>
void PutRecord(W& w, const R& record, int index) {
  if constexpr (std::is_same_v<W, mTSizeCounter>)
    w.AddBytes(record.EstimateSize());
  else
    record.SaveTo(w, index);
}

template <class W, class R>
void PutObject(W& w, const R& object) {
  if constexpr (std::is_same_v<W, mTSizeCounter>)
    w.AddBytes(object.EstimateSize());
  else
    object.SaveTo(w);
}

template <class W, class T>
void PutList(W& w, const mTRecordList<T>& list) {
  w.WriteWord(static_cast<uint16_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) PutRecord(w, list.Get(i), i);
}

template <class T>
void LoadList(mTStorageReader& s, mTRecordList<T>& list) {
  const int n = ReadCount(s);
  for (int i = 0; i < n; ++i) list.Get(list.Add()).LoadFrom(s, i);
}
}  // namespace

void mTDeclaration::SetSections(uint8_t flags) {
  const bool russian = flags & kSectionRussian, currency = flags & kSectionCurrency,
             business = flags & kSectionBusiness;
  Toggle(thirteen_, russian);
  Toggle(thirtyFive_, russian);
  Toggle(thirty_, russian);
  Toggle(currency_, currency);
  Toggle(business_, business);
  sections_ = static_cast<uint8_t>(flags & (kSectionRussian | kSectionCurrency | kSectionBusiness));
}

template <class W>
void mTDeclaration::Put(W& w) const {
  w.BeginStream("@DeclInfo");
  w.WriteString(InspectionNumber, "Номер инспекции");
  w.WriteDateTime(FilingDate);
  w.WriteWord(FilingWay);
  w.WriteWord(sections_);
  w.WriteByte(AutoCountDocuments ? 1 : 0);
  for (uint32_t n : {documentsTotal_, documentsB_, documentsV_, documentsG_, documentsD_, documentsE_,
                     documentsZ_, documentsK_})
    w.WriteCardinal(n);
  PutObject(w, PersonInformation);
  if (sections_ & kSectionRussian) {
    w.BeginStream("@DeclInquiry");
    PutList(w, *thirteen_);
    PutList(w, *thirtyFive_);
    PutList(w, *thirty_);
  }
  if (sections_ & kSectionCurrency) {
    w.BeginStream("@DeclForeign");
    PutList(w, *currency_);
  }
  if (sections_ & kSectionBusiness) {
    w.BeginStream("@DeclBusiness");
    PutList(w, *business_);
    // These follow the last business record's fields, outside any stream.
    w.WriteCurrency(ActualPrepayment);
    w.WriteCurrency(SupposeIncome);
    w.WriteCurrency(SupVich);
  }
  if (sections_ != 0) {
    PutObject(w, StandartDeduct);
    PutObject(w, SocialDeduct);
    PutObject(w, ConstructionDeduct);
  }
}

uint64_t mTDeclaration::EstimateSize() const {
  mTSizeCounter c;
  c.AddBytes(60);  // the header
  Put(c);
  return c.Size();
}

uint32_t mTDeclaration::WriteDocument(mTFileLoader& loader) const {
  mTDocumentStorage storage(loader);
  storage.CreateHeader(kDocumentName);
  Put(storage);
  // A text that imitates a stream name would be read in the stream's place.
  storage.VerifyStreams();
  return static_cast<uint32_t>(storage.Position());
}

void mTDeclaration::LoadBody(mTStorageReader& s) {
  if (s.DocumentName() != kDocumentName) {
    // Another program's document: only the shared personal data is ours.
    PersonInformation.LoadFrom(s);
    return;
  }
  s.OpenStream("@DeclInfo");
  InspectionNumber = s.ReadString();
  FilingDate = s.ReadDateTime();
  FilingWay = static_cast<uint8_t>(s.ReadInteger());
  SetSections(static_cast<uint8_t>(s.ReadInteger()));
  AutoCountDocuments = s.ReadByte() != 0;
  for (uint32_t* n : {&documentsTotal_, &documentsB_, &documentsV_, &documentsG_, &documentsD_,
                      &documentsE_, &documentsZ_, &documentsK_})
    *n = ReadUnsigned(s);
  PersonInformation.LoadFrom(s);
  if (sections_ & kSectionRussian) {
    s.OpenStream("@DeclInquiry");
    // The later counts are read where the previous list's last record ended.
    LoadList(s, *thirteen_);
    LoadList(s, *thirtyFive_);
    LoadList(s, *thirty_);
  }
  if (sections_ & kSectionCurrency) {
    s.OpenStream("@DeclForeign");
    LoadList(s, *currency_);
  }
  if (sections_ & kSectionBusiness) {
    s.OpenStream("@DeclBusiness");
    LoadList(s, *business_);
    ActualPrepayment = s.ReadCurrency();
    SupposeIncome = s.ReadCurrency();
    SupVich = s.ReadCurrency();
  }
  if (sections_ != 0) {
    StandartDeduct.LoadFrom(s);
    SocialDeduct.LoadFrom(s);
    ConstructionDeduct.LoadFrom(s);
  }
}

namespace {
// The header step of loading: a bad magic or a short header is 391, a version
// that is not a number 392.
template <class Open>
void OpenDocumentHeader(Open&& open) {
  try {
    open();
  } catch (mEBadStorage& e) {
    e.ContextCode = context_code::kNoMagic;
    throw;
  } catch (const EConvertError&) {
    throw mEBadStorage(storage_msg::kBadFormat, model_code::kHeaderNotNumber);
  }
}
}  // namespace

void mTDeclaration::LoadFromFile(const std::string& fileName) {
  // The file loader would create a missing file; opening must not leave an
  // empty file behind, so a missing one is refused first.
  struct stat st {};
  if (::stat(fileName.c_str(), &st) != 0) {
    mEBadStorage e(storage_msg::CannotOpenFile(fileName), 21);
    e.ContextCode = context_code::kCannotOpen;
    throw e;
  }
  std::optional<mTFileLoader> loader;
  try {
    loader.emplace(fileName, true, 0);
  } catch (mEBadStorage& e) {
    e.ContextCode = context_code::kCannotOpen;
    throw;
  }
  mTDocumentStorage storage(*loader);
  OpenDocumentHeader([&] { storage.OpenHeader(); });
  // Read into a fresh declaration so that a failure leaves this one intact.
  mTDeclaration fresh(today_);
  fresh.LoadBody(storage);
  *this = std::move(fresh);
}

void mTDeclaration::LoadFromBlock(const uint8_t* block, uint32_t size) {
  mTStorageReader reader;
  OpenDocumentHeader([&] { reader.OpenHeader(block, size, true); });
  mTDeclaration fresh(today_);
  fresh.LoadBody(reader);
  *this = std::move(fresh);
}

// ---------------------------------------------------------------- saving

void mTDeclaration::SaveToFile(const std::string& fileName) const {
  const uint64_t size = EstimateSize();
  if (size > UINT32_MAX) throw mEMemoryAllocate(storage_msg::kNoMapping, 26);
  mTSaveFile file(fileName);
  // Errors of the file itself say that the document could not be saved there;
  // errors of a record keep that record's context.
  auto fileStep = [](auto&& step) {
    try {
      step();
    } catch (mEPrivBase& e) {
      e.ContextCode = context_code::kCannotCreate;
      throw;
    }
  };
  fileStep([&] { file.Open(static_cast<uint32_t>(size)); });
  WriteDocument(file.Block());
  fileStep([&] { file.Commit(); });
}
