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
//   size and flushed. Not atomic, but better than refusing the save. A save
//   made with keepCopy (a document) first keeps a copy of the old file in the
//   user's data folder (KeptCopyOf) and marks the file as unfinished
//   (kUnfinishedMagic in its first four bytes) until everything else is
//   written: a save killed half-way leaves a file that no reader takes for a
//   document, and the copy to go back to. The copy goes once the save is
//   complete. A file that is still marked keeps the copy made before it was
//   first marked.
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

// The user's data folder for the copies of in-place saves, as Qt names the
// program's data location: $XDG_DATA_HOME (or ~/.local/share), then the
// organisation and the program. Empty when there is no home.
std::string KeptCopiesFolder();
// Where a save in place keeps the old content of fileName (followed through
// symbolic links): the folder above, a name made of the file's own and a hash
// of its full path. Empty when there is no data folder.
std::string KeptCopyOf(const std::string& fileName);

class mTSaveFile {
 public:
  explicit mTSaveFile(std::string fileName, bool keepCopy = false);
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
  // The errno value of the failure the last exception reported; 0 before any.
  int Error() const { return error_; }

 private:
  [[noreturn]] void Fail(int error) const;
  void LockTarget();
  void CreateTemporary();
  bool CreateUnnamed();
  void CreateNamed();
  void KeepOwnerAndMode();
  void RemoveStaleTemporaries() const;
  void WriteAll();
  void WriteRange(int fd, uint32_t from, uint32_t to);
  // Before the file is written in place: keeps its old content as the copy.
  void KeepCopy();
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
  bool keepCopy_ = false;
  mutable int error_ = 0;
  std::string copyPath_;  // the copy of the old content kept while writing in place
  bool copyMade_ = false;  // by this save (removed again if the file is never touched)
  bool marked_ = false;    // the file was marked unfinished
};
