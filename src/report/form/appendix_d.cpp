// Appendix Д: professional deductions. Each sheet holds two author's-fee rows
// and one civil-contract row of the Appendix Д summary, which has already
// filled both lists up with empty rows; the two totals and the document
// count go on the last sheet.

#include <string>

#include "report/form/appendix_frame.h"
#include "report/form/appendix_rows.h"
#include "report/form/blocks.h"
#include "report/model/svod_sum.h"

namespace form {
namespace {

template <class Row>
const Row* RowAt(const std::vector<Row>& rows, size_t i) {
  return i < rows.size() ? &rows[i] : nullptr;
}

// An amount the summary keeps as its cells' text.
void CellsAmount(Band& band, double left, double top, double width, const char* caption, int S,
                 const std::string& cells) {
  band.AddBox(left, top, width, 8, Cp(caption), kSmallFont);
  clStrokaSum(band, top + 1, S, cells, 10);
}

double AuthorFee(Band& band, const DohodAvtVozn* row) {
  const DohodAvtVozn none;
  const DohodAvtVozn& r = row ? *row : none;
  InnKppLine(band, 3, r.INN, r.KPP);
  SplitNameLines(band, 8.5, r.SourseName);

  const int kind = clLabelGeneralText(band, 16, 24.5, Cp("Вид авторского вознаграждения, код"));
  clLabelStarAfter(band, kind, 23);
  CellRow(band, 24.5, 7, r.IncomeCode, 4);
  const int code = clLabelGeneralText(band, 100, 24.5, Cp("Код расхода"));
  band.AddText(0.1, 23, "**", kStarFont);
  band.GetPage().items.back().after = code;
  CellRow(band, 24.5, 18, r.SubtractCode, 3);
  clLabelGeneralText(band, 140, 24.5, Cp("Норматив, %"));
  CellRow(band, 24.5, 26, r.Norm == "0" ? "" : r.Norm, 2);

  const auto lines = SplitLines(Trimmed(r.Kind), {14, 36});
  clGeneralStroka(band, 16, 30, 11, lines[0], 14, Cp("Авторское вознаграждение за"));
  CellRow(band, 35.5, -3, lines[1], 36);

  CellsAmount(band, kLeftCaption, 42, kLeftCaptionWidth, "Сумма авторского вознаграждения",
              kLeftCell, r.IncomeSumCells);
  CellsAmount(band, kRightCaption, 42, kRightCaptionWidth, "Сумма расхода", kRightCell,
              r.SubtractSumCells);
  DottedRule(band, 49.5);
  return 50;
}

double CivilContract(Band& band, const DohodGragdPravHar* row) {
  const DohodGragdPravHar none;
  const DohodGragdPravHar& r = row ? *row : none;
  band.AddBox(16, 1, 187, 8,
              Cp("2.Расчет суммы произведенных расходов, связанных с получением доходов по "
                 "договорам гражданско-правового характера"),
              FormFont(9, true));
  InnKppLine(band, 10.5, r.INN, r.KPP);
  SplitNameLines(band, 15.5, r.SourseName);
  // 3 under the second name line: room for "Рублей" and "Копеек" between them;
  // the band grows by as much, so the total below keeps its distance.
  CellsAmount(band, kLeftCaption, 32.5, kLeftCaptionWidth, "Сумма дохода", kLeftCell,
              r.IncomeSumCells);
  CellsAmount(band, kRightCaption, 32.5, kRightCaptionWidth, "Сумма расхода", kRightCell,
              r.SubtractSumCells);
  return 40;
}

double PointTotal(Band& band, const char* title, const char* caption, std::optional<Money> value) {
  band.AddText(16, 1, Cp(title), FormFont(9, true));
  band.AddText(60, 3, Cp(caption), kSmallFont);
  clStrokaSum(band, 3, kRightCell, AmountCells(k10, value), 10);
  band.AddLine(7, 9, 196.5, 0, 1);
  return 10;
}

// Sheet k: fee rows 2k and 2k + 1, the first total, contract row k, the
// second total.
double SheetBody(Band& band, const FormContext& ctx, int k, bool last) {
  const kTSvodSumPrilE& e = ctx.sums.PrilE;
  const size_t i = static_cast<size_t>(k);
  Page& page = band.GetPage();
  double y = band.Top();
  for (size_t r = 2 * i; r < 2 * i + 2; ++r) {
    Band fee(page, y);
    y += AuthorFee(fee, RowAt(e.AvtVozn, r));
  }
  {
    Band total(page, y);
    y += PointTotal(total, "Итого по пункту 1:", "1.1. Сумма расходов", Shown(last, e.Line1_1));
  }
  {
    Band civil(page, y);
    y += CivilContract(civil, RowAt(e.GragdPravHar, i));
  }
  Band total(page, y);
  y += PointTotal(total, "Итого по пункту 2:", "2.1. Сумма расходов", Shown(last, e.Line2_1));
  return y - band.Top();
}

}  // namespace

std::vector<Page> BuildAppendixD(const FormContext& ctx) {
  const int sheets = PartSheetCount(ctx.log, PartOfSheet(kPrilD));
  AppendixLayout layout;
  layout.sheet = kPrilD;
  // One body per sheet: its rows come in two lists, so the sheet picks them.
  layout.rowsPerSheet = 1;
  layout.sourceCount = sheets;
  layout.title = [](Band& band) {
    return TitleBand(
        band,
        {Cp("Расчет профессиональных налоговых вычетов по авторским вознаграждениям и договорам"),
         Cp("гражданско-правового характера")},
        Cp("1. Расчет суммы фактически произведенных и документально подтвержденных расходов, "
           "связанных с получением доходов в виде авторских вознаграждений за создание, исполнение "
           "и иное использование произведений науки, литературы и искусства, а также "
           "вознаграждений авторам открытий, изобретений и промышленных образцов"),
        10);
  };
  layout.row = [&ctx, sheets](Band& band, int k) { return SheetBody(band, ctx, k, k + 1 == sheets); };
  layout.notes = {
      Cp("* - значение выбирается из справочника 2, приведенного в Приложении к формам № 1-НДФЛ "
         "и 2-НДФЛ \"Справочники\""),
      Cp("** - указывается код вида расхода (405 - нормативная величина, в соответствии с п. 3 "
         "ст. 221 НК РФ, либо 404 - при наличии документально подтвержденных расходов)"),
      Cp("При недостатке места используются дополнительные листы. При этом итоговые поля "
         "заполняются на последнем из них.")};
  layout.documentsCaption = Cp("Документы или их копии, подтверждающие расходы, прилагаются на");
  layout.documentsTail = Cp("листах");
  layout.documents = ctx.log.Decl.DocumentsD;
  return BuildAppendixSheets(ctx, layout);
}

}  // namespace form
