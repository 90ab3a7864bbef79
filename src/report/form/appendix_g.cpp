// Appendix Г: the exempt parts of material aid, gifts, prizes and medicines,
// and the property deductions on sales. One sheet with one band of lines;
// every value is a line of the Appendix Г summary.

#include <string>
#include <vector>

#include "report/form/appendix_frame.h"
#include "report/form/appendix_rows.h"
#include "report/form/blocks.h"
#include "report/model/svod_sum.h"

namespace form {
namespace {

// One group of section 1: a caption box `captionHeight` high across the sheet, then the income
// amount on the left and the exempt amount on the right on one row. The caption height differs per
// group because the captions have different lengths.
struct ExemptGroup {
  const char* caption;
  double captionHeight;
  const char* income;
  Money incomeValue;
  const char* exempt;
  Money exemptValue;
};

// One group of section 2: a bold caption, then income on the left and deduction on the right. An
// empty `deductionNote` means no note box is drawn under the deduction and the group takes less
// height.
struct SaleGroup {
  const char* caption;
  const char* income;
  Money incomeValue;
  const char* deduction;
  const char* deductionNote;  // under the deduction's cells; may be ""
  Money deductionValue;
};

// The exempt part: six cells with kopecks on the right, its caption in the
// small notes' face so that the rule in brackets fits beside the cells. The
// caption takes three lines, so it starts 2 above the income's caption and
// ends clear of the rule under the row.
void ExemptAmount(Band& band, double top, const char* caption, Money value) {
  band.AddBox(118, top - 2.6, 48, 9, Cp(caption), kNoteFont);
  // The short six-cell line starts at cell 27, 1 below `top`. That is the same offset
  // `AmountField` uses, so these cells level with the income's cells on the same row.
  clShortStrokaSum(band, top + 1, 27, AmountCells(k6, value));
}

double ExemptPart(Band& band, double y, const kTSvodSumPrilD& g) {
  const ExemptGroup groups[] = {
      {"1.1. Суммы материальной помощи, оказываемой работодателями своим работникам, а также "
       "бывшим своим работникам, уволившимся в связи с выходом на пенсию по инвалидности или по "
       "возрасту",
       7, "1.1.1. Сумма дохода от всех источников выплаты", g.Line1_1_1,
       "1.1.2. Сумма дохода, не подлежащая налогообложению (равно значению           п. 1.1.1, но "
       "не более 2000 руб.)",
       g.Line1_1_2},
      {"1.2. Стоимость подарков, полученных налогоплательщиками от организаций или индивидуальных "
       "предпринимателей, не подлежащих обложению налогом на наследование или дарение",
       7, "1.2.1. Сумма дохода от всех источников выплаты", g.Line1_2_1,
       "1.2.2. Сумма дохода, не подлежащая налогообложению (равно значению п. 1.2.1, но не более "
       "2000 руб.)",
       g.Line1_2_2},
      {"1.3. Стоимость призов в денежной и натуральной формах, полученных налогоплательщиками на "
       "конкурсах и соревнованиях, проводимых в соответствии с решениями Правительства Российской "
       "Федерации, законодательных (представительных) органов государственной власти или "
       "представительных органов местного самоуправления",
       10.5, "1.3.1. Сумма дохода от всех источников выплаты", g.Line1_3_1,
       "1.3.2. Сумма дохода, не подлежащая налогообложению (равно значению п. 1.3.1, но не более "
       "2000 руб.)",
       g.Line1_3_2},
      {"1.4. Возмещение (оплата) работодателями своим работникам, их супругам, родителям и детям, "
       "бывшим своим работникам (пенсионерам по возрасту), а также инвалидам стоимости "
       "приобретенных ими (для них) медикаментов, назначенных им лечащим врачом",
       7, "1.4.1. Сумма дохода от всех источников выплаты", g.Line1_4_1,
       "1.4.2. Сумма дохода, не подлежащая налогообложению (равно значению п. 1.4.1, но не более "
       "2000 руб.)",
       g.Line1_4_2},
  };
  for (const ExemptGroup& e : groups) {
    band.AddBox(16, y, 187, e.captionHeight, Cp(e.caption), kSmallFont);
    y += e.captionHeight + 2.5;
    LeftAmount(band, y, Cp(e.income), k10, e.incomeValue);
    ExemptAmount(band, y, e.exempt, e.exemptValue);
    y += 7.5;
    // A rule across the sheet after each group, 7.5 below the amounts' row, so it sits under the
    // amount cells.
    band.AddLine(7, y, 196.5, 0, 1);
    y += 1;
  }
  // A wider gap before 1.5 sets the total apart from the last group's rule.
  y += 3;
  band.AddBox(16, y, 100, 8,
              Cp("1.5. Общая сумма дохода, не подлежащая налогообложению "
                 "(п.1.1.2+п.1.2.2+п.1.3.2+п.1.4.2)"),
              kSmallFont);
  // Uses the exempt amounts' cell position (cell 27, short line), so the total stands in the
  // column of 1.1.2 to 1.4.2. The return adds the 8 of the caption box.
  clShortStrokaSum(band, y + 1, 27, AmountCells(k6, g.Line1_5));
  return y + 8;
}

// Lays out the six sale groups from `y`, then the "Итого" line with 2.7, and returns the y under
// it. A group with a note takes 6.5 + 6.5 + 5 = 18; a group without one takes 15.
double SalePart(Band& band, double y, const kTSvodSumPrilD& g) {
  const SaleGroup groups[] = {
      {"2.1. Суммы, полученные от продажи жилья или земельных участков, находящихся в "
       "собственности менее 5 лет",
       "2.1.1. Сумма дохода от всех источников выплаты", g.Line2_1_1, "2.1.2. Сумма вычета",
       "(документально подтвержденные расходы, либо 1000000 руб., но не более значения 2.1.1)",
       g.Line2_1_2},
      {"2.2. Суммы, полученные от продажи жилья и земельных участков, находившихся в собственности "
       "5 лет и более",
       "2.2.1. Сумма дохода от всех источников выплаты", g.Line2_2_1,
       "2.2.2. Сумма вычета (равно значению п. 2.2.1)", "", g.Line2_2_2},
      {"2.3. Суммы, полученные от продажи имущества (кроме ценных бумаг), находившегося в "
       "собственности менее 3-х лет",
       "2.3.1. Сумма дохода от всех источников выплаты", g.Line2_3_1, "2.3.2. Сумма вычета",
       "(документально подтвержденные расходы, либо 125000 руб., но не более значения 2.3.1)",
       g.Line2_3_2},
      {"2.4. Суммы, полученные от продажи имущества (кроме ценных бумаг), находившегося в "
       "собственности 3 года и более",
       "2.4.1. Сумма дохода от всех источников выплаты", g.Line2_4_1,
       "2.4.2. Сумма вычета (равно значению п. 2.4.1)", "", g.Line2_4_2},
      {"2.5. Суммы, полученные от продажи ценных бумаг, находившихся в собственности менее 3-х "
       "лет*",
       "2.5.1. Сумма дохода от всех источников выплаты", g.Line2_5_1,
       "2.5.2. Сумма вычета", "(125 000 руб, но не более значения п. 2.5.1)", g.Line2_5_2},
      {"2.6. Суммы, полученные от продажи ценных бумаг, находившихся в собственности 3 года и "
       "более*",
       "2.6.1. Сумма дохода от всех источников выплаты", g.Line2_6_1,
       "2.6.2. Сумма вычета (равно значению п. 2.6.1)", "", g.Line2_6_2},
  };
  for (const SaleGroup& s : groups) {
    band.AddBox(16, y, 187, 4, Cp(s.caption), FormFont(8, true));
    y += 6.5;
    LeftAmount(band, y, Cp(s.income), k10, s.incomeValue);
    RightAmount(band, y, Cp(s.deduction), k10, s.deductionValue);
    y += 6.5;
    // The test reads the note's first character, so "" draws no box. The note box starts at 118,
    // under the deduction's caption and cells.
    if (*s.deductionNote) band.AddBox(118, y, 85, 6, Cp(s.deductionNote), kNoteFont);
    y += *s.deductionNote ? 5 : 2;
  }
  band.AddText(16, y, Cp("Итого:"), FormFont(9, true));
  TotalAmount(band, y + 4,
              Cp("2.7. Общая сумма вычетов                                 "
                 "(п. 2.1.2+п.2.2.2+п.2.3.2+п.2.4.2+п.2.5.2+п.2.6.2)"),
              k10, g.Line2_7);
  // The total's caption and cells start 4 below "Итого:"; 12 covers the label and the 8-high
  // amount box.
  return y + 12;
}

// The whole single band: section 1 from y = 1, a rule under it, the section-2 heading 1.5 below
// that rule, and section 2 5 below the heading. It returns the band's height, one past the closing
// rule.
double Lines(Band& band, const kTSvodSumPrilD& g) {
  double y = ExemptPart(band, 1, g);
  band.AddLine(7, y + 1, 196.5, 0, 2);
  band.AddText(16, y + 2.5, Cp("2. Расчет имущественных налоговых вычетов при продаже имущества"),
               FormFont(9, true));
  y = SalePart(band, y + 7, g);
  band.AddLine(7, y, 196.5, 0, 2);
  return y + 1;
}

}  // namespace

// One sheet with one band: `rowsPerSheet` and `sourceCount` are both 1. The row lambda ignores its
// index and always draws `Lines`. The two heading lines give `TitleBand`'s grey bar. `g` is a
// reference into `ctx`, which outlives the `BuildAppendixSheets` call that uses the lambda.
std::vector<Page> BuildAppendixG(const FormContext& ctx) {
  const kTSvodSumPrilD& g = ctx.sums.PrilD;
  AppendixLayout layout;
  layout.sheet = kPrilG;
  layout.rowsPerSheet = 1;
  layout.sourceCount = 1;
  layout.title = [](Band& band) {
    return TitleBand(band,
                     {Cp("Расчет сумм доходов, частично не подлежащих налогообложению, и "
                         "имущественных налоговых"),
                      Cp("вычетов при продаже имущества")},
                     Cp("1. Расчет сумм доходов, частично не подлежащих налогообложению"));
  };
  layout.row = [&g](Band& band, int) { return Lines(band, g); };
  layout.notes = {Cp("* При наличии документально подтвержденных расходов, связанных с "
                     "приобретением, хранением и реализацией ценных бумаг данные пункты не "
                     "заполняются. Заполните приложение К.")};
  layout.documentsCaption = Cp("Документы или их копии, подтверждающие расходы, прилагаются на");
  layout.documentsTail = Cp("листах");
  layout.documents = ctx.log.Decl.DocumentsG;
  return BuildAppendixSheets(ctx, layout);
}

}  // namespace form
