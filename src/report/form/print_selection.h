#pragma once
// Which sheets a printed page range covers. The print dialog gives a range of
// global page numbers; the pages go out in page order, part by part.

#include <array>
#include <vector>

#include "report/model/dan_log.h"

namespace form {

// Sheets firstSheet..lastSheet (from 1) of a part (0 Sheet 01, 1 + sheet
// index for the others).
struct PrintRange {
  int part = 0;
  int firstSheet = 1;
  int lastSheet = 1;
  bool operator==(const PrintRange&) const = default;
};

std::vector<PrintRange> SelectPrintPages(const std::array<int, kSheetParts>& sheetCount,
                                         const std::array<int, kSheetParts>& pageOffset,
                                         int from, int to);

}  // namespace form
