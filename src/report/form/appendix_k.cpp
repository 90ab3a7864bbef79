// Appendix К: sales of securities with documented expenses. Every sheet has
// one band per category (1.1 to 1.4), so sheet k shows row k of each; the
// band with a category's last row also shows the category's totals.

#include <string>
#include <vector>

#include "report/form/appendix_frame.h"
#include "report/form/appendix_rows.h"
#include "report/form/blocks.h"
#include "report/model/svod_sum.h"

namespace form {
namespace {

// Three amounts side by side, each under its caption.
constexpr double kColumnLeft[3] = {16, 76, 136};
// The start cell of each column's amount, matched to `kColumnLeft`. Each caption is 58 wide from
// its left edge.
constexpr int kColumnCell[3] = {-3, 9, 21};
constexpr FontSpec kValueFont = FormFont(6);

// One captioned amount in a column; `std::nullopt` prints its cells blank.
struct Value {
  const char* caption;
  std::optional<Money> value;
};

// Puts the values in the columns left to right, one per column. The vectors built in this file
// hold at most three values.
void ValueRow(Band& band, double top, const std::vector<Value>& values) {
  for (size_t c = 0; c < values.size(); ++c)
    AmountUnderCaption(band, kColumnLeft[c], top, 58, Cp(values[c].caption), kColumnCell[c], k10,
                       values[c].value, kValueFont);
}

struct Category {
  const char* heading;
  std::vector<Value> first, second;
};

// The band's values for row `row` of category c, or all empty without it;
// the category's totals only beside its last row.
Category Values(const kTSvodSumPrilK& k, int c, const CBDoh* row, bool lastRow) {
  // `r` decides whether the row's own amounts show; the values come from the default `none` when
  // there is no row.
  const bool r = row != nullptr;
  const CBDoh none;
  const CBDoh& v = row ? *row : none;
  // The category's summary lines (its taxable income and loss) show only in the band with the
  // category's last row.
  auto total = [lastRow](Money m) { return Shown(lastRow, m); };
  switch (c) {
    case 0:
      return {"1.1 Ценные бумаги, обращающиеся на организованном рынке ценных бумаг",
              {{"1.1.1 Сумма, полученная от реализации ценных бумаг", Shown(r, v.Income)},
               {"1.1.2 Сумма документально подтвержденных расходов по приобретению, хранению и "
                "реализации ценных бумаг, других расходов",
                Shown(r, v.Expenses)},
               {"1.1.3.1 Доход от реализации ценных бумаг", Shown(r, v.Profit)}},
              {{"1.1.3.2 Убыток от реализации ценных бумаг", Shown(r, v.Loss)},
               {"1.1.4 Сумма облагаемого дохода", total(k.Line1_1_4)},
               {"1.1.5 Сумма убытка, учитываемая при расчете п. 1.2.3.3", total(k.Line1_1_5)}}};
    case 1:
      return {"1.2 Ценные бумаги, необращающиеся на организованном рынке ценных бумаг, но на "
              "момент приобретения отвечавшие требованиям, предъявляемым к обращающимся ценным "
              "бумагам",
              {{"1.2.1 Сумма, полученная от реализации ценных бумаг", Shown(r, v.Income)},
               {"1.2.2 Сумма документально подтвержденных расходов по приобретению, хранению и "
                "реализации ценных бумаг, других расходов",
                Shown(r, v.Expenses)},
               {"1.2.3.1 Доход от реализации ценных бумаг", Shown(r, v.Profit)}},
              {{"1.2.3.2 Убыток от реализации ценных бумаг", Shown(r, v.Loss)},
               {"1.2.3.3 Сумма убытка из п. 1.1.5", total(k.Line1_1_5)},
               {"1.2.4 Сумма облагаемого дохода", total(k.Line1_2_4)}}};
    case 2:
      return {"1.3 Ценные бумаги, необращающиеся на организованном рынке ценных бумаг",
              {{"1.3.1 Сумма, полученная от реализации ценных бумаг", Shown(r, v.Income)},
               {"1.3.2 Сумма документально подтвержденных расходов по приобретению, хранению и "
                "реализации ценных бумаг, других расходов",
                Shown(r, v.Expenses)},
               {"1.3.3.1 Доход от реализации ценных бумаг", Shown(r, v.Profit)}},
              {{"1.3.3.2 Убыток от реализации ценных бумаг", Shown(r, v.Loss)},
               {"1.3.4 Сумма облагаемого дохода", total(k.Line1_3_4)}}};
    default:
      return {"1.4 Доходы по операциям с финансовыми инструментами срочных сделок, базисным "
              "активом по которым являются ценные бумаги",
              {{"1.4.1 Сумма дохода по совершенной сделке", Shown(r, v.Income)},
               {"1.4.2 Сумма документально подтвержденных расходов и убытков по совершенной "
                "сделке",
                Shown(r, v.Expenses)},
               {"1.4.3 Сумма облагаемого дохода", total(k.Line1_4_3)}},
              {}};
  }
}

// One category's band on sheet `sheet`: it shows row `sheet` of the category, or blank cells once
// the sheet is past the category's rows. For a category with 3 rows, sheets 0 and 1 show rows
// without totals, sheet 2 shows row 2 with the totals, and a sheet 3 would be blank. The height is
// 51 with a second value row and 36 without.
double CategoryBand(Band& band, const kTSvodSumPrilK& k, int c, size_t sheet) {
  const std::vector<CBDoh>& rows = k.Rows[static_cast<size_t>(c)];
  const CBDoh* row = sheet < rows.size() ? &rows[sheet] : nullptr;
  const Category cat = Values(k, c, row, row && sheet + 1 == rows.size());
  band.AddBox(16, 0.5, 187, 5, Cp(cat.heading), FormFont(7, true));
  InnKppLine(band, 7, row ? row->INN : "", row ? row->KPP : "");
  clLabelGeneralText(band, 16, 11.3, Cp("Наименование источника выплаты"));
  // The cells stand clear below their caption: it takes the line's height.
  CellRow(band, 16, -3, row ? row->SourseName : "", 36);
  ValueRow(band, 20, cat.first);
  // 1 below the cells' row, so that the separators' tails keep off the rule
  // that opens the totals.
  if (cat.second.empty()) return 36;
  ValueRow(band, 35, cat.second);
  // Low enough in the band that the group separators' tails keep off it.
  band.AddLine(7, 50.7, 196.5, 0, 1);
  return 51;
}

// Stacks the four category bands on the band's page, each starting where the one before ended. It
// returns their summed height, 51 + 51 + 51 + 36 = 189.
double Categories(Band& band, const kTSvodSumPrilK& k, int sheet) {
  double y = band.Top();
  for (int c = 0; c < 4; ++c) {
    Band category(band.GetPage(), y);
    y += CategoryBand(category, k, c, static_cast<size_t>(sheet));
  }
  return y - band.Top();
}

// The section-2 totals and the documents line. When `withValues` is unset, the three amounts and
// the sheet count are all blank (`std::nullopt`).
double Totals(Band& band, const FormContext& ctx, bool withValues) {
  const kTSvodSumPrilK& k = ctx.sums.PrilK;
  band.AddLine(7, 0, 196.5, 0, 2);
  band.AddText(16, 1, Cp("2. ИТОГО"), FormFont(9, true));
  ValueRow(band, 5,
           {{"2.1 Сумма полученного дохода (пп. 1.1.1+1.2.1+1.3.1+1.4.1)",
             Shown(withValues, k.Line2_1)},
            {"2.2 Сумма облагаемого дохода (пп. 1.1.4+1.2.4+1.3.4+1.4.3)",
             Shown(withValues, k.Line2_2)},
            {"2.3 Сумма документально подтвержденных расходов, принимаемых к зачету (пп. 2.1 - "
             "2.2)",
             Shown(withValues, k.Line2_3)}});
  DocumentsLine(band, 21.5, 18, Cp("Документы или их копии, подтверждающие расходы прилагаются на"),
                Cp("листах"),
                withValues ? std::optional<int>(ctx.log.Decl.DocumentsK) : std::nullopt);
  band.AddText(16, 26,
               Cp("При недостатке места используются дополнительные листы. При этом итоговые поля "
                  "заполняется на последнем из них."),
               kSmallFont);
  return 30;
}

}  // namespace

// With one row per sheet, the index passed to `row` is used as the sheet number, choosing row
// `sheet` of every category. `sourceCount` comes from `PartSheetCount` for this sheet's part.
std::vector<Page> BuildAppendixK(const FormContext& ctx) {
  AppendixLayout layout;
  layout.sheet = kPrilK;
  // One body of four category bands per sheet.
  layout.rowsPerSheet = 1;
  layout.sourceCount = PartSheetCount(ctx.log, PartOfSheet(kPrilK));
  layout.title = [](Band& band) {
    return TitleBand(band, {Cp("Расчет налоговой базы при продаже ценных бумаг")},
                     Cp("1. Расчет налоговой базы при продаже ценных бумаг при наличии "
                        "документально подтвержденных расходов"));
  };
  layout.row = [&ctx](Band& band, int sheet) { return Categories(band, ctx.sums.PrilK, sheet); };
  layout.totals = [&ctx](Band& band, bool withValues) { return Totals(band, ctx, withValues); };
  return BuildAppendixSheets(ctx, layout);
}

}  // namespace form
