/*
 * Maps a range of global page numbers to the sheets of each part it covers, in part order, with
 * Sheet 01 as page 1 and each other part's sheets counted from its page offset.
 */
#include "report/form/print_selection.h"

#include <algorithm>

namespace form {

std::vector<PrintRange> SelectPrintPages(const std::array<int, kSheetParts>& sheetCount,
                                         const std::array<int, kSheetParts>& pageOffset,
                                         int from, int to) {
  std::vector<PrintRange> out;
  if (from > to) return out;
  if (from <= 1 && to >= 1) out.push_back({0, 1, 1});
  for (int s = 0; s < kSheetParts; ++s) {
    // Sheet i of the part has the global page offset + i.
    const int first = std::max(1, from - pageOffset[s]);
    // For example, offset 2 with 3 sheets and pages 4..10 gives first 2 and last 3, which are
    // pages 4 and 5.
    const int last = std::min(sheetCount[s], to - pageOffset[s]);
    if (first <= last) out.push_back({1 + s, first, last});
  }
  return out;
}

}  // namespace form
