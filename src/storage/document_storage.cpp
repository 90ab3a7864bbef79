#include "storage/document_storage.h"

#include <charconv>

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/convert_error.h"
#include "base/cp1251.h"
#include "base/date_time.h"
#include "base/number_text.h"
#include "storage/file_loader.h"
#include "storage/tuning.h"

namespace {
constexpr char kMagic[] = "DLSG";
constexpr uint32_t kHeaderSize = 60;
constexpr uint32_t kVersion12 = 0x10002;

// A date or real is stored with 15 significant digits. Near the largest double
// that rounds up past it ("1.79769313486232E308"), which no reader accepts; so
// such a value is neither read nor written. Below 1E308 the form always reads
// back.
bool StorableDate(double v) {
  if (!std::isfinite(v)) return false;
  if (std::fabs(v) < 1e308) return true;
  return numtext::ParseDouble(numtext::FormatGeneral15(v), '.').has_value();
}

std::string Trimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}
}  // namespace

// ---------------------------------------------------------------- reader

void mTStorageReader::OpenHeader(const uint8_t* block, uint32_t size, bool readOnly) {
  if (opened_ || created_) throw mEAlreadyCreated(storage_msg::kAlreadyCreated, 72);
  if (block == nullptr) throw mEMemoryAllocate(storage_msg::kOutOfMemory, 70);
  if (size >= 4 && std::memcmp(block, kUnfinishedMagic, 4) == 0) {
    Reset();
    throw mEBadStorage(storage_msg::kUnfinishedSave, storage_code::kUnfinishedSave);
  }
  if (size < 4 || std::memcmp(block, kMagic, 4) != 0) {
    Reset();
    throw mEBadStorage(storage_msg::kBadFormat, 71);
  }
  // The reader never writes through block_; only mTDocumentStorage does, and
  // only when the block is writable.
  block_ = const_cast<uint8_t*>(block);
  size_ = size;
  readOnly_ = readOnly;
  indexBuilt_ = false;
  position_ = 0;
  ReadHeader({72, 70, 71});
}

void mTStorageReader::ReadHeader(const HeaderCodes& codes) {
  if (opened_ || created_) throw mEAlreadyCreated(storage_msg::kAlreadyCreated, codes.alreadyOpened);
  if (block_ == nullptr) throw mEMemoryAllocate(storage_msg::kOutOfMemory, codes.noMemory);
  position_ = 0;
  // A save in place that was cut off leaves this mark instead of the magic.
  if (size_ >= 4 && std::memcmp(block_, kUnfinishedMagic, 4) == 0) {
    Reset();
    throw mEBadStorage(storage_msg::kUnfinishedSave, storage_code::kUnfinishedSave);
  }
  if (size_ < 4 || std::memcmp(block_, kMagic, 4) != 0) {
    Reset();
    throw mEBadStorage(storage_msg::kBadFormat, codes.badMagic);
  }
  opened_ = true;
  if (size_ < kHeaderSize) throw mEBadStorage(storage_msg::kBadFormat, storage_code::kReadPastEnd);
  const char* h = reinterpret_cast<const char*>(block_);
  documentName_ = Trimmed(std::string_view(h + 4, 20));
  versionMajor_ = static_cast<uint16_t>(numtext::ParseInt32OrThrow(std::string_view(h + 24, 2)));
  versionMinor_ = static_cast<uint16_t>(numtext::ParseInt32OrThrow(std::string_view(h + 26, 2)));
  reserved_.assign(h + 28, 32);
  position_ = kHeaderSize;
}

void mTStorageReader::Reset() {
  position_ = 0;
  streamName_.clear();
  opened_ = false;
  created_ = false;
}

void mTStorageReader::RequireRoom(uint32_t bytes, bool writing) const {
  if (position_ > size_ || bytes > size_ - position_) {
    if (writing) throw mEMemoryAllocate(storage_msg::kOutOfMemory, storage_code::kWritePastEnd);
    throw mEBadStorage(storage_msg::kBadFormat, storage_code::kReadPastEnd);
  }
}

