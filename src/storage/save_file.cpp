#include "storage/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "storage/storage_errors.h"

namespace {
constexpr char kTempPrefix[] = ".~fisnar-";

bool NoRoom(int error) { return error == ENOSPC || error == EDQUOT; }

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Follows symbolic links by hand, so that a link to a file that does not exist
// yet still names the place where the document belongs.
bool FollowLinks(std::string& path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    char buf[PATH_MAX];
    ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) return false;
    std::string link(buf, static_cast<size_t>(n));
    if (link[0] == '/' || path.find('/') == std::string::npos)
      path = link;
    else
      path = path.substr(0, path.rfind('/') + 1) + link;
  }
  return false;  // a loop of links
}

std::string RandomName() {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[6] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    // Only unique names matter here, not secrecy.
    static unsigned counter = 0;
    unsigned v = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter;
    for (auto& b : bytes) b = static_cast<unsigned char>(v >>= 5);
  }
  std::string name = kTempPrefix;
  for (unsigned char b : bytes) name += kChars[b % (sizeof kChars - 1)];
  return name;
}

void SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Gives the file its blocks before anything is written, so that a full disk is
// found before the old content is touched. 0 or an errno value.
int Reserve(int fd, uint32_t size) {
  int rc = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
  if (rc == EINVAL || rc == EOPNOTSUPP) return 0;  // the writes will tell
  return rc;
}
}  // namespace

std::string KeptCopiesFolder() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
      const passwd* pw = ::getpwuid(::getuid());
      home = pw != nullptr ? pw->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') return {};
    base = std::string(home) + "/.local/share";
  }
  return base + "/Вектран ТАРК России/Фиснар/Копии";
}

std::string KeptCopyOf(const std::string& fileName) {
  std::string path = fileName;
  if (!FollowLinks(path)) path = fileName;
  const std::string folder = KeptCopiesFolder();
  if (folder.empty()) return {};
  // The full path tells files of one name apart; the directory need not
  // exist any more for the name to be found.
  std::string full = path;
  if (full.empty() || full[0] != '/') {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) != nullptr) full = std::string(cwd) + "/" + path;
  }
  if (char* real = ::realpath(DirectoryOf(full).c_str(), nullptr)) {
    full = std::string(real) + full.substr(full.rfind('/'));
    std::free(real);
  }
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : full) hash = (hash ^ c) * 0x100000001b3ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  // The file's own name, cut so that the copy's name stays within NAME_MAX.
  std::string own = full.substr(full.rfind('/') + 1).substr(0, 200);
  return folder + "/" + own + "." + hex;
}

mTSaveFile::mTSaveFile(std::string fileName, bool keepCopy)
    : fileName_(std::move(fileName)), keepCopy_(keepCopy) {}

mTSaveFile::~mTSaveFile() { Release(); }

void mTSaveFile::Release() {
  // A save that never touched the file needs no copy of it.
  if (copyMade_ && !marked_) ::unlink(copyPath_.c_str());
  copyMade_ = false;
  if (tempFd_ >= 0) ::close(tempFd_);
  tempFd_ = -1;
  if (!tempPath_.empty() && !committed_) ::unlink(tempPath_.c_str());
  tempPath_.clear();
  if (targetFd_ >= 0) ::close(targetFd_);  // drops the lock
  targetFd_ = -1;
}

void mTSaveFile::Fail(int error) const {
  error_ = error;
  if (NoRoom(error)) throw mEBadStorage(storage_msg::NoSpace(target_), storage_code::kNoSpace);
  throw mEBadStorage(storage_msg::CannotOpenFile(target_.empty() ? fileName_ : target_), 21);
}

void mTSaveFile::Open(uint32_t size) {
  size_ = size;
  target_ = fileName_;
  if (size == 0 || !FollowLinks(target_)) Fail(EINVAL);
  dir_ = DirectoryOf(target_);
  LockTarget();
  CreateTemporary();
  const int fd = inPlace_ ? targetFd_ : tempFd_;
  if (inPlace_ && keepCopy_) KeepCopy();
  if (int rc = Reserve(fd, size)) Fail(rc);
  block_.emplace(mTFileLoader::CreateInMemory(size));
}

