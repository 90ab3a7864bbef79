#pragma once
// Pieces the appendix bands have in common: a payer's INN / KPP line and name
// lines, a text spread over lines of cells, and a captioned amount. They sit
// on the blocks of blocks.h; an appendix file only says where and with what.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/money.h"
#include "report/form/band.h"
#include "report/form/blocks.h"

namespace form {

// The text without blanks at either end.
std::string Trimmed(std::string_view text);

// Consecutive pieces of text, one per line width: the first widths[0]
// characters, then the next widths[1], and so on; a line the text does not
// reach is "".
std::vector<std::string> SplitLines(std::string_view text, const std::vector<size_t>& widths);

// "ИНН источника выплаты" at (16, top) with 12 cells, " / " and 9 cells.
void InnKppLine(Band& band, double top, std::string_view inn, std::string_view kpp);
// "Наименование источника выплаты" at (16, top) and two lines of 36 cells
// below it, 5 and 11 under the caption.
void NameLines(Band& band, double top, std::string_view first, std::string_view second);
// The same with the name trimmed and split after character 36.
void SplitNameLines(Band& band, double top, std::string_view name);

// How an amount fills its cells: 10 with kopecks, 8 whole roubles, 6 the
// short line of four rouble and two kopeck cells, or 10 whole units.
struct Cells {
  int count;
  bool kopecks;
};
inline constexpr Cells k10{10, true};
inline constexpr Cells k8{8, false};
inline constexpr Cells k6{6, true};
inline constexpr Cells k10Whole{10, false};

// The cells' text of an amount, or all blank when the amount is not shown:
// the sheets before the last, and empty row bands.
std::string AmountCells(Cells cells, std::optional<Money> value);
// The value only when shown.
inline std::optional<Money> Shown(bool shown, Money value) {
  return shown ? std::optional<Money>(value) : std::nullopt;
}

// A caption word-wrapped in a box (left, top, width, 8 high) and the amount's
// cells from start cell S, 1 below the caption's top.
void AmountField(Band& band, double left, double top, double width, std::string_view caption,
                 int S, Cells cells, std::optional<Money> value, FontSpec font = kSmallFont);
// A caption in a box (left, top, width, 7) over the amount's cells, whose top
// is cellsBelow under the caption's: for amounts side by side in columns.
void AmountUnderCaption(Band& band, double left, double top, double width,
                        std::string_view caption, int S, Cells cells, std::optional<Money> value,
                        FontSpec font, double cellsBelow = 9.5);

// Two columns of amounts on the appendix sheets: captions at 16 and 118.
inline constexpr double kLeftCaption = 16;
inline constexpr double kLeftCaptionWidth = 44;
inline constexpr int kLeftCell = 6;
inline constexpr double kRightCaption = 118;
inline constexpr double kRightCaptionWidth = 28;
inline constexpr int kRightCell = 23;
void LeftAmount(Band& band, double top, std::string_view caption, Cells cells,
                std::optional<Money> value);
void RightAmount(Band& band, double top, std::string_view caption, Cells cells,
                 std::optional<Money> value, FontSpec font = kSmallFont);

// The appendix's title band: the heading in white on a grey bar, one bar
// line of 5 per heading line, and the heading of the first section (9 bold)
// word-wrapped in a box of sectionHeight under it; empty section: no box.
// Returns the band's height.
double TitleBand(Band& band, const std::vector<std::string>& heading, std::string_view section,
                 double sectionHeight = 5);

// A totals line: the caption word-wrapped from 16 up to the cells, which start
// at cell S (23 by default, where a 10-cell amount ends at the sheet's edge).
void TotalAmount(Band& band, double top, std::string_view caption, Cells cells,
                 std::optional<Money> value, int S = 23);

// A value below zero has no sign on the form, and its absolute value would
// read as an amount due or carried over: such a value prints as empty cells.
inline Money NotBelowZero(Money m) { return m.Raw() < 0 ? Money() : m; }

// A dotted line across the sheet that closes a row band.
void DottedRule(Band& band, double y);

}  // namespace form