void mTStorageReader::BuildStreamIndex() {
  // One pass finds every "@" and the first zero byte, which ends the search.
  const char* b = reinterpret_cast<const char*>(block_);
  all_ = Places{};
  groupOf_.clear();
  groups_.clear();
  size_t end = size_;
  size_t i = 0;
  auto place = [&](size_t p) {
    all_.positions.push_back(static_cast<uint32_t>(p));
  };
#if defined(__SSE2__)
  const __m128i at = _mm_set1_epi8('@'), zero = _mm_setzero_si128();
  for (; storage_tuning::Current().vectorScan && i + 16 <= size_; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const unsigned zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, zero)));
    unsigned ats = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, at)));
    if (zeros != 0) {
      end = i + static_cast<size_t>(__builtin_ctz(zeros));
      ats &= (1u << (end - i)) - 1;
    }
    for (; ats != 0; ats &= ats - 1) place(i + static_cast<size_t>(__builtin_ctz(ats)));
    if (zeros != 0) break;
  }
#endif
  if (end == size_) {
    for (; i < size_; ++i) {
      if (b[i] == 0) {
        end = i;
        break;
      }
      if (b[i] == '@') place(i);
    }
  }
  searchEnd_ = static_cast<uint32_t>(end);
  // Group the places by the eight bytes after their "@"; one too near the end
  // for eight more bytes holds no grouped name.
  for (const uint32_t p : all_.positions) {
    if (p + kGroupedName > end) break;
    uint64_t key = 0;
    std::memcpy(&key, b + p + 1, 8);
    auto [it, added] = groupOf_.try_emplace(key, static_cast<uint32_t>(groups_.size()));
    if (added) groups_.emplace_back();
    groups_[it->second].positions.push_back(p);
  }
  indexBuilt_ = true;
}

size_t mTStorageReader::FindIn(Places& places, std::string_view hay, std::string_view name) const {
  LengthIndex* index = nullptr;
  for (LengthIndex& l : places.lengths)
    if (l.length == name.size()) index = &l;
  if (index == nullptr) {
    index = &places.lengths.emplace_back();
    index->length = name.size();
    size_t capacity = 16;
    while (capacity < 2 * places.positions.size() + 2) capacity *= 2;
    index->slots.assign(capacity, 0);
  }
  const std::vector<uint32_t>& at = places.positions;
  const size_t n = name.size();
  // Passing place p: the text there is the greatest so far if it beats the
  // one before.
  auto pass = [&](uint32_t p) {
    if (index->scanned == 0 || hay.substr(p, n) > hay.substr(index->greatest, n)) index->greatest = p;
    ++index->scanned;
  };
  // Read in written order, the next place not yet passed is the one asked for;
  // greater than everything before it, it occurs nowhere earlier.
  if (index->scanned < at.size()) {
    const uint32_t p = at[index->scanned];
    if (p + n <= hay.size() && hay.substr(p, n) == name &&
        (index->scanned == 0 || name > hay.substr(index->greatest, n))) {
      pass(p);
      return p;
    }
  }
  // Otherwise the table must hold every place passed so far.
  for (; index->hashed < index->scanned; ++index->hashed) {
    const uint32_t p = at[index->hashed];
    uint32_t& slot = Slot(*index, hay, hay.substr(p, n));
    if (slot == 0) slot = p + 1;  // keeps the first
  }
  if (const uint32_t hit = Slot(*index, hay, name)) return hit - 1;
  // Not among the places passed so far: go on from there, up to the first
  // place that holds it.
  while (index->scanned < at.size()) {
    const uint32_t p = at[index->scanned];
    if (p + n > hay.size()) {
      // Places only grow: none further can hold a text this long.
      index->scanned = index->hashed = at.size();
      break;
    }
    const std::string_view text = hay.substr(p, n);
    uint32_t& slot = Slot(*index, hay, text);
    if (slot == 0) slot = p + 1;
    pass(p);
    ++index->hashed;
    if (text == name) return p;
  }
  return std::string_view::npos;
}

uint32_t& mTStorageReader::Slot(LengthIndex& index, std::string_view hay, std::string_view text) const {
  // Names differ mostly in their last digits: every byte goes into the hash,
  // eight at a time.
  uint64_t h = 0x9e3779b97f4a7c15ull ^ text.size();
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    h = (h ^ word) * 0xff51afd7ed558ccdull;
    h ^= h >> 29;
  }
  uint64_t tail = 0;
  std::memcpy(&tail, text.data() + i, text.size() - i);
  h = (h ^ tail) * 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 32;
  const size_t mask = index.slots.size() - 1;
  for (size_t i = static_cast<size_t>(h) & mask;; i = (i + 1) & mask) {
    uint32_t& slot = index.slots[i];
    if (slot == 0 || hay.substr(slot - 1, text.size()) == text) return slot;
  }
}

