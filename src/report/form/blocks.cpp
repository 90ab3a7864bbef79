/*
 * Turns values into character cells and captions on a band. Each cell is a Cell item holding one
 * byte of its text, taken through CellChar, so a short text leaves its trailing cells blank. The
 * line helpers pair a caption with CellRow. The date and money lines lay out their cells by hand,
 * carrying an x from cell to cell and inserting grey dividers or "," separators whose widths shift
 * the cells after them. Bars, stars and line-number badges attach placement rules to items already
 * on the page by their returned index, and the painter resolves them.
 */
#include "report/form/blocks.h"

#include <cstdio>

#include "base/date_time.h"

namespace form {

std::string CellChar(std::string_view text, size_t i) {
  // This indexes bytes, so a Windows-1251 text gives one character per cell; past the end of the
  // text the cell gets an empty string and is drawn blank.
  return i < text.size() ? std::string(1, text[i]) : std::string();
}

std::string DateCells(double date) {
  if (date == 0) return {};
  int y = 0, m = 0, d = 0;
  dates::DecodeDate(date, y, m, d);
  char buf[16];
  // Day 5, month 3, year 2005 give "05032005". The moduli keep each field within its width, so the
  // result fits in buf.
  std::snprintf(buf, sizeof buf, "%02d%02d%04d", d % 100, m % 100, y % 10000);
  return buf;
}

int clShapeOneSymb(Band& band, double left, double top, std::string ch, bool bold) {
  Item it;
  it.kind = ItemKind::Cell;
  it.x = left;
  it.y = top;
  it.w = kCellWidth;
  it.h = kCellHeight;
  it.pen = 1;
  it.fill = Fill::White;
  it.font = bold ? kCellFont : FormFont(12);
  it.text = std::move(ch);
  return band.Add(std::move(it));
}

int clLabelGeneralText(Band& band, double left, double top, std::string_view text,
                       FontSpec font) {
  return band.AddText(left, top, std::string(text), font);
}

int clLabelStar(Band& band, double left, double top) {
  return band.AddText(left, top, "*", kStarFont);
}

int clLabelStarAfter(Band& band, int caption, double top) {
  // The star's x of 0.1 counts from the right edge of item `caption`, which the painter works out
  // from text metrics.
  int i = band.AddText(0.1, top, "*", kStarFont);
  band.GetPage().items[i].after = caption;
  return i;
}

void CellRow(Band& band, double top, int S, std::string_view text, int N) {
  // Cell k stands at CellColumn(S + k), one above top, so S = 22 puts the first cell at x 142.
  // Cells past the end of the text stay empty.
  for (int k = 0; k < N; ++k) clShapeOneSymb(band, CellColumn(S + k), top - 1, CellChar(text, k));
}

void clGeneralStroka(Band& band, double left, double top, int S, std::string_view text, int N,
                     std::string_view caption) {
  clLabelGeneralText(band, left, top, caption);
  CellRow(band, top, S, text, N);
}

void DateCellRow(Band& band, double top, double cellsLeft, std::string_view text) {
  double x = cellsLeft;
  // Positions add up from cellsLeft. From 112, the day cells stand at 112 and 117, a divider at
  // 121.6, the month cells at 123.1 and 128.1, a divider at 132.7, and the year cells from 134.2
  // on a pitch of 5.
  for (int k = 0; k < 2; ++k, x += 5) clShapeOneSymb(band, x, top, CellChar(text, k));
  double divider = x - 5 + kCellWidth + 0.6;
  band.AddRect(divider, top, 1, kCellHeight, Fill::Grey, 0, PenStyle::None);
  x = divider + 1 + 0.5;
  for (int k = 2; k < 4; ++k, x += 5) clShapeOneSymb(band, x, top, CellChar(text, k));
  divider = x - 5 + kCellWidth + 0.6;
  band.AddRect(divider, top, 1, kCellHeight, Fill::Grey, 0, PenStyle::None);
  x = divider + 1 + 0.5;
  for (int k = 4; k < 8; ++k, x += 5) clShapeOneSymb(band, x, top, CellChar(text, k));
}

void clStrokaData(Band& band, double left, double top, double cellsLeft, std::string_view text,
                  std::string_view caption) {
  if (!caption.empty()) clLabelGeneralText(band, left, top, caption);
  // High enough that the descenders of the form's face stay off the cells.
  clLabelGeneralText(band, cellsLeft + 0.3, top - 4.7, Cp("Цифрами день, месяц, год"),
                     kSmallFont);
  DateCellRow(band, top - 1, cellsLeft, text);
}

int clGreyRest(Band& band, double left, double top, double width, double height) {
  return band.AddRect(left, top, width, height, Fill::Grey, 1);
}

int clWhiteNadpis(Band& band, double left, double top, std::string_view text) {
  return band.AddText(left, top, std::string(text), kWhiteFont, Colour::White);
}

namespace {

void CentreInBar(Band& band, int caption, double barTop, double barHeight) {
  Item& it = band.GetPage().items[caption];
  // barTop is moved onto the page here because Add shifts it only when the bar rule is already set
  // before the item is added, and this caption was added without one.
  it.barTop = barTop + band.Top();
  it.barHeight = barHeight;
}

}  // namespace

void clNazvStatDecl(Band& band, double top, std::string_view caption) {
  clGreyRest(band, 7, top, 196.5, 5);
  int c = clWhiteNadpis(band, 15.1, top, caption);
  CentreInBar(band, c, top, 5);
}

void clNazvStatDecl(Band& band, double top, double height, double width,
                    std::string_view caption) {
  clGreyRest(band, 7, top, width, height);
  int c = clWhiteNadpis(band, 15.1, top + 0.5, caption);
  CentreInBar(band, c, top, height);
}

namespace {

// A "," group separator at x; returns its right edge.
double Separator(Band& band, double x, double top) {
  band.AddText(x, top, ",", kSeparatorFont);
  // The right edge comes from kSeparatorWidth, not from font metrics, so the builder can place the
  // following cells itself.
  return x + kSeparatorWidth;
}

void Divider(Band& band, double x, double top) {
  band.AddRect(x, top, 1, kCellHeight, Fill::Grey, 0, PenStyle::None);
}

// "Рублей" and "Копеек" stand in the gap above their cells, which on the
// closest rows of the form is 3 high: placed here, the form's face keeps clear
// of both its own cells and the row above.
constexpr double kUnitsAbove = 3.65;

}  // namespace

// Draws eight rouble cells in groups of 2, 3 and 3 split by "," separators, then a grey divider
// and, only when N is 10, two kopeck cells; any other N gives the eight rouble cells alone. i
// walks through text in that order, so text[0..7] are roubles and text[8..9] kopecks. From S = 1
// the cells stand at 37 and 42, the first separator at 47.2, and the next group starts at its
// right edge plus 0.4.
void clStrokaSum(Band& band, double top, int S, std::string_view text, int N) {
  int i = 0;
  double x = CellColumn(S);
  clShapeOneSymb(band, x, top, CellChar(text, i++));
  x = CellColumn(S + 1);
  clShapeOneSymb(band, x, top, CellChar(text, i++));
  double sepRight = Separator(band, x + kCellWidth + 1.2, top);
  x = sepRight + 0.4;
  for (int k = 0; k < 3; ++k, x += 5) clShapeOneSymb(band, x, top, CellChar(text, i++));
  sepRight = Separator(band, x - 5 + kCellWidth + 1.2, top);
  // "Рублей" stands 3.4 past the second separator and kUnitsAbove above the last rouble group.
  clLabelGeneralText(band, sepRight + 3.4, top - kUnitsAbove, Cp("Рублей"), kSmallFont);
  x = sepRight + 0.4;
  for (int k = 0; k < 3; ++k, x += 5) clShapeOneSymb(band, x, top, CellChar(text, i++));
  double divider = x - 5 + kCellWidth + 0.6;
  Divider(band, divider, top);
  if (N == 10) {
    double right = divider + 1 + 0.6;
    clLabelGeneralText(band, right, top - kUnitsAbove, Cp("Копеек"), kSmallFont);
    for (int k = 0; k < 2; ++k, right += 5) clShapeOneSymb(band, right, top, CellChar(text, i++));
  }
}

// Draws four rouble cells, split 1 and 3 around a single separator, then the divider and two
// kopeck cells, so text[0..3] are roubles and text[4..5] kopecks.
void clShortStrokaSum(Band& band, double top, int S, std::string_view text) {
  int i = 0;
  double x = CellColumn(S);
  clShapeOneSymb(band, x, top, CellChar(text, i++));
  double sepRight = Separator(band, x + kCellWidth + 1.2, top);
  clLabelGeneralText(band, sepRight + 3.4, top - kUnitsAbove, Cp("Рублей"), kSmallFont);
  x = sepRight + 0.4;
  for (int k = 0; k < 3; ++k, x += 5) clShapeOneSymb(band, x, top, CellChar(text, i++));
  double divider = x - 5 + kCellWidth + 0.6;
  Divider(band, divider, top);
  double right = divider + 1 + 0.6;
  clLabelGeneralText(band, right, top - kUnitsAbove, Cp("Копеек"), kSmallFont);
  for (int k = 0; k < 2; ++k, right += 5) clShapeOneSymb(band, right, top, CellChar(text, i++));
}

void clNomStroki(Band& band, double left, double top, std::string_view number) {
  constexpr double kSide = 3.877;
  band.AddRect(left, top, kSide, kSide, Fill::Black, 1);
  // The white number starts 0.2 into the square; the centre rule lets the painter centre it over
  // the square's width when the number is narrower.
  int t = band.AddText(left + 0.2, top, std::string(number), FormFont(9, true), Colour::White);
  Item& it = band.GetPage().items[t];
  it.centreLeft = left;
  it.centreWidth = kSide;
}

int clLabelGeneralTextList02(Band& band, double top, std::string_view text, bool bold) {
  return clLabelGeneralText(band, 12, top, text, FormFont(8, bold));
}

double clZagLists(Band& band, std::string_view pageNumber, std::string_view sheetCode,
                  std::string_view sheetTitle, std::string_view patronymic,
                  std::string_view firstName, std::string_view surName, std::string_view inn,
                  std::string_view declarationNumber) {
  clGeneralStroka(band, 16, 11.5, 1, declarationNumber, 12, Cp("№ декларации"));
  if (!pageNumber.empty() && pageNumber != "2")
    clGeneralStroka(band, 101, 11.5, 16, pageNumber, 2, Cp("Лист №"));
  clGeneralStroka(band, 16, 19.5, 1, inn, 12, Cp("ИНН"));
  clGeneralStroka(band, 16, 27.5, 1, surName, 28, Cp("Фамилия"));
  // Only the first byte of each name goes into its single cell. An empty name gives an empty view
  // and a blank cell.
  clGeneralStroka(band, 178.5, 27.5, 30, firstName.substr(0, 1), 1, Cp("И."));
  clGeneralStroka(band, 189, 27.5, 32, patronymic.substr(0, 1), 1, Cp("О."));
  band.AddText(136.45, 7, Cp("ФОРМА"), FormFont(10, true));
  band.AddText(131.15, 10.5, Cp("3-НДФЛ"), FormFont(18, true));
  band.AddText(sheetTitle == Cp("ЛИСТ") ? 182.01 : 172.01, 13, std::string(sheetTitle),
               FormFont(8, true));
  band.AddText(190.01, 6, std::string(sheetCode), FormFont(30, true));
  // This gives 27.5 + one em of 9 pt (3.175) + 3 = 33.675.
  return 27.5 + CaptionHeight(kCaptionFont.size) + 3;
}

// The notes under the signature lines sit inside the bottom of their frames,
// clear of the frames' thick border.
constexpr double kNoteTop = 18.5;

double clPodpisi(Band& band) {
  band.AddBox(7, 7, 30, 14,
              Cp("Правильность сведений, указанных мною на данной странице декларации, "
                 "подтверждаю"),
              kSmallFont);
  band.AddRect(38, 6, 73, 16, Fill::None, 2);
  // The notes at 18.5 stand inside the frames, which run from 6 to 22.
  band.AddText(40.5, kNoteTop, Cp("(Подпись налогоплательщика. НЕ ВЫХОДИТЬ за ограничительную линию!)"),
               kNoteFont);
  band.AddBox(116, 7, 10, 7, Cp("Расчет составил"), kSmallFont);
  band.AddRect(129, 6, 73, 16, Fill::None, 2);
  band.AddText(131.5, kNoteTop,
               Cp("(Дата составления, должность, ФИО, подпись работника налогового органа)"),
               kNoteFont);
  return 6 + 16 + 1;
}

}  // namespace form
