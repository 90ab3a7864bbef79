// Appendix И: dividends, four payers a sheet, the totals on the last sheet.

#include <string>

#include "report/form/appendix_frame.h"
#include "report/form/appendix_rows.h"
#include "report/form/blocks.h"
#include "report/model/svod_sum.h"

namespace form {
namespace {

// One payer band 34 high. With no payer, both amounts go through `Shown(false, …)` and print as
// blank cells. The INN, KPP and name then come from the default-constructed `none`.
double PayerDividends(Band& band, const kTThirtyDoh* p) {
  const bool shown = p != nullptr;
  const kTThirtyDoh none;
  const kTThirtyDoh& v = p ? *p : none;
  InnKppLine(band, 3, v.INN, v.KPP);
  SplitNameLines(band, 8.5, v.SourseName);
  // The amounts keep a gap of 3 under the second name line for "Рублей" and
  // "Копеек".
  LeftAmount(band, 25.5, Cp("Сумма дивидендов"), k10, Shown(shown, v.IncomeSum));
  RightAmount(band, 25.5, Cp("Сумма налога, удержанная"), k8, Shown(shown, v.HoldSum));
  // A dotted rule closes the band; the return is 1 under it.
  DottedRule(band, 33);
  return 34;
}

// The section-1 totals, whose values appear only when `withValues` is set; otherwise all three
// cells print blank. Item 1.2 uses the notes' font so its long caption fits the narrow right
// caption box.
double TotalsDividends(Band& band, const kTSvodSumPrilJ& j, bool withValues) {
  band.AddText(16, 1, Cp("Итого по пункту 1:"), FormFont(9, true));
  LeftAmount(band, 6, Cp("1.1. Сумма дивидендов"), k10, Shown(withValues, j.Line1_1));
  RightAmount(band, 6,
              Cp("1.2. Сумма налога, подлежащая к       уплате в бюджет (п. 1.1.*0,06)"), k8,
              Shown(withValues, j.Line1_2), kNoteFont);
  LeftAmount(band, 14, Cp("1.3. Сумма налога, удержанная"), k8, Shown(withValues, j.Line1_3));
  band.AddLine(7, 22, 196.5, 0, 2);
  return 23;
}

}  // namespace

std::vector<Page> BuildAppendixI(const FormContext& ctx) {
  const kTThirtyList& list = ctx.log.Dohody.Thirty;
  AppendixLayout layout;
  layout.sheet = kPrilI;
  layout.rowsPerSheet = 4;
  layout.sourceCount = static_cast<int>(list.Items.size());
  layout.title = [](Band& band) {
    return TitleBand(band,
                     {Cp("Расчет налоговой базы и налога на доходы физических лиц, полученных в "
                         "виде дивидендов")},
                     Cp("1. Расчет сумм полученных дивидендов и удержанного налога"));
  };
  // A negative source index marks an empty slot on a sheet and is passed on as a null payer, which
  // draws a blank band.
  layout.row = [&list](Band& band, int source) {
    return PayerDividends(band,
                          source >= 0 ? &list.Items[static_cast<size_t>(source)] : nullptr);
  };
  layout.totals = [&ctx](Band& band, bool withValues) {
    return TotalsDividends(band, ctx.sums.PrilJ, withValues);
  };
  layout.notes = {Cp("При недостатке места используются дополнительные листы. При этом итоговое "
                     "поле заполняется на последнем из них.")};
  return BuildAppendixSheets(ctx, layout);
}

}  // namespace form