void mTStorageReader::OpenStream(std::string_view name) {
  if (!TryOpenStream(name)) throw mEOpenStream(storage_msg::kNoStream, 210);
}

bool mTStorageReader::TryOpenStream(std::string_view name) {
  if (!opened_) throw mEObjectAccess(storage_msg::kNotInitialised, 211);
  if (!indexBuilt_) BuildStreamIndex();
  std::string_view hay(reinterpret_cast<const char*>(block_), searchEnd_);
  size_t found = std::string_view::npos;
  if (name.size() >= kGroupedName && name[0] == '@') {
    uint64_t key = 0;
    std::memcpy(&key, name.data() + 1, 8);
    if (const auto it = groupOf_.find(key); it != groupOf_.end())
      found = FindIn(groups_[it->second], hay, name);
  } else if (!name.empty() && name[0] == '@') {
    found = FindIn(all_, hay, name);
  } else {
    found = hay.find(name);
  }
  if (found == std::string_view::npos) return false;
  position_ = static_cast<uint32_t>(found + name.size());
  streamName_.assign(name);
  return true;
}

std::string_view mTStorageReader::ReadFieldText(bool number, uint16_t notOpenedCode) {
  if (!opened_) throw mEObjectAccess(storage_msg::kNotInitialised, notOpenedCode);
  RequireRoom(4, false);
  const char* p = reinterpret_cast<const char*>(block_) + position_;
  uint16_t len;
  const unsigned d0 = static_cast<unsigned char>(p[0]) - unsigned{'0'},
                 d1 = static_cast<unsigned char>(p[1]) - unsigned{'0'},
                 d2 = static_cast<unsigned char>(p[2]) - unsigned{'0'},
                 d3 = static_cast<unsigned char>(p[3]) - unsigned{'0'};
  if (d0 <= 9 && d1 <= 9 && d2 <= 9 && d3 <= 9)  // the prefix as written: four digits
    len = static_cast<uint16_t>(d0 * 1000 + d1 * 100 + d2 * 10 + d3);
  else
    len = static_cast<uint16_t>(numtext::ParseInt32OrThrow(std::string_view(p, 4)));
  if (number && len == 0) len = 1;
  RequireRoom(4u + len, false);
  position_ += 4u + len;
  return std::string_view(p + 4, len);
}

std::string mTStorageReader::ReadString() { return std::string(ReadFieldText(false, 93)); }

uint32_t mTStorageReader::ReadCardinal() {
  return static_cast<uint32_t>(numtext::ParseInt32OrThrow(ReadFieldText(true, 102)));
}

int32_t mTStorageReader::ReadInteger() {
  return numtext::ParseInt32OrThrow(ReadFieldText(true, 112));
}

uint8_t mTStorageReader::ReadByte() {
  return static_cast<uint8_t>(numtext::ParseInt32OrThrow(ReadFieldText(true, 142)));
}

Money mTStorageReader::ReadCurrency() {
  std::string_view t = ReadFieldText(true, 122);
  auto v = Money::Parse(t, '.');
  if (!v) v = Money::Parse(t, ',');
  if (!v) throw EConvertError("'" + std::string(t) + "' is not a valid floating point value");
  // No declaration holds such an amount, and sums of them would overflow.
  if (v->Raw() > kMaxStoredAmount || v->Raw() < -kMaxStoredAmount)
    throw mEBadStorage(storage_msg::kBadFormat, storage_code::kAmountRange);
  return *v;
}

double mTStorageReader::ReadDateTime() {
  std::string_view t = ReadFieldText(true, 132);
  std::optional<double> v;
  if (Version() < kVersion12) {
    // Older documents kept dates as "dd.mm.yyyy" texts.
    v = dates::ParseShortDate(t, '.');
    if (!v) v = dates::ParseShortDate(t, ',');
    if (!v) throw EConvertError("'" + std::string(t) + "' is not a valid date");
  } else {
    v = numtext::ParseDouble(t, '.');
    if (!v) v = numtext::ParseDouble(t, ',');
    if (!v) throw EConvertError("'" + std::string(t) + "' is not a valid floating point value");
  }
  // Saved again, it would be written in a form that no longer reads.
  if (!StorableDate(*v)) throw mEBadStorage(storage_msg::kBadFormat, storage_code::kDateRange);
  return *v;
}

