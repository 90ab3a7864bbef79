// Appendix З: incomes taxed at 35 %, four payers a sheet, the totals on the
// last sheet.

#include <string>

#include "report/form/appendix_frame.h"
#include "report/form/appendix_rows.h"
#include "report/form/blocks.h"
#include "report/model/svod_sum.h"

namespace form {
namespace {

const char* const kReferenceNote =
    "* - значение выбирается из справочника 2, приведенного в Приложении к формам № 1-НДФЛ и "
    "2-НДФЛ \"Справочники\"";

// The 2 000 rouble deduction is granted once a year, so only the first payer
// with a deduction shows it; every other band leaves its cells empty.
int DeductionPayer(const kTThirtyFiveList& list) {
  for (size_t i = 0; i < list.Items.size(); ++i)
    if (list.Items[i].SubtractSum.Raw() > 0) return static_cast<int>(i);
  return -1;
}

double Payer35(Band& band, const kTThirtyFiveDoh* p, bool withDeduction) {
  const bool shown = p != nullptr;
  const kTThirtyFiveDoh none;
  const kTThirtyFiveDoh& v = p ? *p : none;
  InnKppLine(band, 3, v.INN, v.KPP);
  SplitNameLines(band, 8.5, v.SourseName);
  // The amounts keep a gap of 3 under the second name line for "Рублей" and
  // "Копеек", and the second row stands 9 under the first: the group
  // separators of the income reach below its cells, over the deduction's
  // "Рублей".
  LeftAmount(band, 25.5, Cp("Сумма дохода"), k10, Shown(shown, v.IncomeSum));
  const int code = clLabelGeneralText(band, 130, 26.5, Cp("Код дохода"));
  clLabelStarAfter(band, code, 25);
  CellRow(band, 26.5, 25, shown ? std::to_string(v.IncomeCode) : "", 4);
  LeftAmount(band, 34.5, Cp("Сумма вычета"), k6, Shown(withDeduction, v.SubtractSum));
  const int deduction = clLabelGeneralText(band, 100, 35.5, Cp("Код вычета"));
  band.AddText(0.1, 34, "**", kStarFont);
  band.GetPage().items.back().after = deduction;
  RightAmount(band, 34.5, Cp("Сумма удержанного налога"), k8, Shown(shown, v.HoldSum));
  DottedRule(band, 41.5);
  return 42.5;
}

double Totals35(Band& band, const kTSvodSumPrilZ& z, bool withValues) {
  band.AddText(16, 1, Cp("Итого по пункту 1:"), FormFont(9, true));
  LeftAmount(band, 6, Cp("1.1. Общая сумма дохода"), k10, Shown(withValues, z.Line1_1));
  RightAmount(band, 6, Cp("1.2. Сумма вычета(не более 2000 руб.)"), k6,
              Shown(withValues, z.Line1_2), kNoteFont);
  LeftAmount(band, 14, Cp("1.3. Налогооблагаемая сумма дохода (п.1.1. - п.1.2)"), k10,
             Shown(withValues, NotBelowZero(z.Line1_3)));
  RightAmount(band, 14, Cp("1.4. Cумма налога, подлежащая к уплате в бюджет (п.1.3.*0,35)"), k8,
              Shown(withValues, NotBelowZero(z.Line1_4)), kNoteFont);
  LeftAmount(band, 22, Cp("1.5 Сумма удержанного налога"), k8, Shown(withValues, z.Line1_5));
  band.AddLine(7, 30, 196.5, 0, 2);
  return 31;
}

}  // namespace

std::vector<Page> BuildAppendixZ(const FormContext& ctx) {
  const kTThirtyFiveList& list = ctx.log.Dohody.ThirtyFive;
  const int withDeduction = DeductionPayer(list);
  AppendixLayout layout;
  layout.sheet = kPrilZ;
  layout.rowsPerSheet = 4;
  layout.sourceCount = static_cast<int>(list.Items.size());
  layout.title = [](Band& band) {
    return TitleBand(band, {Cp("Расчет налоговой базы, облагаемой по ставке 35%")},
                     Cp("1. Расчет полученных доходов и удержанных налогов"));
  };
  layout.row = [&list, withDeduction](Band& band, int source) {
    return Payer35(band, source >= 0 ? &list.Items[static_cast<size_t>(source)] : nullptr,
                   source >= 0 && source == withDeduction);
  };
  layout.totals = [&ctx](Band& band, bool withValues) {
    return Totals35(band, ctx.sums.PrilZ, withValues);
  };
  layout.notes = {Cp(kReferenceNote),
                  Cp("** - Вычет в размере 2000 руб. применяется только для доходов виде сумм "
                     "выигрышей и призов в целях рекламы (код дохода - 2740)"),
                  Cp("При недостатке места используются дополнительные листы. При этом итоговые поля "
                     "заполняются на последнем из них.")};
  return BuildAppendixSheets(ctx, layout);
}

}  // namespace form
