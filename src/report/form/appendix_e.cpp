// Appendix Е: standard and social deductions. One sheet: the cumulative
// monthly incomes (only when the standard deductions are granted), then the
// deduction lines of the Appendix Е summary with the document count.

#include <string>

#include "report/form/appendix_frame.h"
#include "report/form/appendix_rows.h"
#include "report/form/blocks.h"
#include "report/model/svod_sum.h"

namespace form {
namespace {

// Cumulative periods: entry m covers January through month m + 1, matching `Line1_1[m]`.
constexpr const char* kMonths[12] = {
    "январь",          "январь - февраль", "январь - март",     "январь - апрель",
    "январь - май",    "январь - июнь",    "январь - июль",     "январь - август",
    "январь - сентябрь", "январь - октябрь", "январь - ноябрь", "январь - декабрь"};

// When the standard deductions aren't granted, the whole block is still drawn, but every amount
// and the month count are left blank.
double PartOne(Band& band, const kTSvodSumPrilF& f, bool granted) {
  band.AddText(16, 1, Cp("1. Доход по месяцам нарастающим итогом"), FormFont(9, true));
  band.AddBox(16, 5.5, 187, 4,
              Cp("(Пункт 1 заполняется только в том случае, если есть хотя бы один из следующих "
                 "вычетов, указанных в п.2:коды 103,101,102)"),
              kNoteFont);
  band.AddText(16, 10.5, Cp("1.1 Итого за:"), kCaptionFont);
  for (int m = 0; m < 12; ++m) {
    // Months 0 to 5 fill the left column and 6 to 11 the right one, row by row: m = 7 ("январь -
    // август") lands in row 1, at top 23, on the right.
    const double top = 15 + 8.0 * (m % 6);
    const std::optional<Money> v = Shown(granted, f.Line1_1[static_cast<size_t>(m)]);
    if (m < 6)
      LeftAmount(band, top, Cp(kMonths[m]), k10, v);
    else
      RightAmount(band, top, Cp(kMonths[m]), k10, v);
  }
  band.AddBox(16, 64, 120, 8,
              Cp("1.2 Количество месяцев, в которых доход не превысил 20000 руб. (с учетом пункта "
                 "1)."),
              kSmallFont);
  // The count printed as plain decimal digits in two cells.
  CellRow(band, 65, 23, granted ? std::to_string(f.Line1_2) : std::string(), 2);
  band.AddLine(7, 71, 196.5, 0, 2);
  return 72;
}

// The taxpayer's amount and the tax office's two empty fields of a line.
constexpr int kTaxpayerCell = 12;
// The taxpayer's amount is always printed, unlike part one. The two white boxes at 151 and 178 sit
// under the headers drawn at those columns and stay empty.
void DeductionLine(Band& band, double top, double captionHeight, const char* caption,
                   Money value) {
  band.AddBox(16, top, 74, captionHeight, Cp(caption), kSmallFont);
  clStrokaSum(band, top + 1, kTaxpayerCell, AmountCells(k10, value), 10);
  band.AddRect(151, top + 1, 25, kCellHeight, Fill::White, 1);
  band.AddRect(178, top + 1, 25, kCellHeight, Fill::White, 1);
}

double PartTwo(Band& band, const FormContext& ctx) {
  const kTSvodSumPrilF& f = ctx.sums.PrilF;
  band.AddText(16, 1, Cp("2. Стандартные налоговые вычеты"), FormFont(9, true));
  band.AddBox(92, 1, 55, 7, Cp("Сумма вычета по данным налогоплательщика"), kNoteFont);
  band.AddBox(151, 1, 25, 7, Cp("Сумма вычета по данным налогового органа"), kNoteFont);
  band.AddText(178, 1, Cp("Разница"), kNoteFont);
  band.AddText(16, 6, Cp("Код     Краткое наименование вычета"), kSmallFont);
  // Three caption lines get a height of 11, so the next line starts at 24; the lines after it are
  // 8 apart.
  DeductionLine(band, 11, 11,
                "2.1  105  3000 руб. x 12, или\n       104   500 руб. x 12, или\n       103   400 "
                "руб. x п. 1.2.",
                f.Line2_1);
  DeductionLine(band, 24, 8, "2.2  101  Вычет на ребенка (300 руб. х п.1.2.)", f.Line2_2);
  DeductionLine(band, 32, 8,
                "2.3  102  Вычет на ребенка одинокому родителю                  (600 руб. х п.1.2.)",
                f.Line2_3);
  band.AddText(16, 41, Cp("3. Социальные налоговые вычеты"), FormFont(9, true));
  DeductionLine(band, 46, 8,
                "3.1  201  суммы, перечисленные на благотворительные цели (не более 25% суммы "
                "дохода)",
                f.Line3_1);
  DeductionLine(band, 54, 8, "3.2  202  суммы, уплаченные за свое обучение (не более 25000 руб.)",
                f.Line3_2);
  DeductionLine(band, 62, 8,
                "3.3  203  суммы, уплаченные за обучение детей (не более 25000 руб. на каждого "
                "ребенка)",
                f.Line3_3);
  DeductionLine(band, 70, 8,
                "3.4  204  суммы, уплаченные за лечение и медикаменты (не более 25000 руб.)",
                f.Line3_4);
  DeductionLine(band, 78, 8, "3.5  205  суммы расходов по дорогостоящему              лечению",
                f.Line3_5);
  // A one-line caption, so only 6 high; the documents line at 97 keeps clear of it.
  DeductionLine(band, 87, 6, "4. Итого вычетов", f.Line4);
  // Printed here, on the appendix's only sheet, because the layout leaves `documentsCaption` empty
  // and the signature band draws no second documents line.
  DocumentsLine(band, 97, 22,
                Cp("Реестр, документы или их копии, подтверждающие вычеты, прилагаются на"),
                Cp("листах."), ctx.log.Decl.DocumentsE);
  band.AddLine(7, 102, 196.5, 0, 2);
  return 103;
}

// Part two begins wherever part one ended on the same page, and the sum of both heights tells the
// frame where the signature goes.
double Body(Band& band, const FormContext& ctx) {
  double y = band.Top();
  {
    Band one(band.GetPage(), y);
    y += PartOne(one, ctx.sums.PrilF, ctx.log.Vychety.Standart.GrantingStanDeduct);
  }
  Band two(band.GetPage(), y);
  y += PartTwo(two, ctx);
  return y - band.Top();
}

}  // namespace

// With one row per sheet, one source and no totals, the frame calls `Body` once per sheet with
// source 0 and never passes -1; `Body` ignores the index.
std::vector<Page> BuildAppendixE(const FormContext& ctx) {
  AppendixLayout layout;
  layout.sheet = kPrilE;
  layout.rowsPerSheet = 1;
  layout.sourceCount = 1;
  layout.title = [](Band& band) {
    // No numbered subheading: the empty string is the second caption.
    return TitleBand(band, {Cp("Расчет стандартных и социальных налоговых вычетов")}, "");
  };
  layout.row = [&ctx](Band& band, int) { return Body(band, ctx); };
  return BuildAppendixSheets(ctx, layout);
}

}  // namespace form
