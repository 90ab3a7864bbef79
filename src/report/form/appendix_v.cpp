// Appendix В: business income, two activities a sheet, the months of the
// year crossed above them and the totals with the document count on the last
// sheet.

#include <string>

#include "report/form/appendix_frame.h"
#include "report/form/appendix_rows.h"
#include "report/form/blocks.h"
#include "report/model/svod_sum.h"

namespace form {

// Crosses a month if any activity had income or expenses in it. The month masks of all activities
// are ORed, and bit m stands for month m + 1. A mask of 0b101 gives "101000000000". If the mask is
// zero, as with no activities, all twelve months come out as '1'.
std::string MonthString(const kTPredprinimDeyatList& activities) {
  unsigned mask = 0;
  for (const kTPredprinimDeyatDoh& a : activities.Items) mask |= a.IncomeMonths | a.ExpenseMonths;
  std::string months;
  for (int m = 0; m < 12; ++m) months += (mask == 0 || (mask >> m & 1u)) ? '1' : '0';
  return months;
}

namespace {

double Title(Band& band, const std::string& months) {
  double y = TitleBand(band,
                       {Cp("Доходы, полученные от предпринимательской деятельности без образования "
                           "юридического лица и частной практики")},
                       Cp("1. За какие месяцы получен доход (зачеркните клетки нужных месяцев)"));
  // Each month's cell shows its number, crossed when income or expenses fell
  // in that month.
  for (int m = 0; m < 12; ++m) {
    // The months take every second cell column, January at column -1. The number is printed 0.6
    // right of the cell's column, with the cell for the cross 3.5 below it.
    const double x = CellColumn(2 * m - 1);
    clLabelGeneralText(band, x + 0.6, y, std::to_string(m + 1), kSmallFont);
    clShapeOneSymb(band, x, y + 3.5, months[static_cast<size_t>(m)] == '1' ? "X" : "");
  }
  // 10 below the month labels clears the crossed cells before the rule that opens section 2.
  y += 10;
  band.AddLine(7, y, 196.5, 0, 2);
  band.AddText(16, y + 1.5,
               Cp("2. Доходы, полученные от предпринимательской деятельности и частной практики"),
               FormFont(9, true));
  return y + 7;
}

// One activity band 59 high. With no activity, every amount prints blank and the text comes from
// the default `none`. The activity type fills 31 cells on its captioned first line and 36 on the
// full second line.
double Activity(Band& band, const kTPredprinimDeyatDoh* a) {
  const bool shown = a != nullptr;
  const kTPredprinimDeyatDoh none;
  const kTPredprinimDeyatDoh& v = a ? *a : none;
  const auto kind = SplitLines(Trimmed(v.ActivityType), {31, 36});
  clGeneralStroka(band, 16, 2, 2, kind[0], 31, Cp("Вид деятельности"));
  CellRow(band, 8, -3, kind[1], 36);
  // A full gap of 3 under the second line of the activity's cells, as "Рублей"
  // and "Копеек" above the amount's cells need.
  LeftAmount(band, 14, Cp("Сумма дохода"), k10, Shown(shown, v.Income));
  band.AddText(16, 21.5, Cp("Расчет произведенных расходов:"), FormFont(9, true));
  LeftAmount(band, 27, Cp("Материальные расходы"), k10, Shown(shown, v.MatExpenses));
  RightAmount(band, 27, Cp("Амортизационные отчисления"), k10, Shown(shown, v.AmortizationDeduct));
  LeftAmount(band, 35, Cp("Расходы на оплату труда"), k10, Shown(shown, v.WorkPayExpenses));
  RightAmount(band, 35, Cp("Прочие расходы"), k10, Shown(shown, v.OtherExpenses));
  LeftAmount(band, 43, Cp("Итого расходов"), k10, Shown(shown, v.ResultExpense));
  // The note on how expenses are counted sits in the right column beside "Итого расходов", 1 above
  // its row.
  band.AddBox(118, 42, 85, 8,
              Cp("(указываются документально подтвержденные расходы, либо по нормативу 20% от суммы "
                 "дохода, полученного от предпринимательской деятельности)"),
              kNoteFont);
  band.AddBox(16, 51, 186, 7,
              Cp("Если имеются другие виды деятельности, заполните дополнительные листы Приложения "
                 "В, а нижеследующий расчет произведите на последнем из них"),
              kSmallFont);
  DottedRule(band, 58);
  return 59;
}

// A totals line with the two empty fields of the tax office beside it.
void TotalWithOfficeColumns(Band& band, double top, const char* caption, std::optional<Money> v) {
  // The caption box is 40 wide and the amount's cells start at cell 5, leaving the right half for
  // the office's two fields.
  AmountField(band, 16, top, 40, Cp(caption), 5, k10, v);
  // The two boxes are left for the tax office and get no value here, whatever `withValues` says.
  band.AddRect(118, top + 1, 40, kCellHeight, Fill::White, 1);
  band.AddRect(162, top + 1, 40, kCellHeight, Fill::White, 1);
}

// The section-3 totals and the documents line. With `withValues` unset, the three amounts and the
// sheet count print blank. The band ends with a rule at 37 and is 38 high.
double Totals(Band& band, const FormContext& ctx, bool withValues) {
  const kTSvodSumPrilC& c = ctx.sums.PrilC;
  band.AddText(16, 1, Cp("3. Итого:"), FormFont(9, true));
  band.AddText(118, 1, Cp("По данным налогового органа"), kNoteFont);
  band.AddText(162, 1, Cp("Разница"), kNoteFont);
  TotalWithOfficeColumns(band, 6, "3.1 Сумма дохода", Shown(withValues, c.Line3_1));
  TotalWithOfficeColumns(band, 14, "3.2 Расходы", Shown(withValues, c.Line3_2));
  TotalWithOfficeColumns(band, 22, "3.3 Сумма фактически уплаченных        авансовых платежей",
                         Shown(withValues, c.Line3_3));
  DocumentsLine(band, 32, 22,
                Cp("Реестр, документы или их копии, подтверждающие расходы, прилагаются на"),
                Cp("листах."), withValues ? std::optional<int>(ctx.log.Decl.DocumentsV) : std::nullopt);
  band.AddLine(7, 37, 196.5, 0, 2);
  return 38;
}

}  // namespace

std::vector<Page> BuildAppendixV(const FormContext& ctx) {
  const kTPredprinimDeyatList& list = ctx.log.Dohody.Predprinim;
  const std::string months = MonthString(list);
  AppendixLayout layout;
  layout.sheet = kPrilV;
  layout.rowsPerSheet = 2;
  layout.sourceCount = static_cast<int>(list.Items.size());
  // `months` is local to this function and captured by reference, so the title lambda is usable
  // only during the `BuildAppendixSheets` call below.
  layout.title = [&months](Band& band) { return Title(band, months); };
  // A negative source index marks an empty slot and draws a blank activity band; two slots fill
  // each sheet.
  layout.row = [&list](Band& band, int source) {
    return Activity(band, source >= 0 ? &list.Items[static_cast<size_t>(source)] : nullptr);
  };
  layout.totals = [&ctx](Band& band, bool withValues) { return Totals(band, ctx, withValues); };
  return BuildAppendixSheets(ctx, layout);
}

}  // namespace form
