// Appendix Ж: the property deduction for a dwelling. One sheet: the object
// with its address and dates, then lines 3.1 to 3.11 of the Appendix Ж
// summary in pairs.

#include <string>

#include "report/form/appendix_frame.h"
#include "report/form/appendix_rows.h"
#include "report/form/blocks.h"
#include "report/model/svod_sum.h"

namespace form {
namespace {

// The year's four cells of a date.
std::string YearCells(double date) {
  // DateCells gives "ddmmyyyy", so the year is the four characters from index 4: 15.03.2005 gives
  // "15032005" and then "2005". The zero date gives "", which is returned as it is, because
  // substr(4) on an empty string throws std::out_of_range.
  const std::string d = DateCells(date);
  return d.empty() ? d : d.substr(4);
}

// Draws sections 1 and 2 at tops relative to the band and returns 81, the band's height, one below
// the thick rule at 80. Body adds that height to place section 3.
double PartOne(Band& band, const kTStroitVych& s) {
  band.AddBox(16, 1, 187, 8,
              Cp("1. Для получения права на вычет укажите наименование и адрес объекта, по "
                 "которому производится вычет по новому строительству или приобретению жилого "
                 "дома или квартиры"),
              FormFont(9, true));
  clGeneralStroka(band, 16, 11, 4, s.ObjectNaim, 9, Cp("1.1. Наименование объекта"));
  clGeneralStroka(band, 112, 11, 22, s.PostIndex, 6, Cp("1.2. Почтовый индекс"));
  band.AddBox(16, 16, 40, 12,
              Cp("1.3. Республика (край, область, округ), район, город, населенный пункт, улица, "
                 "дом, корпус, квартира"),
              kNoteFont);
  // The address is cut to what its four lines hold.
  const auto address = SplitLines(Trimmed(s.ObjectAdress), {28, 36, 36, 36});
  // The first address line starts at cell column 5 (x 57), just right of the caption box that ends
  // at 56, and takes 28 cells. The other three start at column -3 (x 17) and take 36 each. These
  // counts must match the widths given to SplitLines, because CellRow draws only N cells.
  CellRow(band, 18, 5, address[0], 28);
  CellRow(band, 30, -3, address[1], 36);
  CellRow(band, 36, -3, address[2], 36);
  CellRow(band, 42, -3, address[3], 36);

  band.AddText(16, 47, Cp("2. Показатели для расчета вычета"), FormFont(9, true));
  clStrokaData(band, 16, 57, 112, DateCells(s.BayDate),
               Cp("2.1. Дата приобретения  жилого объекта"));
  clStrokaData(band, 16, 67, 112, DateCells(s.RegRightDate),
               Cp("2.2. Дата регистрации права собственности на жилой объект"));
  // Cell column 16 is x 112, the same left edge as the date cells of 2.1 and 2.2.
  clGeneralStroka(band, 16, 74, 16, YearCells(s.BeginningUsePrivilegeDate), 4,
                  Cp("2.3. Год начала пользования льготой"));
  band.AddLine(7, 80, 196.5, 0, 2);
  return 81;
}

// Two amounts side by side, each under its caption. The captions run to two
// lines, so the cells stand 10.5 under them: "Рублей" and "Копеек" stay
// below a second line that reaches over them. A pair takes kPairPitch.
constexpr double kPairPitch = 17;
void Pair(Band& band, double top, const char* left, Money l, const char* right,
          std::optional<Money> r) {
  constexpr double kCellsBelow = 10.5;
  AmountUnderCaption(band, 16, top, 88, Cp(left), 1, k10, l, kSmallFont, kCellsBelow);
  if (right)
    AmountUnderCaption(band, 108, top, 95, Cp(right), 21, k10, r, kSmallFont, kCellsBelow);
}

double PartTwo(Band& band, const FormContext& ctx) {
  const kTSvodSumPrilH& h = ctx.sums.PrilH;
  band.AddText(16, 1, Cp("3. Расчет вычета по строительству или приобретению жилья"),
               FormFont(9, true));
  Pair(band, 6,
       "3.1. Сумма расходов на приобретение или строительство      жилья, перешедшая с "
       "предыдущего года",
       h.Line3_1,
       "3.2. Суммы, направленные на погашение процентов по ипотечным кредитам, перешедшие с "
       "предыдущего года",
       h.Line3_2);
  Pair(band, 6 + kPairPitch, "3.3. Общая сумма расходов на приобретение или строительство жилья",
       h.Line3_3,
       "3.4. Суммы, направленные на погашение процентов по ипотечным кредитам, фактически "
       "израсходованным на приобретение или строительство жилья",
       h.Line3_4);
  Pair(band, 6 + 2 * kPairPitch,
       "3.5. Размер налоговой базы, облагаемой                        по ставке 13% с учетом "
       "налоговых вычетов",
       h.Line3_5, nullptr, std::nullopt);
  Pair(band, 6 + 3 * kPairPitch,
       "3.6. Сумма документально подтвержденных расходов на приобретение или строительство "
       "жилья, принимаемая к зачету в отчетном периоде.",
       h.Line3_6,
       "3.7. Суммы, направленные на погашение процентов по ипотечным кредитам, принимаемые к "
       "зачету в отчетном периоде",
       h.Line3_7);
  Pair(band, 6 + 4 * kPairPitch,
       "3.8.  Сумма документально подтвержденных расходов, переходящая на следующий год",
       h.Line3_8,
       "3.9.  Суммы, направленные на погашение процентов по ипотечным кредитам, переходящие на "
       "следующий год",
       // The interest over the 600 000 limit makes the carry-over negative.
       NotBelowZero(h.Line3_9));
  const double reference = 6 + 5 * kPairPitch;
  band.AddText(16, reference, Cp("С П Р А В О Ч Н О:"), FormFont(9, true));
  Pair(band, reference + 5,
       "3.10. Сумма налогового вычета по расходам на приобретение, принятая к зачету по "
       "предыдущим годам",
       h.Line3_10,
       "3.11. Суммы, направленные на погашение процентов по ипотечным кредитам, принятые в "
       "предыдущие годы",
       h.Line3_11);
  band.AddText(16, reference + 5 + kPairPitch,
               Cp("Сумма значений пунктов 3.6, 3.7 не должна превышать значение пункта 3.5"),
               FormFont(8, true));
  // The height is the closing note's top plus 5: 91 + 5 + 17 + 5 = 118.
  return reference + 5 + kPairPitch + 5;
}

// Stacks the two parts as separate bands on the same page and returns their joint height relative
// to this band, so the sheet layout sees a single row. With the band at 40, PartOne ends at 121
// and PartTwo at 239, and 199 is returned.
double Body(Band& band, const FormContext& ctx) {
  double y = band.Top();
  {
    Band one(band.GetPage(), y);
    y += PartOne(one, ctx.log.Vychety.Stroit);
  }
  Band two(band.GetPage(), y);
  y += PartTwo(two, ctx);
  return y - band.Top();
}

}  // namespace

std::vector<Page> BuildAppendixZh(const FormContext& ctx) {
  AppendixLayout layout;
  layout.sheet = kPrilZh;
  // There is one source on one row, so the row callback ignores its index and draws the whole
  // body.
  layout.rowsPerSheet = 1;
  layout.sourceCount = 1;
  layout.title = [](Band& band) {
    return TitleBand(band,
                     {Cp("Расчет имущественного налогового вычета по суммам, израсходованным на "
                         "новое строительство"),
                      Cp("либо приобретение жилого дома или квартиры")},
                     "");
  };
  layout.row = [&ctx](Band& band, int) { return Body(band, ctx); };
  layout.documentsCaption = Cp("Документы или их копии, подтверждающие расходы, прилагаются на");
  layout.documentsTail = Cp("листах");
  layout.documents = ctx.log.Decl.DocumentsZ;
  return BuildAppendixSheets(ctx, layout);
}

}  // namespace form
