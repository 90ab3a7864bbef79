/*
 * Builds the pieces the appendix bands share out of the blocks of `blocks.h`. `SplitNameLines`
 * trims a name, cuts it into two 36-cell pieces and hands them to `NameLines`. Every captioned
 * amount ends in `AmountField` or `AmountUnderCaption`, which pick the short line for 6 cells and
 * the general cell line otherwise; `LeftAmount`, `RightAmount` and `TotalAmount` only fix the
 * column and start cell. `TitleBand` stacks the heading bar and an optional section caption, and
 * returns the height so the caller can place the next band.
 */
#include "report/form/appendix_rows.h"

#include "report/form/blocks.h"
#include "report/model/cell_format.h"

namespace form {

// Strips spaces only, not tabs or other whitespace. Text that is empty or all spaces gives "". For
// "  ab " the bounds are 2 and 3, giving "ab".
std::string Trimmed(std::string_view text) {
  const size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const size_t e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

// The result always has one entry per width, so callers may index every line. `substr` clamps at
// the text's end: 40 characters with {36, 36} give 36 and 4 characters, and 20 give 20 and "".
std::vector<std::string> SplitLines(std::string_view text, const std::vector<size_t>& widths) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t w : widths) {
    lines.push_back(from < text.size() ? std::string(text.substr(from, w)) : std::string());
    from += w;
  }
  return lines;
}

void InnKppLine(Band& band, double top, std::string_view inn, std::string_view kpp) {
  clGeneralStroka(band, 16, top, 4, inn, 12, Cp("ИНН источника выплаты"));
  // The slash sits at cell column 16, between the INN's cells and the KPP's 9 cells, which start
  // at cell 17.
  band.AddText(CellColumn(16), top - 1, "/", kCellFont);
  CellRow(band, top, 17, kpp, 9);
}

void NameLines(Band& band, double top, std::string_view first, std::string_view second) {
  clLabelGeneralText(band, 16, top, Cp("Наименование источника выплаты"));
  CellRow(band, top + 5, -3, first, 36);
  CellRow(band, top + 11, -3, second, 36);
}

void SplitNameLines(Band& band, double top, std::string_view name) {
  const auto lines = SplitLines(Trimmed(name), {36, 36});
  NameLines(band, top, lines[0], lines[1]);
}

std::string AmountCells(Cells cells, std::optional<Money> value) {
  return value ? FormatCells(cells.kopecks, cells.count, *value) : std::string();
}

void AmountField(Band& band, double left, double top, double width, std::string_view caption,
                 int S, Cells cells, std::optional<Money> value, FontSpec font) {
  band.AddBox(left, top, width, 8, std::string(caption), font);
  // Six cells take the short line; any other count is passed to the general line with the count.
  if (cells.count == 6)
    clShortStrokaSum(band, top + 1, S, AmountCells(cells, value));
  else
    clStrokaSum(band, top + 1, S, AmountCells(cells, value), cells.count);
}

void AmountUnderCaption(Band& band, double left, double top, double width,
                        std::string_view caption, int S, Cells cells, std::optional<Money> value,
                        FontSpec font, double cellsBelow) {
  band.AddBox(left, top, width, 7, std::string(caption), font);
  if (cells.count == 6)
    clShortStrokaSum(band, top + cellsBelow, S, AmountCells(cells, value));
  else
    clStrokaSum(band, top + cellsBelow, S, AmountCells(cells, value), cells.count);
}

void LeftAmount(Band& band, double top, std::string_view caption, Cells cells,
                std::optional<Money> value) {
  AmountField(band, kLeftCaption, top, kLeftCaptionWidth, caption, kLeftCell, cells, value);
}

void RightAmount(Band& band, double top, std::string_view caption, Cells cells,
                 std::optional<Money> value, FontSpec font) {
  AmountField(band, kRightCaption, top, kRightCaptionWidth, caption, kRightCell, cells, value,
              font);
}

double TitleBand(Band& band, const std::vector<std::string>& heading, std::string_view section,
                 double sectionHeight) {
  constexpr double kTop = 1.5;
  // 5 of bar height per heading line. A single line is drawn by `clNazvStatDecl` instead of the
  // grey bar, but still takes 5. With two lines, the bar is 10 high, the section box starts at 13,
  // and the band is 19 high with a section of height 5.
  const double barHeight = 5.0 * static_cast<double>(heading.size());
  if (heading.size() == 1) {
    clNazvStatDecl(band, kTop, heading[0]);
  } else {
    clGreyRest(band, 7, kTop, 196.5, barHeight);
    for (size_t i = 0; i < heading.size(); ++i)
      clWhiteNadpis(band, 15.1, kTop + 5.0 * static_cast<double>(i) + 0.5, heading[i]);
  }
  double bottom = kTop + barHeight;
  if (!section.empty()) {
    band.AddBox(16, bottom + 1.5, 187, sectionHeight, std::string(section), FormFont(9, true));
    bottom += 1.5 + sectionHeight;
  }
  return bottom + 1;
}

void TotalAmount(Band& band, double top, std::string_view caption, Cells cells,
                 std::optional<Money> value, int S) {
  // The caption box runs from 16 to 2 short of the first cell's column, so the wrapped caption
  // never runs into the cells.
  AmountField(band, 16, top, CellColumn(S) - 18, caption, S, cells, value);
}

void DottedRule(Band& band, double y) {
  band.AddLine(7, y, 196.5, 0, 1);
  // Restyles the last item on the page, which relies on `AddLine` having just appended the line
  // there.
  band.GetPage().items.back().penStyle = PenStyle::Dotted;
}

}  // namespace form