void mTSaveFile::KeepCopy() {
  copyPath_ = KeptCopyOf(target_);
  // No place for the copy: the old file is not put at risk.
  if (copyPath_.empty()) Fail(EACCES);
  struct stat st {};
  if (::fstat(targetFd_, &st) != 0) Fail(errno);
  char head[4] = {};
  const bool marked =
      ::pread(targetFd_, head, 4, 0) == 4 && std::memcmp(head, kUnfinishedMagic, 4) == 0;
  // An unfinished file is no document; the copy made before it was marked is
  // the one to keep.
  if (marked || st.st_size == 0) return;
  if (static_cast<uint64_t>(st.st_size) > UINT32_MAX) Fail(EFBIG);
  // mkdir -p, private: the copies are the user's declarations.
  for (size_t slash = 1; slash != std::string::npos;) {
    slash = copyPath_.find('/', slash + 1);
    if (slash == std::string::npos) break;
    const std::string dir = copyPath_.substr(0, slash);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) Fail(errno);
  }
  const auto size = static_cast<uint32_t>(st.st_size);
  mTSaveFile copy(copyPath_);
  try {
    copy.Open(size);
    uint8_t* data = copy.Block().View();
    for (uint32_t done = 0; done < size;) {
      const ssize_t n = ::pread(targetFd_, data + done, size - done, static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) Fail(n == 0 ? EIO : errno);
      done += static_cast<uint32_t>(n);
    }
    copy.Commit();
    copyMade_ = true;
  } catch (const mEBadStorage& e) {
    // The copy's own message names the copy; the user saved the document.
    if (e.ErrorCode == storage_code::kNoSpace) Fail(ENOSPC);
    Fail(EACCES);
  }
}

void mTSaveFile::LockTarget() {
  // Non-blocking, so that a FIFO of that name cannot hold the program up.
  targetFd_ = ::open(target_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (targetFd_ < 0) {
    if (errno == ENOENT) return;  // a new file
    Fail(errno);
  }
  struct stat st {};
  if (::fstat(targetFd_, &st) != 0 || !S_ISREG(st.st_mode) ||
      ::flock(targetFd_, LOCK_EX | LOCK_NB) != 0)
    Fail(EBUSY);
  ::fcntl(targetFd_, F_SETFL, ::fcntl(targetFd_, F_GETFL) & ~O_NONBLOCK);
  replacing_ = true;
  oldUid_ = st.st_uid;
  oldGid_ = st.st_gid;
  oldMode_ = st.st_mode & 07777;
}

void mTSaveFile::CreateTemporary() {
  if (!CreateUnnamed()) CreateNamed();
  if (inPlace_) return;
  // The lock tells a later save that this temporary is still in use.
  ::flock(tempFd_, LOCK_EX | LOCK_NB);
  KeepOwnerAndMode();
  RemoveStaleTemporaries();
}

bool mTSaveFile::CreateUnnamed() {
  // 0666: the umask gives a new file its usual mode.
  tempFd_ = ::open(dir_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (tempFd_ >= 0) {
    unnamed_ = true;
    return true;
  }
  if (errno == EACCES || errno == EPERM || errno == EROFS) {
    // The directory takes no new file; the file itself may still be written.
    if (!replacing_) Fail(errno);
    inPlace_ = true;
    return true;
  }
  if (errno == ENOENT || errno == ENOTDIR || NoRoom(errno)) Fail(errno);
  return false;  // no unnamed files on this file system
}

void mTSaveFile::CreateNamed() {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = dir_ + "/" + RandomName();
    tempFd_ = ::open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666);
    if (tempFd_ >= 0) {
      tempPath_ = path;
      return;
    }
    if (errno == EEXIST) continue;
    if ((errno == EACCES || errno == EPERM || errno == EROFS) && replacing_) {
      inPlace_ = true;
      return;
    }
    Fail(errno);
  }
  Fail(EEXIST);
}

