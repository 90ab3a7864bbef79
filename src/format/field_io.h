#pragma once
// What happens to each listed field (fields.h) when a record is bound to its
// lists: Writer writes it into a document or, over a SizeCounter, adds up the
// bytes it takes, so the size estimate is exact by construction; Source reads
// it back from a storage reader and may tell a FieldTap which field it is
// about to read, which is how dcltool names the fields of a dump.
//
// A record's code binds its members once for all three:
//   template <class Io, class Self> static void Visit(Io& io, Self& r);
// with Self const when writing. Io::kReading tells the few places where
// reading differs (a missing stream, an old version, a setter to call).

#include <cstdint>
#include <string_view>

#include "base/money.h"
#include "format/fields.h"
#include "format/records.h"
#include "format/stream_name.h"
#include "storage/document_storage.h"
#include "storage/storage_errors.h"

namespace format {

// Has the writing interface of mTDocumentStorage but only adds up how many
// bytes the writes would take.
class SizeCounter {
 public:
  void BeginStream(std::string_view name) { size_ += storage_size::Stream(name); }
  bool WriteString(std::string_view v, std::string_view /*field*/ = {}) {
    return Add(storage_size::String(v));
  }
  bool WriteCardinal(uint32_t v) { return Add(storage_size::Unsigned(v)); }
  bool WriteWord(uint16_t v) { return Add(storage_size::Unsigned(v)); }
  bool WriteByte(uint8_t v) { return Add(storage_size::Unsigned(v)); }
  bool WriteCurrency(Money v) { return Add(storage_size::Currency(v)); }
  bool WriteDateTime(double v) { return Add(storage_size::DateTime(v)); }

  void AddBytes(uint64_t n) { size_ += n; }
  uint64_t Size() const { return size_; }

 private:
  bool Add(uint32_t n) {
    size_ += n;
    return true;
  }
  uint64_t size_ = 0;
};

// Sink: mTDocumentStorage, or SizeCounter for the exact size.
template <class Sink>
class Writer {
 public:
  static constexpr bool kReading = false;
  explicit Writer(Sink& sink) : sink_(sink) {}
  Sink& Target() { return sink_; }

  void Stream(std::string_view name) { sink_.BeginStream(name); }
  // Writes the stream when present; says whether it was.
  bool OptionalStream(std::string_view name, bool present) {
    if (present) sink_.BeginStream(name);
    return present;
  }

  template <Kind K, class T>
  void Value(const Field& f, const T& v, int /*element*/) {
    if constexpr (K == Kind::String)
      sink_.WriteString(v, f.label);
    else if constexpr (K == Kind::Cardinal)
      sink_.WriteCardinal(static_cast<uint32_t>(v));
    else if constexpr (K == Kind::Word)
      sink_.WriteWord(static_cast<uint16_t>(v));
    else if constexpr (K == Kind::Byte)
      sink_.WriteByte(static_cast<uint8_t>(v));
    else if constexpr (K == Kind::Money)
      sink_.WriteCurrency(v);
    else
      sink_.WriteDateTime(v);
  }

 private:
  Sink& sink_;
};

// Told of every field a Source reads, before it is read: where its length
// prefix starts, which field it is, and which value of a repeated field it
// is (-1 for a field stored once).
class FieldTap {
 public:
  virtual ~FieldTap() = default;
  virtual void OnField(uint32_t position, const Field& field, int element) = 0;
};

class Source {
 public:
  static constexpr bool kReading = true;
  // negativeCardinalCode: a cardinal the reader takes as a negative number
  // cannot have been written by this program; the entry program refuses it
  // as a damaged file with this mEBadStorage code. 0 takes it as read.
  explicit Source(mTStorageReader& storage, uint16_t negativeCardinalCode = 0,
                  FieldTap* tap = nullptr)
      : s_(storage), negativeCardinalCode_(negativeCardinalCode), tap_(tap) {}
  mTStorageReader& Storage() { return s_; }

  void Stream(std::string_view name) { s_.OpenStream(name); }
  // Opens the stream if the document has it; says whether it does.
  bool OptionalStream(std::string_view name, bool /*present*/) { return s_.TryOpenStream(name); }
  uint32_t Version() const { return s_.Version(); }
  // A document of this program, not of another kind sharing some streams.
  bool OwnDocument() const { return s_.DocumentName() == kDocumentName; }

  template <Kind K, class T>
  void Value(const Field& f, T& v, int element) {
    if (tap_ != nullptr) tap_->OnField(static_cast<uint32_t>(s_.Position()), f, element);
    if constexpr (K == Kind::String) {
      v = s_.ReadString();
    } else if constexpr (K == Kind::Cardinal) {
      if (negativeCardinalCode_ != 0) {
        const uint32_t u = s_.ReadCardinal();
        if (u > 0x7FFFFFFFu) throw mEBadStorage(storage_msg::kBadFormat, negativeCardinalCode_);
        v = static_cast<T>(u);
      } else {
        v = static_cast<T>(s_.ReadInteger());
      }
    } else if constexpr (K == Kind::Word) {
      v = static_cast<T>(s_.ReadInteger());
    } else if constexpr (K == Kind::Byte) {
      v = static_cast<T>(s_.ReadByte());
    } else if constexpr (K == Kind::Money) {
      v = s_.ReadCurrency();
    } else {
      v = s_.ReadDateTime();
    }
  }

 private:
  mTStorageReader& s_;
  uint16_t negativeCardinalCode_;
  FieldTap* tap_;
};

}  // namespace format
