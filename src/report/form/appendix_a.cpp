// Appendix А: incomes taxed at 13 % from payers in Russia, five payers a
// sheet, the totals on the last sheet.

#include <string>

#include "report/form/appendix_frame.h"
#include "report/form/blocks.h"
#include "report/model/cell_format.h"
#include "report/model/svod_sum.h"

namespace form {
namespace {

std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// The payer's name over two lines of 36 cells: a short name stays whole on
// the first line, a long one continues from character 37 on the second.
void NameLines(const std::string& name, std::string& first, std::string& second) {
  if (Trimmed(name).size() < 37) {
    first = name;
    second.clear();
  } else {
    first = name.substr(0, 36);
    second = name.substr(36);
  }
}

double Title(Band& band) {
  clNazvStatDecl(band, 1.5,
                 Cp("Доходы, облагаемые по ставке 13%, полученные от источников выплаты в "
                    "Российской Федерации"));
  band.AddText(16, 8.5,
               Cp("1. Расчет суммы доходов, облагаемых по ставке 13% и удержанного налога"),
               FormFont(9, true));
  return 14;
}

double Row(Band& band, const FormContext& ctx, int source) {
  const kThirteenDoh* payer =
      source >= 0 ? &ctx.log.Dohody.Thirteen.Items[static_cast<size_t>(source)] : nullptr;
  clGeneralStroka(band, 16, 3, 4, payer ? payer->INN : "", 12, Cp("ИНН источника выплаты"));
  band.AddText(CellColumn(16), 2, "/", kCellFont);
  CellRow(band, 3, 17, payer ? payer->KPP : "", 9);

  std::string first, second;
  if (payer) NameLines(payer->SourseName, first, second);
  clLabelGeneralText(band, 16, 8.5, Cp("Наименование источника выплаты"));
  CellRow(band, 13.5, -3, first, 36);
  CellRow(band, 19.5, -3, second, 36);

  clLabelGeneralText(band, 16, 26.5, Cp("Общая сумма дохода"));
  clStrokaSum(band, 27.5, 7, payer ? FormatCells(true, 10, payer->IncomeSum) : "", 10);
  band.AddBox(126, 26, 24, 8, Cp("Сумма удержанного налога"), kSmallFont);
  clStrokaSum(band, 27.5, 24, payer ? FormatCells(false, 8, payer->HoldSum) : "", 8);

  band.AddLine(7, 34, 196.5, 0, 1);
  band.GetPage().items.back().penStyle = PenStyle::Dotted;
  return 35;
}

double Totals(Band& band, const FormContext& ctx, bool withValues) {
  const kTSvodSumPrilA& a = ctx.sums.PrilA;
  band.AddText(16, 2, Cp("2. Итого :"), FormFont(9, true));
  clLabelGeneralText(band, 16, 9, Cp("2.1 Общая сумма      дохода"));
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
  layout.sourceCount = static_cast<int>(ctx.log.Dohody.Thirteen.Items.size());
  layout.title = Title;
  layout.row = [&ctx](Band& band, int source) { return Row(band, ctx, source); };
  layout.totals = [&ctx](Band& band, bool withValues) { return Totals(band, ctx, withValues); };
  layout.notes = {Cp("При недостатке места используются дополнительные листы. При этом "
                     "итоговое поле заполняется на последнем из них.")};
  return BuildAppendixSheets(ctx, layout);
}

}  // namespace form
