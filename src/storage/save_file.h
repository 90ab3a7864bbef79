#pragma once
// mTSaveFile replaces a document file so that the old file survives any
// failure, in the manner of QSaveFile:
//
//   mTSaveFile file(fileName);
//   file.Open(size);          // target found and locked, temporary made, room reserved
//   ... write exactly size bytes into file.Block() ...
//   file.Commit();            // written, flushed, put in place, directory synced
//
// The caller writes only into the memory block; everything that touches the
// file system is here. Destroying the object without Commit leaves the target
// as it was.
//
// - A symbolic link is followed to the file it points to, also when that file
//   does not exist yet (it is created); the link stays.
// - An existing target is locked (flock, as the file loader does) for the whole
//   save; a target that another loader holds, that is not a regular file or
//   that may not be written is refused.
// - The new content goes into an unnamed temporary (O_TMPFILE) in the target's
//   directory, linked in only when complete, so a crash leaves nothing behind;
//   where the file system has no unnamed files, a short hidden name
//   ".~fisnar-XXXXXX" is used whatever the target's length. A temporary left by
//   a crashed save (no longer locked by anybody) is removed by the next save
//   into that directory.
// - The replaced file's mode, and its owner and group where the process may set
//   them, are kept; a new file gets the mode a newly created file gets.
// - When the directory may not be written but the file may, the file is
//   written in place: room reserved first, then the bytes, then truncated to
//   size and flushed. Not atomic, but better than refusing the save.
//
// Errors (mEPrivBase family, ContextCode 0): mEBadStorage 21 with
// storage_msg::CannotOpenFile(target) when the target cannot be created,
// locked or replaced; mEBadStorage storage_code::kNoSpace with
// storage_msg::NoSpace(target) when the disk (or the user's quota) is full.

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

#include "storage/file_loader.h"

class mTSaveFile {
 public:
  explicit mTSaveFile(std::string fileName);
  ~mTSaveFile();
  mTSaveFile(const mTSaveFile&) = delete;
  mTSaveFile& operator=(const mTSaveFile&) = delete;

  // Prepares a save of exactly size bytes (size > 0).
  void Open(uint32_t size);
  // The zero-filled block of Open's size the document is written into.
  mTFileLoader& Block() { return *block_; }
  // Puts the block's bytes in place of the target. Once it returns, the new
  // document is on the disk under the target's name.
  void Commit();

  // The file that receives the document: the name given, or the file a
  // symbolic link of that name points to.
  const std::string& Target() const { return target_; }
  // True when the save writes into the target itself (directory not writable).
  bool InPlace() const { return inPlace_; }

 private:
  [[noreturn]] void Fail(int error) const;
  void LockTarget();
  void CreateTemporary();
  bool CreateUnnamed();
  void CreateNamed();
  void KeepOwnerAndMode();
  void RemoveStaleTemporaries() const;
  void WriteAll();
  void PutInPlace();
  void Release();

  std::string fileName_;
  std::string target_;
  std::string dir_;
  uint32_t size_ = 0;
  std::optional<mTFileLoader> block_;
  int targetFd_ = -1;  // the existing target, locked; -1 when there is none
  bool replacing_ = false;
  uid_t oldUid_ = 0;
  gid_t oldGid_ = 0;
  mode_t oldMode_ = 0;
  bool inPlace_ = false;
  int tempFd_ = -1;
  bool unnamed_ = false;     // tempFd_ is an O_TMPFILE without a name
  std::string tempPath_;     // the named temporary, removed unless committed
  bool committed_ = false;
};
