#pragma once
// The "DLSG" document container: a 60-byte header followed by named streams of
// length-prefixed text fields (a 4-digit decimal length, then the value text).
//
// mTStorageReader is the reading half. The report library opens a block it was
// handed through OpenHeader(Block, Size, ReadOnly) (codes 70/71/72); the program
// uses mTDocumentStorage, which adds the writers and opens the block of its
// mTFileLoader (codes 67/68/69). Both read through the same code.
//
// Every read and write is checked against the block's size: a length that runs
// past the end is a format error (mEBadStorage 231), a write that does not fit
// is refused (mEMemoryAllocate 230). A prefix or number that is not a number
// throws EConvertError, which the document layer maps to the format message.
//
// Amounts are bounded to what a declaration can hold, the signed 32-bit range
// of whole roubles the calculation works in (kMaxStoredAmount): a stored amount
// beyond it is a format error (mEBadStorage 234), and the writer refuses to
// store one (mEBadStorage 234, the calculation's range message), so nothing
// is written that could not be read back.
//
// Not thread-safe; the block must outlive the container.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/money.h"
#include "storage/storage_errors.h"

class mTFileLoader;

// The document name this program writes in the header; a document with
// another name was written by another program.
inline constexpr const char* kOwnDocumentName = "Fisnar";

// The largest amount a document holds: 2 147 483 647.9999 roubles either way.
inline constexpr int64_t kMaxStoredAmount = int64_t{2147483647} * Money::kScale + (Money::kScale - 1);

class mTStorageReader {
 public:
  // The report library's door: closed, no block until OpenHeader(Block, ...).
  mTStorageReader() = default;
  mTStorageReader(const mTStorageReader&) = delete;
  mTStorageReader& operator=(const mTStorageReader&) = delete;
  virtual ~mTStorageReader() = default;

  // Checks the magic at offset 0 of block, then takes block and readOnly and
  // reads the rest of the header. 72 already opened, 70 no block, 71 not a
  // document.
  void OpenHeader(const uint8_t* block, uint32_t size, bool readOnly);

  // Position 0, no stream, not opened or created.
  void Reset();

  // Finds the first occurrence of name's bytes from byte 0 of the block (the
  // header included), up to the first zero byte; reading continues right after
  // it. 211 not opened, 210 not found.
  void OpenStream(std::string_view name);
  // The same for a stream a document may leave out: false, and nothing
  // moved, when it is not there (an exception here would cost more than the
  // whole search).
  bool TryOpenStream(std::string_view name);

  std::string ReadString();
  uint32_t ReadCardinal();  // parsed as a signed 32-bit number
  int32_t ReadInteger();
  uint8_t ReadByte();  // the low 8 bits of a signed 32-bit number
  Money ReadCurrency();
  double ReadDateTime();

  bool ReadOnly() const { return readOnly_; }
  const uint8_t* Block() const { return block_; }
  uint32_t Size() const { return size_; }
  int32_t Position() const { return static_cast<int32_t>(position_); }
  const std::string& DocumentName() const { return documentName_; }
  const std::string& StreamName() const { return streamName_; }
  const std::string& Reserved() const { return reserved_; }
  uint16_t VersionMajor() const { return versionMajor_; }
  uint16_t VersionMinor() const { return versionMinor_; }
  // VersionMajor * 65536 + VersionMinor, the form the version rules compare.
  uint32_t Version() const { return (uint32_t{versionMajor_} << 16) | versionMinor_; }
  bool Opened() const { return opened_; }
  bool Created() const { return created_; }

 protected:
  struct HeaderCodes {
    uint16_t alreadyOpened, noMemory, badMagic;
  };
  void ReadHeader(const HeaderCodes& codes);
  // The value text of the next field; number fields take a stored length of 0
  // as 1.
  std::string_view ReadFieldText(bool number, uint16_t notOpenedCode);
  void RequireRoom(uint32_t bytes, bool writing) const;
  void InvalidateStreamIndex() { indexBuilt_ = false; }

  uint8_t* block_ = nullptr;  // written only by mTDocumentStorage, never when readOnly_
  uint32_t size_ = 0;
  bool readOnly_ = true;
  uint32_t position_ = 0;
  std::string documentName_;
  std::string streamName_;
  std::string reserved_;
  uint16_t versionMajor_ = 0;
  uint16_t versionMinor_ = 0;
  bool opened_ = false;
  bool created_ = false;

