#pragma once
// Reading a field the writer stores as a cardinal (0..4294967295, no sign).

#include <cstdint>

#include "model/context_code.h"
#include "storage/document_storage.h"

// The reader parses a signed 32-bit number, so a negative stored value would
// come back as 4294967295 and be written in a form no reader accepts; it can
// only come from a damaged file and is refused as one (mEBadStorage 242).
inline uint32_t ReadUnsigned(mTStorageReader& s) {
  const uint32_t v = s.ReadCardinal();
  if (v > 0x7FFFFFFFu) throw mEBadStorage(storage_msg::kBadFormat, model_code::kNegativeCardinal);
  return v;
}
