/*
 * Builds an appendix's pages one sheet at a time, stacking bands from the top of each page: the
 * header, the layout's title, `rowsPerSheet` row bands, the totals, then the signature band with
 * the notes and the documents line. Each band starts at the running height the previous builders
 * returned. Sheet count and page numbers come from the part's sheet, not from the layout's row
 * count. Finished pages go to the context's sink when one is set, otherwise into the returned
 * list.
 */
#include "report/form/appendix_frame.h"

#include <algorithm>
#include <string>

#include "report/form/blocks.h"

namespace form {

double AppendixHeader(Band& band, const FormContext& ctx, int pageNumber, int part) {
  const kTPersonDan& p = ctx.log.Person;
  return clZagLists(band, std::to_string(pageNumber), Cp(PartSheetCode(part)), Cp("Приложение"),
                    p.Patronymic, p.Name, p.SurName, p.INN, std::string(12, ' '));
}

void DocumentsLine(Band& band, double top, int S, std::string_view caption, std::string_view tail,
                   std::optional<int> count) {
  band.AddText(16, top, std::string(caption), kSmallFont);
  CellRow(band, top, S, count ? std::to_string(*count) : std::string(), 3);
  if (!tail.empty()) band.AddText(CellColumn(S + 3) + 1, top, std::string(tail), kSmallFont);
}

namespace {

double SignatureBand(Band& band, const AppendixLayout& layout, bool lastSheet) {
  double y = 1;
  for (const std::string& note : layout.notes) {
    band.AddBox(16, y, 186, 7, note, kSmallFont);
    y += 7;
  }
  if (!layout.documentsCaption.empty()) {
    DocumentsLine(band, y + 2, layout.documentsCell, layout.documentsCaption, layout.documentsTail,
                  lastSheet ? std::optional<int>(layout.documents) : std::nullopt);
    y += 7;
  }
  // The signature starts below the notes and the documents line, measured from this band's own
  // top.
  Band podpisi(band.GetPage(), band.Top() + y);
  return y + clPodpisi(podpisi);
}

}  // namespace

std::vector<Page> BuildAppendixSheets(const FormContext& ctx, const AppendixLayout& layout) {
  std::vector<Page> pages;
  const int part = PartOfSheet(layout.sheet);
  const int sheets = PartSheetCount(ctx.log, part);
  // `firstSheet` and `lastSheet` are 1-based and inclusive, `k` is 0-based: with firstSheet 2,
  // lastSheet 5 and 3 sheets, only k = 1 and 2 are built.
  const int from = std::max(ctx.firstSheet, 1) - 1;
  const int to = std::min(ctx.lastSheet, sheets);
  for (int k = from; k < to; ++k) {
    // Compared with the part's full count rather than with `to`, so a range that stops early never
    // prints the totals' values.
    const bool last = k + 1 == sheets;
    Page page;
    page.globalPage = PartFirstPage(ctx.log, part) + k;
    double top = 0;
    {
      Band header(page, top);
      top += AppendixHeader(header, ctx, page.globalPage, part);
    }
    if (layout.title) {
      Band title(page, top);
      top += layout.title(title);
    }
    if (layout.row) {
      for (int r = 0; r < layout.rowsPerSheet; ++r) {
        // With 5 rows a sheet, sheet k = 1 asks for sources 5 to 9; any at or past `sourceCount`
        // arrive as -1 and draw an empty row.
        const int source = k * layout.rowsPerSheet + r;
        Band row(page, top);
        top += layout.row(row, source < layout.sourceCount ? source : -1);
      }
    }
    if (layout.totals) {
      Band totals(page, top);
      top += layout.totals(totals, last);
    }
    Band signature(page, top);
    SignatureBand(signature, layout, last);
    if (ctx.sink)
      (*ctx.sink)(std::move(page));
    else
      pages.push_back(std::move(page));
  }
  return pages;
}

}  // namespace form
