// Sheet 02: the calculation page. Each numbered line shows one value of the
// Sheet 02 summary; nothing is computed here.

#include <string>
#include <utility>
#include <vector>

#include "report/form/blocks.h"
#include "report/form/sheets.h"
#include "report/model/cell_format.h"
#include "report/model/svod_sum.h"

namespace form {
namespace {

// The title bar sits 1.5 below a band's top and is 5 high, so kBarBottom is 6.5; line cell tops
// are counted from it.
constexpr double kBarTop = 1.5;
constexpr double kBarHeight = 5;
constexpr double kBarBottom = kBarTop + kBarHeight;
constexpr double kColumnLeft = 153;  // the tax office's column, right of the title bars
constexpr double kColumnWidth = 50.5;
// This is the cell column of every line's first value cell; the second number badge stands 6 to
// its left.
constexpr int kFirstCell = 13;

// Describes one numbered line: its caption lines with their tops, its badge at badgeTop and its
// cells at cellsTop, all relative to the band's top. boldFirst bolds only the first caption line,
// and a false secondBox leaves out the office's second box.
struct Line {
  const char* number;
  std::vector<std::pair<double, const char*>> captions;  // top, text
  int cells;                                              // 10 with kopecks, 8 roubles
  double cellsTop;
  double badgeTop;
  Money value;
  bool boldFirst = false;
  bool secondBox = true;
};

// Both boxes stay inside the column from 153 to 203.5: the first runs from 155 to 179 and the
// second from 181 to 202.
void TaxOfficeBoxes(Band& band, double top, bool second) {
  band.AddRect(155, top, 24, kCellHeight, Fill::White, 1);
  if (second) band.AddRect(155 + 24 + 2, top, 21, kCellHeight, Fill::White, 1);
}

// The column's grey area between two lines of width 2.
void TaxOfficeColumn(Band& band, double height) {
  band.AddRect(kColumnLeft, 0, kColumnWidth, height, Fill::Grey, 0, PenStyle::None);
  band.AddLine(kColumnLeft, 0, 0, height, 2);
  band.AddLine(kColumnLeft + kColumnWidth, 0, 0, height, 2);
}

// The number badge is drawn twice, at the left margin and just before the cells. Only 10-cell
// lines keep kopecks, so an 8-cell line holding 1234.56 shows "    1234", cut and not rounded.
void PutLine(Band& band, const Line& line) {
  bool first = true;
  for (const auto& [top, text] : line.captions) {
    clLabelGeneralTextList02(band, top, Cp(text), line.boldFirst && first);
    first = false;
  }
  clNomStroki(band, 7, line.badgeTop, line.number);
  clNomStroki(band, CellColumn(kFirstCell) - 6, line.badgeTop, line.number);
  clStrokaSum(band, line.cellsTop, kFirstCell, FormatCells(line.cells == 10, line.cells, line.value),
              line.cells);
  TaxOfficeBoxes(band, line.cellsTop, line.secondBox);
}

// A band with a title bar and its lines; returns its height.
double LineBand(Page& page, double top, const char* title, const std::vector<Line>& lines,
                bool columnHeadings) {
  Band band(page, top);
  double lastCaption = 0;
  for (const Line& l : lines)
    for (const auto& c : l.captions) lastCaption = std::max(lastCaption, c.first);
  const double height = lastCaption + CaptionHeight(8) + 7;
  TaxOfficeColumn(band, height);
  if (columnHeadings) {
    band.AddLine(kColumnLeft, 0, kColumnWidth, 0, 2);
    band.AddBox(kColumnLeft + 1.5, 0.5, 32, 7.5, Cp("По данным налогового органа"),
                FormFont(7, true));
    band.AddText(kColumnLeft + 30.5, 0.5, Cp("Разница"), FormFont(7, true));
  }
  clNazvStatDecl(band, kBarTop, kBarHeight, 146, Cp(title));
  for (const Line& l : lines) PutLine(band, l);
  return height;
}

// Section V has a fixed height of 1.5 + 9 + 2 + 40 = 52.5, with a 9-high bar for its two-line
// title. Its grey column stops 20 short, at 32.5, and a rule of width 2 closes the band.
double clRaschPrepolDoh(Page& page, double top, const kTSvodSumList02& s) {
  Band band(page, top);
  const double barHeight = 9;
  const double height = kBarTop + barHeight + 2 + 40;
  band.AddRect(kColumnLeft, 0, kColumnWidth, height - 20, Fill::Grey, 0, PenStyle::None);
  band.AddLine(kColumnLeft, 0, 0, height - 20, 2);
  band.AddLine(kColumnLeft + kColumnWidth, 0, 0, height - 20, 2);
  clGreyRest(band, 7, kBarTop, 196.5, barHeight);
  // Two lines of the bar's caption: from just under the bar's top, so that the
  // second ends above the bar's bottom border.
  band.AddBox(9, 1, 143, 12,
              Cp("V Расчет предполагаемого дохода (заполняется предпринимателями, частными "
                 "нотариусами и другими лицами, занимающимися частной практикой)"),
              kWhiteFont, Colour::White);
  PutLine(band, {"11", {{15.5, "Сумма предполагаемого дохода (определяетая декларантом)"}}, 10,
                 14, 15, s.Line11});
  PutLine(band, {"12",
                 {{23.5, "Сумма налоговых вычетов, предусмотренных"},
                  {26.5, "статьями 218 и 221 НК РФ"}},
                 10,
                 22,
                 23,
                 s.Line12,
                 false,
                 false});
  band.AddLine(7, height, 196.5, 0, 2);
  return height;
}

}  // namespace

// Each band's returned height is added to top, so the next band starts below it. The page number
// is PageOffset[kSheet02] + 1, and ComputeSheets fixes that offset at 1, so Sheet 02 is always
// global page 2.
Page BuildSheet02(const FormContext& ctx) {
  const kTPersonDan& p = ctx.log.Person;
  const kTSvodSumList02& s = ctx.sums.List02;
  Page page;
  page.globalPage = PartFirstPage(ctx.log, PartOfSheet(kSheet02));
  double top = 0;
  {
    Band header(page, top);
    top += clZagLists(header, "", "02", Cp("ЛИСТ"), p.Patronymic, p.Name, p.SurName, p.INN,
                      std::string(12, ' '));
  }
  const double b = kBarBottom;
  top += LineBand(page, top, "I Налоговая база, облагаемая налогом по ставке 13%",
                  {{"1",
                    {{8.5, "Общая сумма доходов."},
                     {11.5, "(п. 2.1 Приложения А + п. 2.1 Приложения Б + п. 3.1 Приложения В)"}},
                    10, b + 3, 10, s.Line1}},
                  true);
  top += LineBand(
      page, top, "Налоговые вычеты",
      {{"2",
        {{8.5, "Общая сумма вычетов."},
         {11.5, "(п. 3.2 Приложения В + п. 1.5 Приложения Г + п. 2.7 Приложения Г+"},
         {14.5, "п. 1.1 Приложения Д + п. 2.1 Приложения Д + п. 4 Приложения Е+"},
         {17.5, "п. 3.6 Приложения Ж + п. 3.7 Приложения Ж + п. 2.3 Приложения К"}},
        10, b + 3, 10, s.Line2}},
      false);
  top += LineBand(
      page, top, "Расчет налога, подлежащего к уплате с дохода, облагаемого по ставке 13%",
      {{"3",
        {{8.5, "Cумма облагаемого дохода."},
         {11.5, "(Вычтите строку 2 из строки 1. Если результат получился"},
         {14.5, "отрицательным, то по данной строке записывается ноль)"}},
        10, b + 3, 10, s.Line3},
       {"4",
        {{20.5, "Сумма налога, подлежащая к уплате (Умножьте значение строки 3 на 0.13."},
         {23.5, "При этом, сумма налога менее 50 копеек отбрасывается, а 50 копеек и"},
         {26.5, "более округляются до полного рубля)."}},
        8, b + 15, 22, s.Line4}},
      false);
  top += LineBand(page, top, "II Налог с доходов, облагаемых по ставке 6%",
                  {{"5",
                    {{10.5, "Сумма налога, подлежащая к уплате (п. 1.2 Приложения И)"}},
                    8, b + 3, 10, s.Line5}},
                  false);
  top += LineBand(page, top, "III Налог с доходов, облагаемых по ставке 35%",
                  {{"6",
                    {{10.5, "Сумма налога, подлежащая к уплате (п. 1.4 Приложения З)"}},
                    8, b + 3, 10, s.Line6}},
                  false);
  top += LineBand(
      page, top, "IV Расчет общей суммы налога, подлежащей к доплате (возврату)",
      {{"7",
        {{8.5, "Общая сумма налога, подлежащая к уплате"}, {11.5, "(сложить строки 4, 5 и 6)."}},
        8, b + 3, 10, s.Line7, true},
       {"8",
        {{16.5, "Общая сумма налога, удержанная в налоговом периоде"},
         {19.5, "налоговыми агентами, и авансовых платежей по"},
         {22.5, "налогу, фактически уплаченных декларантом"},
         {25.5, "(п. 2.2 Приложения А + п. 2.3 Приложения Б +"},
         {28.5, "+ п. 3.3 Приложения В + п. 1.3 Приложения И + п. 1.5 Приложения З)"}},
        8, b + 11, 18, s.Line8, true},
       {"9",
        {{32.5, "Сумма, подлежащая возврату из бюджета."},
         {35.5, "(Вычтите строку 7 из строки 8. Если значение строки 7"},
         {38.5, "больше или равно значению строки 8, то строка 9 не заполняется.)"}},
        8, b + 27, 34, s.Line9, true},
       {"10",
        {{44.5, "Сумма, подлежащая к доплате в бюджет."},
         {47.5, "(Вычтите строку 8 из строки 7. Если значение строки 7"},
         {50.5, "меньше или равно значению строки 8, то строка 10 не заполняется.)"}},
        8, b + 39, 46, s.Line10, true}},
      false);
  // Section V adds its fixed 52.5, and the signature band starts right below it.
  top += clRaschPrepolDoh(page, top, s);
  Band signature(page, top);
  clPodpisi(signature);
  return page;
}

}  // namespace form