// ---------------------------------------------------------------- writer

mTDocumentStorage::mTDocumentStorage(mTFileLoader& loader) : loader_(&loader) {
  block_ = loader.View();
  size_ = loader.Size();
  readOnly_ = loader.ReadOnly();
}

void mTDocumentStorage::OpenHeader() { ReadHeader({69, 67, 68}); }

void mTDocumentStorage::PutPadded(std::string_view text, uint32_t width, char pad) {
  RequireRoom(width, true);
  uint8_t* dst = block_ + position_;
  if (width != 0 && !text.empty()) {
    if (text.size() >= width) {
      std::memcpy(dst, text.data(), width);
    } else {
      std::memset(dst, pad, width - text.size());
      std::memcpy(dst + (width - text.size()), text.data(), text.size());
    }
  }
  position_ += width;
}

void mTDocumentStorage::CreateHeader(std::string_view documentName) {
  if (block_ == nullptr) throw mEMemoryAllocate(storage_msg::kNoMemoryGiven, 50);
  if (readOnly_) throw mEWriteStorage(storage_msg::kReadOnly, 51);
  if (opened_ || created_) throw mEAlreadyCreated(storage_msg::kAlreadyCreated, 52);
  position_ = 0;
  RequireRoom(kHeaderSize, true);
  InvalidateStreamIndex();
  PutPadded(kMagic, 4, ' ');
  PutPadded(documentName, 20, ' ');
  PutPadded("1", 2, '0');
  PutPadded("2", 2, '0');
  PutPadded(std::string(32, 'F'), 32, 'F');
  risky_.clear();
  documentName_ = std::string(documentName);
  versionMajor_ = 1;
  versionMinor_ = 2;
  reserved_.assign(32, 'F');
  opened_ = true;
  created_ = true;
}

void mTDocumentStorage::WriteField(std::string_view text, uint16_t readOnlyCode,
                                   uint16_t notOpenedCode) {
  if (readOnly_) throw mEWriteStorage(storage_msg::kReadOnly, readOnlyCode);
  if (!opened_) throw mEObjectAccess(storage_msg::kNotInitialised, notOpenedCode);
  // The prefix has four digits; a longer value would corrupt the document.
  if (text.size() > 9999) throw mEBadStorage(storage_msg::kFieldTooLong, storage_code::kFieldTooLong);
  RequireRoom(4 + static_cast<uint32_t>(text.size()), true);
  InvalidateStreamIndex();
  // The four-digit length prefix, then the text: the room for both is checked.
  uint8_t* dst = block_ + position_;
  const size_t n = text.size();
  dst[0] = static_cast<uint8_t>('0' + n / 1000);
  dst[1] = static_cast<uint8_t>('0' + n / 100 % 10);
  dst[2] = static_cast<uint8_t>('0' + n / 10 % 10);
  dst[3] = static_cast<uint8_t>('0' + n % 10);
  if (n != 0) std::memcpy(dst + 4, text.data(), n);
  position_ += 4 + static_cast<uint32_t>(n);
}

void mTDocumentStorage::BeginStream(std::string_view name) {
  WriteField(name, 81, 82);
  streamName_.assign(name);
}

bool mTDocumentStorage::WriteString(std::string_view v, std::string_view field) {
  WriteField(v, 150, 151);
  if (v.find('@') != std::string_view::npos || v.find('\0') != std::string_view::npos)
    risky_.push_back({position_ - static_cast<uint32_t>(v.size()), static_cast<uint32_t>(v.size()), field});
  return true;
}
namespace {
// Decimal digits of a number without a heap string: the writers run once per
// field of every record.
struct TDigits {
  explicit TDigits(uint64_t v) : size(static_cast<size_t>(std::to_chars(text, text + sizeof text, v).ptr - text)) {}
  std::string_view View() const { return {text, size}; }
  char text[24];
  size_t size;
};
}  // namespace

