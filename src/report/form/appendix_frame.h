#pragma once
// The frame every appendix sheet shares: the header with the page number, the
// appendix's title band, a fixed number of row bands per sheet (the last sheet
// filled up with empty rows), the totals band with values on the last sheet
// only, and the signature band with the appendix's footnotes.
//
// An appendix supplies only what is its own through AppendixLayout; the frame
// decides the sheets, the page numbers and which sheet gets the totals.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "report/form/band.h"
#include "report/form/sheets.h"

namespace form {

struct AppendixLayout {
  kTSheet sheet = kPrilA;  // which sheet count and page offset apply
  int rowsPerSheet = 1;
  int sourceCount = 0;  // rows with values; the sheets' rows beyond them are empty

  // Each band builder draws into a band and returns the band's height.
  std::function<double(Band&)> title;
  // source: index of the row's source, or -1 for an empty row.
  std::function<double(Band&, int source)> row;
  // withValues: false on every sheet but the last, whose totals are printed.
  std::function<double(Band&, bool withValues)> totals;
  // Footnotes printed above the signature; Windows-1251, may be empty.
  std::vector<std::string> notes;
  // Sheets of supporting documents, in three cells between the wording and
  // its tail ("листах"); the count shows on the last sheet only. Left out when
  // documentsCaption is empty (the appendix prints its count elsewhere).
  std::string documentsCaption;
  std::string documentsTail;
  int documentsCell = 18;  // start cell of the three cells
  int documents = 0;
};

// The pages of an appendix, numbered page offset + k from 1; empty when the
// appendix has no sheet. Only the context's sheets are built; with its sink
// they go there one by one and the list stays empty.
std::vector<Page> BuildAppendixSheets(const FormContext& ctx, const AppendixLayout& layout);

// The three cells of a count of document sheets at the cell line `top`, from
// start cell S, and the caption before them at (16, top) and the tail after
// them; the count only when shown.
void DocumentsLine(Band& band, double top, int S, std::string_view caption, std::string_view tail,
                   std::optional<int> count);

// The appendix's header: the sheet title "Приложение" with the part's letter.
double AppendixHeader(Band& band, const FormContext& ctx, int pageNumber, int part);

}  // namespace form
