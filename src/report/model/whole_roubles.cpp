/*
 * Both functions work in 128-bit integers on Money's raw units, so the product or quotient is
 * exact before it is rounded to whole roubles. Each result then passes one range check, which
 * throws kESummaryRange outside the signed 32-bit rouble range.
 */
#include "report/model/whole_roubles.h"

namespace {
using i128 = __int128;
constexpr int64_t kMaxRoubles = 2147483647;
constexpr int64_t kMinRoubles = -2147483647 - 1;

Money FromWholeRoubles(i128 roubles) {
  if (roubles > kMaxRoubles || roubles < kMinRoubles) throw kESummaryRange();
  return Money::FromRoubles(static_cast<int64_t>(roubles));
}
}  // namespace

kESummaryRange::kESummaryRange() = default;

Money RoublesOfPercent(Money value, int32_t percent) {
  // raw is in 1/10000 rouble and the rate in 1/100: the product counts
  // millionths of a rouble.
  const i128 unit = i128{Money::kScale} * 100;
  i128 product = static_cast<i128>(value.Raw()) * percent;
  if (product >= 0) return FromWholeRoubles((product + unit / 2) / unit);
  return FromWholeRoubles(product / unit);  // truncates towards zero
}

Money TwelfthToRoubles(Money value) {
  const i128 unit = i128{Money::kScale} * 12;
  i128 n = value.Raw();
  i128 q = n / unit;
  i128 r = n % unit;
  i128 twice = (r < 0 ? -r : r) * 2;
  // Example: 30 roubles gives q = 2 and a remainder of exactly half a unit, and an even q stays 2.
  // 42 roubles gives q = 3, which is odd, so the result is 4.
  if (twice > unit || (twice == unit && q % 2 != 0)) q += r < 0 ? -1 : 1;
  return FromWholeRoubles(q);
}
