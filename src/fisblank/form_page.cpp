/*
 * Builds a single page by asking SelectPrintPages for the range n to n and laying out only that
 * range's first sheet of its part.
 */
#include "form_page.h"

#include <iostream>
#include <utility>

#include "report/form/print_selection.h"

namespace fisblank {

std::optional<form::Page> FindPage(const form::FormContext& ctx, int n) {
  const kTDanLog& log = ctx.log;
  const auto ranges = form::SelectPrintPages(log.SheetCount, log.PageOffset, n, n);
  // An empty result means n lies outside the declaration's pages.
  if (ranges.empty()) {
    std::cerr << "fisblank: the declaration has no page " << n << " (pages 1-" << log.TotalPages
              << ")\n";
    return std::nullopt;
  }
  std::optional<form::Page> page;
  form::BuildPartSheets(ctx, ranges[0].part, ranges[0].firstSheet, ranges[0].firstSheet,
                        [&](form::Page&& p) { page = std::move(p); });
  return page;
}

}  // namespace fisblank
