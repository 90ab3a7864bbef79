#include "model/declaration.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <type_traits>

#include "base/convert_error.h"
#include "model/context_code.h"
#include "model/size_counter.h"
#include "storage/document_storage.h"
#include "storage/file_loader.h"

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
  w.WriteString(InspectionNumber);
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
    *n = s.ReadCardinal();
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

namespace {
[[noreturn]] void CannotCreate(const std::string& fileName) {
  mEBadStorage e(storage_msg::CannotOpenFile(fileName), 21);
  e.ContextCode = context_code::kCannotCreate;
  throw e;
}

mode_t NewFileMode() {
  // umask can only be read by setting it; the program is single-threaded.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Gives the file its blocks before it is mapped: a write into a mapped hole
// on a full disk would kill the process instead of failing.
bool Reserve(int fd, uint64_t size) {
  int rc = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
  if (rc == 0) return true;
  if (rc != EINVAL && rc != EOPNOTSUPP) return false;
  static const char zeros[65536] = {};
  for (uint64_t done = 0; done < size;) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(sizeof zeros, size - done));
    ssize_t w = ::pwrite(fd, zeros, n, static_cast<off_t>(done));
    if (w <= 0) {
      if (w < 0 && errno == EINTR) continue;
      return false;
    }
    done += static_cast<uint64_t>(w);
  }
  return true;
}

// Holds the existing target locked for the duration of the save, so that no
// loader of this or another process has it open while it is replaced.
class TargetLock {
 public:
  explicit TargetLock(const std::string& target) {
    fd_ = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
      if (errno == ENOENT) return;  // nothing to replace
      CannotCreate(target);
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0 ||
        ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd_);
      fd_ = -1;
      CannotCreate(target);
    }
  }
  ~TargetLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  TargetLock(const TargetLock&) = delete;
  TargetLock& operator=(const TargetLock&) = delete;

 private:
  int fd_ = -1;
};

// The temporary file beside the target; removed unless Commit renamed it.
class TempFile {
 public:
  explicit TempFile(const std::string& target) {
    size_t slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    path_ = dir + "." + base + ".XXXXXX";
    int fd = ::mkstemp(path_.data());
    if (fd < 0) {
      path_.clear();
      CannotCreate(target);
    }
    fd_ = fd;
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }
  void CloseFd() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  bool Commit(const std::string& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return false;
    path_.clear();
    return true;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

// A symbolic link is replaced through: the file it points to gets the new
// document, as a save that wrote into the file would have done.
std::string ResolvedTarget(const std::string& fileName) {
  struct stat st {};
  if (::lstat(fileName.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char buf[PATH_MAX];
    if (::realpath(fileName.c_str(), buf) != nullptr) return buf;
  }
  return fileName;
}

void SyncDirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}
}  // namespace

void mTDeclaration::SaveToFile(const std::string& fileName) const {
  const uint64_t size = EstimateSize();
  const std::string target = ResolvedTarget(fileName);
  if (size > UINT32_MAX) throw mEMemoryAllocate(storage_msg::kNoMapping, 26);

  TargetLock lock(target);
  TempFile temp(target);
  if (::fchmod(temp.Fd(), NewFileMode()) != 0 || !Reserve(temp.Fd(), size)) CannotCreate(target);
  temp.CloseFd();
  {
    std::optional<mTFileLoader> loader;
    try {
      loader.emplace(temp.Path(), false, static_cast<uint32_t>(size));
    } catch (mEBadStorage& e) {
      e.ContextCode = context_code::kCannotCreate;
      throw;
    }
    WriteDocument(*loader);
    try {
      loader->Flush();
    } catch (mEBadStorage& e) {
      e.ContextCode = context_code::kCannotCreate;
      throw;
    }
  }
  if (!temp.Commit(target)) CannotCreate(target);
  SyncDirectoryOf(target);
}
