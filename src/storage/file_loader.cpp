#include "storage/file_loader.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "storage/storage_errors.h"
#include "storage/tuning.h"

namespace {
// The one block kept for reuse, with the size of its mapping.
std::mutex spareMutex;
void* spareBlock = nullptr;
size_t spareSize = 0;
constexpr size_t kLargestSpare = size_t{64} << 20;

size_t PageRounded(size_t size) {
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  return (size + page - 1) / page * page;
}

// Keeps block (of mapped bytes) for the next loader, or unmaps it.
void GiveBack(void* block, size_t mapped) {
  if (storage_tuning::Current().sparePool && mapped <= kLargestSpare) {
    std::lock_guard lock(spareMutex);
    if (mapped > spareSize) {
      std::swap(block, spareBlock);
      std::swap(mapped, spareSize);
    }
  }
  if (block != nullptr) ::munmap(block, mapped);
}

// The length of the file's content: up to and including its first zero byte,
// or the whole file. Only a file too large to read at once is scanned first;
// a smaller one is read whole and cut where the zero is. False on an I/O error.
constexpr uint64_t kReadWhole = uint64_t{4} << 20;
bool ContentLength(int fd, uint64_t fileSize, uint64_t& length) {
  length = fileSize;
  if (fileSize <= kReadWhole) return true;
  std::vector<uint8_t> chunk(1 << 20);
  for (uint64_t done = 0; done < fileSize;) {
    const ssize_t n = ::pread(fd, chunk.data(), chunk.size(), static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;  // cut short meanwhile: the read that follows tells
    if (const void* zero = std::memchr(chunk.data(), 0, static_cast<size_t>(n))) {
      length = done + static_cast<uint64_t>(static_cast<const uint8_t*>(zero) - chunk.data()) + 1;
      return true;
    }
    done += static_cast<uint64_t>(n);
  }
  return true;
}
}  // namespace

storage_tuning::Switches& storage_tuning::Current() {
  static Switches switches;
  return switches;
}

uint8_t* mTFileLoader::TakePrivateBlock(bool zeroed) {
  {
    std::lock_guard lock(spareMutex);
    // A spare far larger than needed stays for a document of its own size.
    if (storage_tuning::Current().sparePool && spareBlock != nullptr && spareSize >= size_ &&
        spareSize / 4 <= size_ + (size_t{1} << 20)) {
      uint8_t* block = static_cast<uint8_t*>(spareBlock);
      mappedSize_ = spareSize;
      spareBlock = nullptr;
      spareSize = 0;
      if (zeroed) std::memset(block, 0, size_);
      pooled_ = true;
      return block;
    }
  }
  mappedSize_ = PageRounded(size_);
  pooled_ = true;
  // Populated: every page of it is written at once.
  void* p = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  return static_cast<uint8_t*>(p);
}

mTFileLoader::mTFileLoader(const std::string& fileName, bool readOnly, uint32_t size)
    : fileName_(fileName), readOnly_(readOnly), size_(size) {
  // A missing file is created empty, as the open below expects one to exist.
  if (::access(fileName.c_str(), F_OK) != 0) {
    int c = ::open(fileName.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666);
    if (c >= 0) ::close(c);
  }
  // Non-blocking: opening a FIFO would otherwise wait for a writer for ever.
  int fd = ::open(fileName.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw mEBadStorage(storage_msg::CannotOpenFile(fileName), 21);
  // Exclusive sharing: nobody else may have the document while we hold it.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    throw mEBadStorage(storage_msg::CannotOpenFile(fileName), 21);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw mEBadStorage(storage_msg::CannotOpenFile(fileName), 21);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (size_ == 0 && readOnly && st.st_size > 0) {
    // A document ends at its first zero byte: nothing after it is ever read
    // (the stream search stops there, and no text holds one). Reading only so
    // far keeps a document padded with gigabytes of zeros as quick to open
    // as the document itself.
    uint64_t content = 0;
    if (!ContentLength(fd, static_cast<uint64_t>(st.st_size), content)) {
      ::close(fd);
      throw mEBadStorage(storage_msg::CannotOpenFile(fileName), 21);
    }
    if (content > UINT32_MAX) {
      ::close(fd);
      throw mEMemoryAllocate(storage_msg::kNoMapping, 26);
    }
    size_ = static_cast<uint32_t>(content);
    cutAtZero_ = true;
  }
  if (size_ == 0) {
    if (static_cast<uint64_t>(st.st_size) > UINT32_MAX) {
      ::close(fd);
      throw mEMemoryAllocate(storage_msg::kNoMapping, 26);
    }
    size_ = static_cast<uint32_t>(st.st_size);
  }
  if (size_ == 0) {
    ::close(fd);
    throw mEMemoryAllocate(storage_msg::kZeroLength, 25);
  }
  if (static_cast<uint64_t>(st.st_size) < size_) {
    if (readOnly || ::ftruncate(fd, static_cast<off_t>(size_)) != 0) {
      ::close(fd);
      throw mEMemoryAllocate(storage_msg::kNoMapping, 26);
    }
  }
  if (readOnly)
    ReadCopy(fd);
  else
    Map(fd, false);
}

void mTFileLoader::ReadCopy(int fd) {
  uint8_t* block = TakePrivateBlock(false);
  if (block == nullptr) {
    ::close(fd);
    throw mEMemoryAllocate(storage_msg::kNoMapping, 27);
  }
  for (uint32_t done = 0; done < size_;) {
    ssize_t n = ::pread(fd, block + done, size_ - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Cut short (or unreadable) while we read it.
      GiveBack(block, mappedSize_);
      ::close(fd);
      if (n == 0) throw mEBadStorage(storage_msg::kBadFormat, storage_code::kReadPastEnd);
      throw mEBadStorage(storage_msg::CannotOpenFile(fileName_), 21);
    }
    done += static_cast<uint32_t>(n);
  }
  if (cutAtZero_) {
    if (const void* zero = std::memchr(block, 0, size_))
      size_ = static_cast<uint32_t>(static_cast<const uint8_t*>(zero) - block) + 1;
  }
  view_ = block;
  fileHandle_ = fd;
  active_ = true;
}

mTFileLoader::mTFileLoader(uint32_t memorySize) : inMemory_(true), size_(memorySize) {
  if (size_ == 0) throw mEMemoryAllocate(storage_msg::kZeroLength, 25);
  Map(-1, false);
}

mTFileLoader mTFileLoader::CreateInMemory(uint32_t size) { return mTFileLoader(size); }

void mTFileLoader::Map(int fd, bool readOnly) {
  if (fd < 0) {
    view_ = TakePrivateBlock(true);
    if (view_ == nullptr) throw mEMemoryAllocate(storage_msg::kNoMapping, 27);
    active_ = true;
    return;
  }
  int prot = readOnly ? PROT_READ : PROT_READ | PROT_WRITE;
  void* p = ::mmap(nullptr, size_, prot, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) {
    ::close(fd);
    throw mEMemoryAllocate(storage_msg::kNoMapping, 27);
  }
  view_ = static_cast<uint8_t*>(p);
  mappedSize_ = size_;
  fileHandle_ = fd;
  active_ = true;
}

mTFileLoader::mTFileLoader(mTFileLoader&& o) noexcept
    : fileName_(std::move(o.fileName_)),
      inMemory_(o.inMemory_),
      readOnly_(o.readOnly_),
      view_(o.view_),
      active_(o.active_),
      fileHandle_(o.fileHandle_),
      size_(o.size_),
      mappedSize_(o.mappedSize_),
      pooled_(o.pooled_) {
  o.view_ = nullptr;
  o.pooled_ = false;
  o.active_ = false;
  o.fileHandle_ = -1;
  o.size_ = 0;
}

mTFileLoader::~mTFileLoader() { Close(); }

void mTFileLoader::Flush() {
  if (!active_ || inMemory_ || readOnly_) return;
  if (::msync(view_, size_, MS_SYNC) != 0 || ::fsync(fileHandle_) != 0)
    throw mEBadStorage(storage_msg::CannotOpenFile(fileName_), 21);
}

void mTFileLoader::Close() {
  if (!active_) return;
  if (pooled_)
    GiveBack(view_, mappedSize_);
  else
    ::munmap(view_, size_);
  pooled_ = false;
  if (fileHandle_ >= 0) ::close(fileHandle_);  // closing drops the flock too
  fileHandle_ = -1;
  view_ = nullptr;
  size_ = 0;
  readOnly_ = false;
  inMemory_ = false;
  active_ = false;
}
