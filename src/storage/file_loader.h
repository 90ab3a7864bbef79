#pragma once
// mTFileLoader supplies the contiguous byte block the storage container works
// on: a shared mapping of a document file (writing the block writes the file)
// or an anonymous zero-filled shared block used to hand a document to the
// report library.
//
// The file is held with an exclusive non-blocking flock for the loader's
// lifetime, which keeps other processes, and a second loader in this one, away
// from it. The block is exactly Size() bytes; a file mapped with a larger size
// grows to it with zero bytes.
//
// The lock is only advisory: another program may still cut the file short. A
// read-only block is therefore a copy of the file read into memory, not a view
// of it, so that reading it can never fault; a file that shrinks while it is
// being read is a format error (mEBadStorage 231). A document read with size 0
// ends at its first zero byte (included, so that the block is never empty):
// nothing after it is ever used, and a file padded with zeros costs no more
// than its content. Anything that is not a
// regular file (a FIFO, a device, a directory) is refused before any read
// could block.
//
// Private blocks (read copies and memory blocks) are kept for reuse;
// storage/tuning.h says why, with the figures.
//
// Errors (mEPrivBase family, ContextCode 0): 21 mEBadStorage when the file
// cannot be opened or locked, 25 mEMemoryAllocate for a zero size, 26 and 27
// mEMemoryAllocate when the mapping cannot be made. Nothing stays open after a
// constructor throws.

#include <cstdint>
#include <string>

class mTFileLoader {
 public:
  // File mode. size 0 means the size of the existing file. A missing file is
  // created empty first (and stays, even when the open then fails).
  mTFileLoader(const std::string& fileName, bool readOnly, uint32_t size);
  // Memory mode: an anonymous, writable, zero-filled block.
  static mTFileLoader CreateInMemory(uint32_t size);

  mTFileLoader(mTFileLoader&& other) noexcept;
  mTFileLoader& operator=(mTFileLoader&&) = delete;
  mTFileLoader(const mTFileLoader&) = delete;
  mTFileLoader& operator=(const mTFileLoader&) = delete;
  ~mTFileLoader();

  // Releases the view and the file; harmless when not active.
  void Close();
  // Writes the mapped bytes of a file to the disk and waits for it (file mode;
  // nothing to do in memory mode). Throws mEBadStorage 21 on an I/O error.
  void Flush();

  uint8_t* View() const { return view_; }
  bool ReadOnly() const { return readOnly_; }
  uint32_t Size() const { return size_; }
  bool Active() const { return active_; }
  bool InMemory() const { return inMemory_; }
  const std::string& FileName() const { return fileName_; }

 private:
  explicit mTFileLoader(uint32_t memorySize);
  void Map(int fd, bool readOnly);
  void ReadCopy(int fd);
  // A private block of at least size_ bytes: the one kept from the last
  // loader that closed if it is large enough, else a new mapping.
  uint8_t* TakePrivateBlock(bool zeroed);

  std::string fileName_;
  bool inMemory_ = false;
  bool readOnly_ = false;
  uint8_t* view_ = nullptr;
  bool active_ = false;
  int fileHandle_ = -1;
  uint32_t size_ = 0;
  size_t mappedSize_ = 0;   // of view_'s mapping, at least size_
  bool pooled_ = false;     // a private block that may be kept for the next loader
  bool cutAtZero_ = false;  // a document read: the block ends at its first zero byte
};
