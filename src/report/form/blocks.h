#pragma once
// The building blocks every sheet of the blank is made of: character cells,
// captions, cell lines, date and money lines, grey title bars, line-number
// badges, the sheet header and the signature band. Each block adds its items
// to a band; positions are millimetres, tops relative to the band.
//
// Texts (captions and values) are Windows-1251. A value is written one
// character (byte) per cell from the first cell; a longer text is cut.

#include <string>
#include <string_view>

#include "report/form/band.h"

namespace form {

// Fonts of the blank: the condensed face in its sizes, and the group
// separator of money lines.
inline constexpr FontSpec kCellFont{FontRole::Form, 12, true, false};
inline constexpr FontSpec kCaptionFont{FontRole::Form, 9, false, false};
inline constexpr FontSpec kSmallFont{FontRole::Form, 8, false, false};
inline constexpr FontSpec kNoteFont{FontRole::Form, 7, false, false};
inline constexpr FontSpec kWhiteFont{FontRole::Form, 10, true, false};
inline constexpr FontSpec kStarFont{FontRole::Form, 15, false, false};
inline constexpr FontSpec kSeparatorFont{FontRole::Arial, 15, true, false};
constexpr FontSpec FormFont(double size, bool bold = false, bool italic = false) {
  return FontSpec{FontRole::Form, size, bold, italic};
}

inline constexpr double kCellWidth = 4.0;
inline constexpr double kCellHeight = 5.0;
// Width of the "," group separator in Arial 15 bold (0.278 em): the cells
// after it are placed from its right edge, so the builder needs it without
// asking a font.
inline constexpr double kSeparatorWidth = 0.278 * 15 * kPoint;
// A caption's height as the bands are sized: one em of its font.
constexpr double CaptionHeight(double size) { return size * kPoint; }

// Left edge of cell k of a line that starts at cell column 0: cells are 4 wide
// on a pitch of 5, the first column at 32.
constexpr double CellColumn(int k) { return 32.0 + 5.0 * k; }

// The cells' characters: character i of text, or "" past its end.
std::string CellChar(std::string_view text, size_t i);
// "ddmmyyyy" of a date; "" for the zero date (no date given).
std::string DateCells(double date);

// clShapeOneSymb with its clLabelOneSymb: a 4 x 5 white cell with a 1-pixel
// pen and one character in 12 bold (or the light face for a sample mark).
int clShapeOneSymb(Band& band, double left, double top, std::string ch, bool bold = true);
// clLabelGeneralText: a caption sized to its text.
int clLabelGeneralText(Band& band, double left, double top, std::string_view text,
                       FontSpec font = kCaptionFont);
// clLabelStar: "*" in size 15 at (left, top).
int clLabelStar(Band& band, double left, double top);
// A "*" 0.1 after the right edge of the caption item `caption`.
int clLabelStarAfter(Band& band, int caption, double top);

// N cells from start cell S, one above `top`, holding text.
void CellRow(Band& band, double top, int S, std::string_view text, int N);
// clGeneralStroka: the caption at (left, top) and N cells from start cell S.
void clGeneralStroka(Band& band, double left, double top, int S, std::string_view text, int N,
                     std::string_view caption);
// clStrokaData: caption at (left, top), the small "Цифрами день, месяц, год"
// above the cells, and eight cells ddmmyyyy from cellsLeft with grey dividers.
// An empty caption is left out (the date lines of Sheet 01's filling band).
void clStrokaData(Band& band, double left, double top, double cellsLeft, std::string_view text,
                  std::string_view caption);
// The eight date cells alone, at `top` (the cells' own top).
void DateCellRow(Band& band, double top, double cellsLeft, std::string_view text);

// clGreyRest: a grey rectangle with a 1-pixel pen.
int clGreyRest(Band& band, double left = 7, double top = 0, double width = 196.5,
               double height = 5);
// clWhiteNadpis: a white 10 bold caption at (left, top).
int clWhiteNadpis(Band& band, double left, double top, std::string_view text);
// clNazvStatDecl: a grey bar at left 7 with a white caption centred vertically
// in it; the default bar is 196.5 x 5.
void clNazvStatDecl(Band& band, double top, std::string_view caption);
void clNazvStatDecl(Band& band, double top, double height, double width,
                    std::string_view caption);

// clStrokaSum: an amount in 8 or 10 cells (10: the last two are kopecks)
// grouped by thousands, from start cell S, all at `top`. text comes from
// FormatCells for the same width.
void clStrokaSum(Band& band, double top, int S, std::string_view text, int N);
// clShortStrokaSum: four rouble cells and two kopeck cells.
void clShortStrokaSum(Band& band, double top, int S, std::string_view text);

// clNomStroki: a black 3.877 square with the line number in white.
void clNomStroki(Band& band, double left, double top, std::string_view number);
// clLabelGeneralTextList02: a size 8 caption at left 12.
int clLabelGeneralTextList02(Band& band, double top, std::string_view text, bool bold = false);

// clZagLists: the header that starts every sheet but Sheet 01. The page
// number field is left out when pageNumber is "" or "2". Returns the band's
// height (the surname caption's bottom plus 3).
double clZagLists(Band& band, std::string_view pageNumber, std::string_view sheetCode,
                  std::string_view sheetTitle, std::string_view patronymic,
                  std::string_view firstName, std::string_view surName, std::string_view inn,
                  std::string_view declarationNumber);
// clPodpisi: the taxpayer's confirmation, the two signature frames and their
// notes. Returns the band's height.
double clPodpisi(Band& band);

}  // namespace form