 private:
  // Finding a stream is a search from byte 0; a document of many records would
  // make loading quadratic. So every "@" of the block is listed once, and the
  // places are grouped by the eight bytes after their "@" ("ThirteenP",
  // "SourseIn", ...): a name can only start where its own eight bytes do, so
  // a lookup reads only its group. Within a group, for each name length the
  // texts starting at its places are remembered with their first position.
  // That table grows only as far into the group as the names asked for so far
  // needed: records are read in the order they were written, so the place
  // looked at next is almost always the one asked for.
  void BuildStreamIndex();
  // Texts of one length and the first place each occurs: an open-addressing
  // table of positions (0 empty, else position + 1), sized once for every
  // place of its list so that it never grows.
  // Records are read in written order and their names grow (the numbers in
  // them count up), so a name found at the next place and greater than every
  // text already passed cannot occur before it: no hashing is needed until a
  // lookup leaves that path.
  struct LengthIndex {
    size_t length = 0;
    size_t scanned = 0;  // places of the list passed by lookups
    size_t hashed = 0;   // places of the list in the table (at most scanned)
    uint32_t greatest = 0;  // the place of the greatest text passed, when scanned > 0
    std::vector<uint32_t> slots;
  };
  // Places of "@" in block order, and the tables of the name lengths asked for.
  struct Places {
    std::vector<uint32_t> positions;
    std::vector<LengthIndex> lengths;
  };
  // The first place of name among places, or npos.
  size_t FindIn(Places& places, std::string_view hay, std::string_view name) const;
  // The slot of text in index: the one holding it, or the empty one where it
  // belongs.
  uint32_t& Slot(LengthIndex& index, std::string_view hay, std::string_view text) const;
  // Names of at least this many bytes ("@" and the group's eight) are looked
  // up in their group; shorter ones among every "@".
  static constexpr size_t kGroupedName = 9;
  bool indexBuilt_ = false;
  uint32_t searchEnd_ = 0;
  Places all_;
  std::unordered_map<uint64_t, uint32_t> groupOf_;  // eight bytes -> index in groups_
  std::vector<Places> groups_;
};

class mTDocumentStorage : public mTStorageReader {
 public:
  // Over the loader's block; the loader must outlive the container.
  explicit mTDocumentStorage(mTFileLoader& loader);

  // 50 no block, 51 read-only, 52 already opened or created.
  void CreateHeader(std::string_view documentName);
  // 69 already opened, 67 no block, 68 not a document (the container is Reset).
  void OpenHeader();
  using mTStorageReader::OpenHeader;

  // 81 read-only, 82 not opened.
  void BeginStream(std::string_view name);

  // field: what the text is, in words a user knows ("Фамилия"), for the
  // message when the text cannot be stored; a string literal (kept, not copied).
  bool WriteString(std::string_view value, std::string_view field = {});  // 150 / 151
  bool WriteCardinal(uint32_t value);        // 160 / 161
  bool WriteWord(uint16_t value);            // 170 / 171
  bool WriteCurrency(Money value);           // 180 / 181; 234 beyond kMaxStoredAmount
  bool WriteDateTime(double value);          // 190 / 191
  bool WriteByte(uint8_t value);             // 200 / 201

  // Reading finds a stream at the first place its name occurs, so a text such
  // as "Иванов @HomePhone" written before the stream would be read in its
  // place, and a zero byte ends the document (the search and a file's read). Checks that every
  // stream written so far is found where it was written; otherwise throws mEBadStorage 235 with a
  // message naming the text and its field. Call it when the document is complete, before the block
  // is used.
  void VerifyStreams() const;

  mTFileLoader* Loader() const { return loader_; }

 private:
  void WriteField(std::string_view text, uint16_t readOnlyCode, uint16_t notOpenedCode);
  void PutPadded(std::string_view text, uint32_t width, char pad);
  [[noreturn]] void RefuseText(uint32_t position) const;
  mTFileLoader* loader_ = nullptr;
  struct Marker {
    uint32_t position;  // of the name, after its prefix
    uint32_t length;
  };
  struct RiskyText {  // a text holding "@" or a zero byte, which could hide a stream
    uint32_t position;
    uint32_t length;
    std::string_view field;
  };
  std::vector<RiskyText> risky_;
};

// Field sizes as the writers produce them, for the exact size estimates of the
// records: 4 bytes of prefix plus the value text.
namespace storage_size {
inline uint32_t Stream(std::string_view name) { return 4 + static_cast<uint32_t>(name.size()); }
inline uint32_t String(std::string_view v) { return 4 + static_cast<uint32_t>(v.size()); }
uint32_t Unsigned(uint64_t v);
uint32_t Currency(Money v);
uint32_t DateTime(double v);
}  // namespace storage_size
