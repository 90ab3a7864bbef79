#pragma once
// The printed form writes an amount one character per cell; the same text is
// kept with the Appendix Д rows so every sheet shows what the summary holds.

#include <string>

#include "base/money.h"

// Whole roubles of |value| cut off (not rounded), with kopecks the first two
// decimals cut off as well, left-padded with blanks to width. Zero is width
// blanks; a longer text is not shortened.
std::string FormatCells(bool withKopecks, int width, Money value);
