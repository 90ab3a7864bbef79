#pragma once
// mTSizeCounter has the writing interface of mTDocumentStorage but only adds
// up how many bytes the writes would take. Every record writes itself through
// one template over the writer type, so the size estimate and the stored form
// cannot drift apart: the estimate is exact by construction.

#include <cstdint>
#include <string_view>

#include "base/money.h"
#include "storage/document_storage.h"

class mTSizeCounter {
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

  // A nested record counted by its own estimate.
  void AddBytes(uint64_t n) { size_ += n; }
  uint64_t Size() const { return size_; }

 private:
  bool Add(uint32_t n) {
    size_ += n;
    return true;
  }
  uint64_t size_ = 0;
};