bool mTDocumentStorage::WriteCardinal(uint32_t v) {
  WriteField(TDigits(v).View(), 160, 161);
  return true;
}
bool mTDocumentStorage::WriteWord(uint16_t v) {
  WriteField(TDigits(v).View(), 170, 171);
  return true;
}
bool mTDocumentStorage::WriteCurrency(Money v) {
  if (!readOnly_ && opened_ && (v.Raw() > kMaxStoredAmount || v.Raw() < -kMaxStoredAmount))
    throw mEBadStorage(storage_msg::kAmountRange, storage_code::kAmountRange);
  char text[Money::kStoredTextMax];
  WriteField(std::string_view(text, v.ToStoredText(text)), 180, 181);
  return true;
}
bool mTDocumentStorage::WriteDateTime(double v) {
  if (!readOnly_ && opened_ && !StorableDate(v))
    throw mEBadStorage(storage_msg::kDateRange, storage_code::kDateRange);
  WriteField(numtext::FormatGeneral15(v), 190, 191);
  return true;
}
bool mTDocumentStorage::WriteByte(uint8_t v) {
  WriteField(TDigits(v).View(), 200, 201);
  return true;
}

void mTDocumentStorage::VerifyStreams() const {
  // Without a risky text the only "@" bytes are the markers' own, and no name
  // is a prefix of one written before it: every stream is found in place.
  if (risky_.empty()) return;
  // A reader takes the first zero byte as the end of the document, so a text
  // holding one cuts off everything after it, streams or not.
  for (const RiskyText& t : risky_) {
    if (const void* zero = std::memchr(block_ + t.position, 0, t.length))
      RefuseText(static_cast<uint32_t>(static_cast<const uint8_t*>(zero) - block_));
  }
  // The streams written: walking the fields from the header, every text that
  // starts with "@" and is not one of the risky texts is a stream's name.
  // (Listing them while writing would cost every save, for this rare case.)
  std::vector<Marker> markers;
  auto risky = risky_.begin();
  for (uint32_t at = kHeaderSize; at + 4 <= position_;) {
    const uint8_t* f = block_ + at;
    const uint32_t length = (f[0] - '0') * 1000u + (f[1] - '0') * 100u + (f[2] - '0') * 10u + (f[3] - '0');
    at += 4;
    while (risky != risky_.end() && risky->position < at) ++risky;
    const bool text = risky != risky_.end() && risky->position == at;
    if (length != 0 && block_[at] == '@' && !text) markers.push_back({at, length});
    at += length;
  }
  mTStorageReader reader;
  reader.OpenHeader(block_, size_, true);
  for (const Marker& m : markers) {
    const std::string_view name(reinterpret_cast<const char*>(block_) + m.position, m.length);
    try {
      reader.OpenStream(name);
    } catch (const mEOpenStream&) {
      // A zero byte before the marker ends the search.
      const void* zero = std::memchr(block_, 0, m.position);
      RefuseText(static_cast<uint32_t>(static_cast<const uint8_t*>(zero) - block_));
    }
    if (static_cast<uint32_t>(reader.Position()) != m.position + m.length)
      RefuseText(static_cast<uint32_t>(reader.Position()) - m.length);
  }
}

void mTDocumentStorage::RefuseText(uint32_t position) const {
  std::string message = "Документ не сохранен: текст";
  for (const RiskyText& t : risky_) {
    if (position < t.position || position >= t.position + t.length) continue;
    std::string shown(reinterpret_cast<const char*>(block_) + t.position, t.length);
    const bool zero = block_[position] == 0;
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < ' ') c = '?';
    message += " \"" + cp1251::ToUtf8(shown) + "\"";
    if (!t.field.empty()) message += " в поле \"" + std::string(t.field) + "\"";
    if (zero) {
      message += " содержит нулевой символ";
    } else {
      // The stream name that the text imitates, up to its first digit.
      size_t n = 1;
      while (position + n < t.position + t.length && block_[position + n] > ' ') ++n;
      message += " содержит \"" + cp1251::ToUtf8(shown.substr(position - t.position, n)) +
                 "\", служебную метку документа";
    }
    message += ": после сохранения он не прочитался бы. Исправьте этот текст.";
    throw mEBadStorage(message, storage_code::kShadowedStream);
  }
  throw mEBadStorage(message + " содержит служебную метку документа.", storage_code::kShadowedStream);
}

namespace storage_size {
uint32_t Unsigned(uint64_t v) { return 4 + static_cast<uint32_t>(TDigits(v).size); }
uint32_t Currency(Money v) {
  char text[Money::kStoredTextMax];
  return 4 + static_cast<uint32_t>(v.ToStoredText(text));
}
uint32_t DateTime(double v) {
  return 4 + static_cast<uint32_t>(numtext::FormatGeneral15(v).size());
}
}  // namespace storage_size
