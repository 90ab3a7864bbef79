#pragma once
// Storage errors that pass through a record's writer or reader are stamped
// with the record's context code, so a report of the failure says which
// record and which direction were involved. Conversion errors pass untouched.

#include <cstdint>
#include <utility>

#include "storage/storage_errors.h"

template <class F>
decltype(auto) WithContext(uint16_t contextCode, F&& body) {
  try {
    return std::forward<F>(body)();
  } catch (mEPrivBase& e) {
    e.ContextCode = contextCode;
    throw;
  }
}

// Context codes of the document layer.
namespace context_code {
inline constexpr uint16_t kPersonWrite = 370, kPersonRead = 371;
inline constexpr uint16_t kThirteenPercent = 372;
inline constexpr uint16_t kThirtyFiveWrite = 373, kThirtyFiveRead = 374;
inline constexpr uint16_t kThirtyWrite = 375, kThirtyRead = 376;
inline constexpr uint16_t kCurrencyWrite = 377, kCurrencyRead = 378;
inline constexpr uint16_t kBusinessWrite = 379, kBusinessRead = 380;
inline constexpr uint16_t kStandartWrite = 381, kStandartRead = 382;
inline constexpr uint16_t kSocialWrite = 383, kSocialRead = 384;
inline constexpr uint16_t kConstructionWrite = 385, kConstructionRead = 386;
inline constexpr uint16_t kCannotCreate = 389;
inline constexpr uint16_t kCannotOpen = 390;
inline constexpr uint16_t kNoMagic = 391;
}  // namespace context_code

// Error codes the document layer raises itself.
namespace model_code {
inline constexpr uint16_t kHeaderNotNumber = 392;  // mEBadStorage: version field not a number
inline constexpr uint16_t kListFull = 240;         // mEMemoryAllocate: Add on a full list
inline constexpr uint16_t kCountTooLarge = 241;    // mEBadStorage: stored count over the limit
inline constexpr uint16_t kNegativeCardinal = 242; // mEBadStorage: a negative code, count or percentage
}  // namespace model_code
