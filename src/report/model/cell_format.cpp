/*
 * Turns a Money amount into the text of a row of cells: the magnitude in whole roubles, optionally
 * two kopeck digits, right-aligned with leading blanks.
 */
#include "report/model/cell_format.h"

#include <cstdint>

std::string FormatCells(bool withKopecks, int width, Money value) {
  if (value.IsZero()) return std::string(width > 0 ? width : 0, ' ');
  int64_t raw = value.Raw();
  // Negating in unsigned arithmetic drops the sign, and even the most negative raw value still
  // converts.
  uint64_t a = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  std::string text = std::to_string(a / Money::kScale);
  if (withKopecks) {
    uint64_t kopecks = a % Money::kScale / 100;
    text += static_cast<char>('0' + kopecks / 10);
    text += static_cast<char>('0' + kopecks % 10);
  }
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}
