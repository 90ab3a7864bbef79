#pragma once
// Whole-rouble products of the report: a tax or a limit is a money value times
// a percentage, reduced straight to whole roubles with no kopeck step. The
// product is formed exactly (a percentage p is p/100, never a binary double,
// so 90 x 0.35 is exactly 31.5 and becomes 32): a fraction of 0.5 rouble or
// more rounds up, a negative product drops its fraction.
//
// The result must fit a signed 32-bit number of roubles, the range the
// calculation supports; outside it kESummaryRange is thrown rather than a
// wrapped, wrong amount.

#include <cstdint>
#include <stdexcept>

#include "base/money.h"

// One kind with the overflow of a money sum (EMoneyRange): the summaries stop
// on either with the same message.
class kESummaryRange : public EMoneyRange {
 public:
  kESummaryRange();
};

// value x percent / 100 in whole roubles.
Money RoublesOfPercent(Money value, int32_t percent);

// value / 12 rounded to whole roubles, a half going to the even rouble: the
// monthly share of an amount spread over the year.
Money TwelfthToRoubles(Money value);