void mTSaveFile::KeepOwnerAndMode() {
  if (!replacing_) return;
  // Owner first: changing it clears the set-id bits that the mode then restores.
  if (::fchown(tempFd_, oldUid_, oldGid_) != 0) ::fchown(tempFd_, static_cast<uid_t>(-1), oldGid_);
  if (::fchmod(tempFd_, oldMode_) != 0) Fail(errno);
}

void mTSaveFile::RemoveStaleTemporaries() const {
  DIR* d = ::opendir(dir_.c_str());
  if (d == nullptr) return;
  const int dfd = ::dirfd(d);
  while (dirent* e = ::readdir(d)) {
    if (std::strncmp(e->d_name, kTempPrefix, sizeof kTempPrefix - 1) != 0) continue;
    if (!tempPath_.empty() && tempPath_ == dir_ + "/" + e->d_name) continue;
    int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // A save in progress holds its temporary locked; an unlocked one was left
    // by a save that never finished.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      struct stat now {};
      if (::fstatat(dfd, e->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_ino == st.st_ino &&
          now.st_dev == st.st_dev)
        ::unlinkat(dfd, e->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(d);
}

void mTSaveFile::WriteRange(int fd, uint32_t from, uint32_t to) {
  const uint8_t* data = block_->View();
  for (uint32_t done = from; done < to;) {
    ssize_t n = ::pwrite(fd, data + done, to - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (n == 0) Fail(ENOSPC);
    done += static_cast<uint32_t>(n);
  }
}

void mTSaveFile::WriteAll() {
  const int fd = inPlace_ ? targetFd_ : tempFd_;
  if (!inPlace_ || !keepCopy_) {
    WriteRange(fd, 0, size_);
    if (inPlace_ && ::ftruncate(fd, static_cast<off_t>(size_)) != 0) Fail(errno);
    if (::fsync(fd) != 0) Fail(errno);
    return;
  }
  // In place: marked unfinished first, on the disk before any byte of the
  // new content; the real first bytes go last, once all the rest is there.
  const uint32_t head = std::min<uint32_t>(size_, 4);
  marked_ = true;
  if (::pwrite(fd, kUnfinishedMagic, 4, 0) != 4) Fail(errno != 0 ? errno : ENOSPC);
  if (::fdatasync(fd) != 0) Fail(errno);
  WriteRange(fd, head, size_);
  if (::ftruncate(fd, static_cast<off_t>(size_)) != 0) Fail(errno);
  if (::fsync(fd) != 0) Fail(errno);
  WriteRange(fd, 0, head);
  if (::fsync(fd) != 0) Fail(errno);
  // Complete: the old content is not needed any more.
  if (!copyPath_.empty()) ::unlink(copyPath_.c_str());
  copyMade_ = false;
}

void mTSaveFile::PutInPlace() {
  if (inPlace_) return;
  if (unnamed_) {
    const std::string proc = "/proc/self/fd/" + std::to_string(tempFd_);
    if (!replacing_ &&
        ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return;
    // An existing file cannot be replaced by linking: the new file gets a
    // name of its own for the moment of the rename.
    for (int attempt = 0; attempt < 100 && tempPath_.empty(); ++attempt) {
      const std::string path = dir_ + "/" + RandomName();
      if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        tempPath_ = path;
      else if (errno != EEXIST)
        break;
    }
    if (tempPath_.empty()) {
      // No /proc, or the link is refused: write a named temporary after all.
      ::close(tempFd_);
      tempFd_ = -1;
      unnamed_ = false;
      CreateNamed();
      if (inPlace_) Fail(EACCES);
      ::flock(tempFd_, LOCK_EX | LOCK_NB);
      KeepOwnerAndMode();
      if (int rc = Reserve(tempFd_, size_)) Fail(rc);
      WriteAll();
    }
  }
  if (::rename(tempPath_.c_str(), target_.c_str()) != 0) Fail(errno);
  committed_ = true;
}

void mTSaveFile::Commit() {
  WriteAll();
  PutInPlace();
  SyncDirectory(dir_);
  committed_ = true;
  Release();
}
