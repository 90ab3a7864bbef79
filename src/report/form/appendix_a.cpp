// Appendix А: incomes taxed at 13 % from payers in Russia, five payers a
// sheet, the totals on the last sheet.

#include <string>

#include "report/form/appendix_frame.h"
#include "report/form/appendix_rows.h"
#include "report/form/blocks.h"
#include "report/model/cell_format.h"
#include "report/model/svod_sum.h"

namespace form {
namespace {

// The payer's name over two lines of 36 cells: a short name stays whole on
// the first line, a long one continues from character 37 on the second.
void PayerName(Band& band, double top, const std::string& name) {
  // The test uses the trimmed length while the untrimmed name is drawn, so spaces around a
  // 36-character name don't push it onto the second line; a 40-character name puts 36 characters
  // on the first line and 4 on the second.
  if (Trimmed(name).size() < 37)
    NameLines(band, top, name, "");
  else
    NameLines(band, top, name.substr(0, 36), name.substr(36));
}

double Title(Band& band) {
  clNazvStatDecl(band, 1.5,
                 Cp("Доходы, облагаемые по ставке 13%, полученные от источников выплаты в "
                    "Российской Федерации"));
  band.AddText(16, 8.5,
               Cp("1. Расчет суммы доходов, облагаемых по ставке 13% и удержанного налога"),
               FormFont(9, true));
  // The title's height, which the frame adds to the running top before the first row.
  return 14;
}

double Row(Band& band, const FormContext& ctx, int source) {
  // `source` is -1 for a sheet's unused rows; a null payer leaves every field of the row blank.
  // Other indices are below the item count, which is the layout's `sourceCount`.
  const kThirteenDoh* payer =
      source >= 0 ? &ctx.log.Dohody.Thirteen.Items[static_cast<size_t>(source)] : nullptr;
  InnKppLine(band, 3, payer ? payer->INN : "", payer ? payer->KPP : "");
  PayerName(band, 8.5, payer ? payer->SourseName : "");

  clLabelGeneralText(band, 16, 26.5, Cp("Общая сумма дохода"));
  clStrokaSum(band, 27.5, 7, payer ? FormatCells(true, 10, payer->IncomeSum) : "", 10);
  band.AddBox(126, 26, 24, 8, Cp("Сумма удержанного налога"), kSmallFont);
  clStrokaSum(band, 27.5, 24, payer ? FormatCells(false, 8, payer->HoldSum) : "", 8);

  DottedRule(band, 34);
  // One past the dotted rule at 34, so the next row starts just under it.
  return 35;
}

double Totals(Band& band, const FormContext& ctx, bool withValues) {
  const kTSvodSumPrilA& a = ctx.sums.PrilA;
  band.AddText(16, 2, Cp("2. Итого :"), FormFont(9, true));
  clLabelGeneralText(band, 16, 9, Cp("2.1 Общая сумма      дохода"));
  // Values only on the part's last sheet; earlier sheets print the empty cells.
  clStrokaSum(band, 10, 13, withValues ? FormatCells(true, 10, a.Line2_1) : "", 10);
  clLabelGeneralText(band, 16, 17, Cp("2.2 Сумма удержанного налога"));
  clStrokaSum(band, 18, 13, withValues ? FormatCells(false, 8, a.Line2_2) : "", 8);
  band.AddLine(7, 25, 196.5, 0, 2);
  return 26;
}

}  // namespace

std::vector<Page> BuildAppendixA(const FormContext& ctx) {
  AppendixLayout layout;
  layout.sheet = kPrilA;
  layout.rowsPerSheet = 5;
  // With 7 payers the second sheet fills sources 5 and 6 and draws three empty rows.
  layout.sourceCount = static_cast<int>(ctx.log.Dohody.Thirteen.Items.size());
  layout.title = Title;
  // Captured by reference: the frame calls these builders only before `BuildAppendixSheets`
  // returns, while `ctx` is alive.
  layout.row = [&ctx](Band& band, int source) { return Row(band, ctx, source); };
  layout.totals = [&ctx](Band& band, bool withValues) { return Totals(band, ctx, withValues); };
  layout.notes = {Cp("При недостатке места используются дополнительные листы. При этом "
                     "итоговое поле заполняется на последнем из них.")};
  return BuildAppendixSheets(ctx, layout);
}

}  // namespace form
