// Appendix Б: incomes received in foreign currency, one appendix per rate
// (13 %, 6 %, 35 %), three incomes a sheet. The three differ only in the rate
// they pick, the rate in the heading and the summary their totals come from.

#include <cstdio>
#include <string>
#include <vector>

#include "report/form/appendix_frame.h"
#include "report/form/appendix_rows.h"
#include "report/form/blocks.h"
#include "report/model/svod_sum.h"

namespace form {

std::string RateCells(Money rate, int32_t units) {
  if (units == 0) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", rate.ToDouble() / units);
  std::string text = buf;
  for (char& c : text)
    if (c == '.') c = ',';
  return text.substr(0, 7);
}

namespace {

// The captions of the taxes paid abroad are long for the room beside their
// cells: in the note size they would run over the next line or the row's rule.
constexpr FontSpec kTaxAbroadFont = FormFont(6);

// The incomes of one rate in the list's order.
std::vector<const kTInoValutDoh*> IncomesOfRate(const FormContext& ctx, int32_t stav) {
  std::vector<const kTInoValutDoh*> out;
  for (const kTInoValutDoh& v : ctx.log.Dohody.InoValut.Items)
    if (v.Stav == stav) out.push_back(&v);
  return out;
}

constexpr int kRateCell = 29;

std::string RateText(int32_t stav) { return stav < 10 ? " " + std::to_string(stav) : std::to_string(stav); }

double Title(Band& band, int32_t stav) {
  const double height = TitleBand(
      band, {Cp("Доходы, полученные в иностранной валюте, которые облагаются налогом по ставке")},
      Cp("1. Расчет доходов и налога"));
  // The rate in two cells on the bar after the heading, then the sign.
  CellRow(band, 2.5, kRateCell, RateText(stav), 2);
  clWhiteNadpis(band, CellColumn(kRateCell + 2), 2, "%");
  return height;
}

double Row(Band& band, const kTInoValutDoh* v) {
  const auto source = SplitLines(v ? Trimmed(v->SourseName) : "", {22, 36, 36});
  band.AddBox(16, 0.5, 60, 8, Cp("Страна, город и наименование источника выплаты дохода"),
              kSmallFont);
  CellRow(band, 3, 10, source[0], 22);
  CellRow(band, 9, -3, source[1], 36);
  CellRow(band, 15, -3, source[2], 36);

  const bool shown = v != nullptr;
  const kTInoValutDoh none;
  const kTInoValutDoh& i = v ? *v : none;
  clStrokaData(band, 16, 23.5, 62, DateCells(i.IncomeDate), Cp("Дата получения дохода"));
  const int code = clLabelGeneralText(band, 112, 23.5, Cp("Код валюты"));
  clLabelStarAfter(band, code, 22);
  CellRow(band, 23.5, 19, i.CurrencyCode, 3);

  band.AddBox(16, 28.5, 62, 8,
              Cp("Курс иностранной валюты, установленной ЦБ РФ на дату получения дохода"),
              kSmallFont);
  CellRow(band, 30.5, 10, shown ? RateCells(i.Rate, i.Units) : "", 7);
  // From cell 3: the caption ends past the second cell's column.
  clGeneralStroka(band, 16, 37, 3, i.CurrencyName, 30, Cp("Наименование валюты"));

  LeftAmount(band, 43, Cp("Сумма полученного дохода в иностранной валюте"), k10Whole,
             Shown(shown, i.IncomeCurrencySum));
  // The tax in currency has two cells fewer: its caption gets their room.
  AmountField(band, kRightCaption, 43, 37,
              Cp("Сумма налога, уплаченная в иностранном государстве        в иностранной валюте"),
              25, k8, Shown(shown, i.TaxCurrencySum), kTaxAbroadFont);
  LeftAmount(band, 52,
             Cp("Сумма полученного дохода в рублях по курсу ЦБ            на дату получения"), k10,
             Shown(shown, i.IncomeRoubleSum));
  // Its three lines start a little higher so that they end above the rule
  // that closes the row; the cells keep their line.
  band.AddBox(kRightCaption, 51, kRightCaptionWidth, 8,
              Cp("Сумма налога, уплаченная в иност- ранном государстве, в рублях"), kTaxAbroadFont);
  clStrokaSum(band, 53, kRightCell, AmountCells(k10, Shown(shown, i.TaxRoubleSum)), 10);
  DottedRule(band, 59.5);
  return 60;
}
double Totals(Band& band, const kTSvodSumPrilB& b, bool withValues) {
  band.AddText(16, 1, Cp("2. Итого :"), FormFont(9, true));
  TotalAmount(band, 7, Cp("2.1. Сумма полученного дохода"), k10, Shown(withValues, b.Line2_1));
  TotalAmount(band, 15,
              Cp("2.2. Сумма налога, уплаченная в иностранных государствах в рублях по курсу ЦБ "
                 "на дату получения дохода"),
              k10, Shown(withValues, b.Line2_2));
  TotalAmount(band, 23, Cp("2.3. Сумма налога, принимаемая к зачету"), k8, Shown(withValues, b.Line2_3));
  band.AddBox(16, 30, 186, 7,
              Cp("При недостатке места используются дополнительные листы. При этом итоговое поле "
                 "заполняется на последнем из них."),
              kSmallFont);
  band.AddLine(7, 37, 196.5, 0, 2);
  return 38;
}

}  // namespace

std::vector<Page> BuildAppendixB(const FormContext& ctx, kTSheet sheet) {
  const int32_t stav = sheet == kPrilB6 ? 6 : sheet == kPrilB35 ? 35 : 13;
  const auto incomes = IncomesOfRate(ctx, stav);
  const kTSvodSumPrilB& sums = ctx.sums.PrilBByStav(stav);
  AppendixLayout layout;
  layout.sheet = sheet;
  layout.rowsPerSheet = 3;
  layout.sourceCount = static_cast<int>(incomes.size());
  layout.title = [stav](Band& band) { return Title(band, stav); };
  layout.row = [&incomes](Band& band, int source) {
    return Row(band, source >= 0 ? incomes[static_cast<size_t>(source)] : nullptr);
  };
  layout.totals = [&sums](Band& band, bool withValues) { return Totals(band, sums, withValues); };
  layout.notes = {Cp("*-значение выбирается из \"Общероссийского классификатора валют\" "
                     "(ОК(МК(ИСО 4217) 003-97)014-200), утвержденного Постановлением Госстандарта "
                     "РФ от 25.12.00 № 405-ст")};
  return BuildAppendixSheets(ctx, layout);
}

}  // namespace form
