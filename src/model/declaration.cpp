#include "model/declaration.h"

#include <sys/stat.h>

#include <climits>
#include <optional>
#include <type_traits>

#include "base/convert_error.h"
#include "format/field_io.h"
#include "model/context_code.h"
#include "storage/document_storage.h"
#include "storage/file_loader.h"
#include "storage/save_file.h"

mTDeclaration::mTDeclaration(double today) : FilingDate(today), today_(today) {}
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

// A record in the document: written, counted by its own estimate, or read.
template <class Io, class R>
void Object(Io& io, R& object) {
  if constexpr (Io::kReading)
    object.LoadFrom(io);
  else if constexpr (std::is_same_v<Io, format::Writer<format::SizeCounter>>)
    io.Target().AddBytes(object.EstimateSize());
  else
    object.SaveTo(io.Target());
}

// A list: its count (a word), then its records numbered by their places.
template <const auto& Count, class Io, class List>
void Records(Io& io, List& list) {
  if constexpr (Io::kReading) {
    uint16_t n = 0;
    format::Bind<Count>(io, n);
    // More records than a list may hold cannot come from this program: the
    // file is damaged.
    if (n > kMaxRecords) throw mEBadStorage(storage_msg::kBadFormat, model_code::kCountTooLarge);
    for (int i = 0; i < n; ++i) list.Get(list.Add()).LoadFrom(io, i);
  } else {
    const uint16_t n = static_cast<uint16_t>(list.Count());
    format::Bind<Count>(io, n);
    for (int i = 0; i < list.Count(); ++i) {
      if constexpr (std::is_same_v<Io, format::Writer<format::SizeCounter>>)
        io.Target().AddBytes(list.Get(i).EstimateSize());
      else
        list.Get(i).SaveTo(io.Target(), i);
    }
  }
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

template <class Io, class Self>
void mTDeclaration::Visit(Io& io, Self& d) {
  using namespace format::decl;
  using format::Bind;
  io.Stream(kInfoStream);
  uint8_t sections = d.sections_;
  Bind<kInfo>(io, d.InspectionNumber, d.FilingDate, d.FilingWay, sections, d.AutoCountDocuments,
              d.documentsTotal_, d.documentsB_, d.documentsV_, d.documentsG_, d.documentsD_,
              d.documentsE_, d.documentsZ_, d.documentsK_);
  // Reading, the lists come with their bits. The document numbers are stored
  // directly, not through the setters.
  if constexpr (Io::kReading) d.SetSections(sections);
  Object(io, d.PersonInformation);
  if (d.sections_ & kSectionRussian) {
    io.Stream(kInquiryStream);
    // The later counts follow the previous list's last record.
    Records<kThirteenCount>(io, *d.thirteen_);
    Records<kThirtyFiveCount>(io, *d.thirtyFive_);
    Records<kThirtyCount>(io, *d.thirty_);
  }
  if (d.sections_ & kSectionCurrency) {
    io.Stream(kForeignStream);
    Records<kCurrencyCount>(io, *d.currency_);
  }
  if (d.sections_ & kSectionBusiness) {
    io.Stream(kBusinessStream);
    Records<kBusinessCount>(io, *d.business_);
    // These follow the last business record's fields, outside any stream.
    Bind<kBusinessSums>(io, d.ActualPrepayment, d.SupposeIncome, d.SupVich);
  }
  if (d.sections_ != 0) {
    Object(io, d.StandartDeduct);
    Object(io, d.SocialDeduct);
    Object(io, d.ConstructionDeduct);
  }
}

uint64_t mTDeclaration::EstimateSize() const {
  format::SizeCounter c;
  c.AddBytes(60);  // the header
  format::Writer w(c);
  Visit(w, *this);
  return c.Size();
}

uint32_t mTDeclaration::WriteDocument(mTFileLoader& loader) const {
  mTDocumentStorage storage(loader);
  storage.CreateHeader(format::kDocumentName);
  format::Writer w(storage);
  Visit(w, *this);
  // A text that imitates a stream name would be read in the stream's place.
  storage.VerifyStreams();
  return static_cast<uint32_t>(storage.Position());
}

void mTDeclaration::LoadBody(mTStorageReader& s, format::FieldTap* tap) {
  format::Source in(s, model_code::kNegativeCardinal, tap);
  if (!in.OwnDocument()) {
    // Another program's document: only the shared personal data is ours.
    PersonInformation.LoadFrom(in);
    fromOtherProgram_ = true;
    return;
  }
  Visit(in, *this);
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
  try {
    OpenDocumentHeader([&] { storage.OpenHeader(); });
  } catch (const mEBadStorage& e) {
    if (e.ErrorCode != storage_code::kUnfinishedSave) throw;
    // Name the file, and the copy its save kept, if it is still there.
    std::string copy = KeptCopyOf(fileName);
    if (!copy.empty() && ::stat(copy.c_str(), &st) != 0) copy.clear();
    mEBadStorage unfinished(storage_msg::UnfinishedSave(fileName, copy), e.ErrorCode);
    unfinished.ContextCode = e.ContextCode;
    throw unfinished;
  }
  // Read into a fresh declaration so that a failure leaves this one intact.
  mTDeclaration fresh(today_);
  fresh.LoadBody(storage);
  *this = std::move(fresh);
}

void mTDeclaration::LoadFromBlock(const uint8_t* block, uint32_t size, format::FieldTap* tap) {
  mTStorageReader reader;
  OpenDocumentHeader([&] { reader.OpenHeader(block, size, true); });
  mTDeclaration fresh(today_);
  fresh.LoadBody(reader, tap);
  *this = std::move(fresh);
}

// ---------------------------------------------------------------- saving

void mTDeclaration::SaveToFile(const std::string& fileName) const {
  const uint64_t size = EstimateSize();
  if (size > UINT32_MAX) throw mEMemoryAllocate(storage_msg::kNoMapping, 26);
  // Written in place, the old document is kept aside until the new one is
  // complete.
  mTSaveFile file(fileName, true);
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
