// The indicator sections: one per printed sheet the declaration has, each a
// series of key lines closed by "###" markers. Every total comes from the
// summaries; nothing here adds up money of its own.

#include <string>

#include "base/cp1251.h"

#include "report/export/export_format.h"
#include "report/export/export_lines.h"
#include "report/model/dan_log.h"
#include "report/model/svod_sum.h"

using namespace export_fmt;

namespace {

const Money kZero;

bool HasSheet(const kTDanLog& log, kTSheet sheet) { return log.SheetCount[sheet] > 0; }

// Sheet 02: a line whose value is 0 carries its key alone, except the tax due
// and the tax withheld, which the inspection always wants to see. Whether a
// value is 0 is asked of the money, not of its text: 0,40 rouble to refund is
// written as 0.
void AddSheet02(kTExportLines& out, const kTSvodSumList02& s) {
  auto line = [&](const char* key, Money value, std::string (*format)(Money), bool always) {
    out.Add(key, value.IsZero() && !always ? std::string() : format(value));
  };
  line("СГДСумм:", s.Line1, Amount, false);
  line("СуммВыч:", s.Line2, Amount, false);
  line("ОблСумм:", s.Line3, Amount, false);
  line("НИОблСумм:", s.Line4, WholeAmount, false);
  line("НИДив:", s.Line5, WholeAmount, false);
  line("НИОблДохДр:", s.Line6, WholeAmount, false);
  line("ИтогНалПодл:", s.Line7, WholeAmount, true);
  line("ИтогНалУпл:", s.Line8, WholeAmount, true);
  line("НалВозвр:", s.Line9, WholeAmount, false);
  line("НалДопл:", s.Line10, WholeAmount, false);
  line("ДохПред:", s.Line11, Amount, false);
  line("НалВыч:", s.Line12, Amount, false);
  out.Marker();
}

// Appendix А. A payer whose items add up to nothing is left out of the lines
// but stays in the totals, which the summaries took over every payer.
void AddPrilA(kTExportLines& out, const kTDanLog& log, const kTSvodSumPrilA& s) {
  bool any = false;
  for (const kThirteenDoh& p : log.Dohody.Thirteen.Items) {
    if (p.IncomeSum.IsZero()) continue;
    out.Add("ДоходВал:", JoinFields({p.INN, p.KPP, Clean(p.SourseName), Amount(p.IncomeSum),
                                      WholeAmount(p.HoldSum)}));
    out.Marker();
    any = true;
  }
  if (!any) return;
  out.Add("ИтогВал:", JoinFields({Amount(s.Line2_1), WholeAmount(s.Line2_2)}));
  out.Marker();
}

// Appendix Б: one block per rate that has an income, 13, 6, 35 in this order.
void AddPrilB(kTExportLines& out, const kTDanLog& log, const kTSvodSum& sum) {
  struct RateKeys {
    int32_t stav;
    const char* head;
    const char* total;
  };
  static const RateKeys kRates[] = {{13, "Ставка13:13", "ИнИтог13:"},
                                    {6, "Ставка6:6", "ИнИтог6:"},
                                    {35, "Ставка35:35", "ИнИтог35:"}};
  const auto& items = log.Dohody.InoValut.Items;
  for (const RateKeys& r : kRates) {
    bool present = false;
    for (const kTInoValutDoh& d : items) present = present || d.Stav == r.stav;
    if (!present) continue;
    out.Fixed(r.head);
    out.Marker();
    for (const kTInoValutDoh& d : items) {
      if (d.Stav != r.stav || d.IncomeRoubleSum.IsZero()) continue;
      out.Add("ИнСумм:",
              JoinFields({Clean(d.SourseName), Date(d.IncomeDate), d.CurrencyCode,
                          Rate(d.Rate, d.Units), d.CurrencyName, WholeAmount(d.IncomeCurrencySum),
                          WholeAmount(d.TaxCurrencySum), Amount(d.IncomeRoubleSum),
                          Amount(d.TaxRoubleSum)}));
      out.Marker();
    }
    const kTSvodSumPrilB& s = sum.PrilBByStav(r.stav);
    out.Add(r.total, JoinFields({Amount(s.Line2_1), Amount(s.Line2_2), WholeAmount(s.Line2_3)}));
    out.Marker();
  }
}

// Appendix В. The month line marks every month in which any activity had
// income or expenses; an activity without month masks counts for the year.
void AddPrilV(kTExportLines& out, const kTDanLog& log, const kTSvodSumPrilC& s) {
  const auto& acts = log.Dohody.Predprinim.Items;
  unsigned mask = 0;
  for (const kTPredprinimDeyatDoh& a : acts) mask |= a.IncomeMonths | a.ExpenseMonths;
  std::string months(12, '0');
  for (int m = 0; m < 12; ++m)
    if (mask & (1u << m)) months[m] = '1';
  if ((mask & 0xFFFu) == 0) months.assign(12, '1');
  out.Add("ПериодПД:", months);
  out.Marker();
  for (const kTPredprinimDeyatDoh& a : acts) {
    out.Add("ДоходПД:", JoinFields({Clean(a.ActivityType), Amount(a.Income), Amount(a.MatExpenses),
                                     Amount(a.AmortizationDeduct), Amount(a.WorkPayExpenses),
                                     Amount(a.OtherExpenses), Amount(a.ResultExpense)}));
    out.Marker();
  }
  if (acts.empty()) return;
  out.Add("ИтогПД:", JoinFields({Amount(s.Line3_1), Amount(s.Line3_2), Amount(s.Line3_3)}));
  out.Marker();
}

// Appendix Г: the partly exempt incomes, then the property deductions on
// sales, which go out as a whole group once any of them applies.
void AddPrilG(kTExportLines& out, const kTSvodSumPrilD& s) {
  struct Exempt {
    const char* incomeCode;
    const char* deductCode;
    const Money& income;
    const Money& exempt;
  };
  const Exempt pairs[] = {{"2760", "503", s.Line1_1_1, s.Line1_1_2},
                          {"2720", "501", s.Line1_2_1, s.Line1_2_2},
                          {"2730", "502", s.Line1_3_1, s.Line1_3_2},
                          {"2770", "504", s.Line1_4_1, s.Line1_4_2}};
  bool any = false;
  for (const Exempt& e : pairs) {
    if (e.income <= kZero) continue;
    std::string exempt = e.exempt > kZero ? JoinFields({e.deductCode, Amount(e.exempt)}) : "0,0.00";
    out.Add("ВычПримЧН:", JoinFields({e.incomeCode, Amount(e.income), exempt}));
    out.Marker();
    any = true;
  }
  if (any) {
    out.Add("ВычСуммЧН:", Amount(s.Line1_5));
    out.Marker();
  }
  struct Property {
    const char* key;
    const Money& income;
    const Money& deduction;
  };
  const Property property[] = {{"ВычИмущН:", s.Line2_1_1, s.Line2_1_2},
                               {"ВычИмущНП:", s.Line2_2_1, s.Line2_2_2},
                               {"ВычИмущИ:", s.Line2_3_1, s.Line2_3_2},
                               {"ВычИмущИП:", s.Line2_4_1, s.Line2_4_2},
                               {"ВычИмущЦБ:", s.Line2_5_1, s.Line2_5_2},
                               {"ВычИмущЦББ:", s.Line2_6_1, s.Line2_6_2}};
  bool anyProperty = false;
  for (const Property& p : property)
    anyProperty = anyProperty || (p.income > kZero && p.deduction > kZero);
  if (!anyProperty) return;
  for (const Property& p : property)
    out.Add(p.key, JoinFields({Amount(p.income), Amount(p.deduction)}));
  out.Add("ВычИмущСумм:", Amount(s.Line2_7));
  out.Marker();
}

// Appendix Д: only rows that carry a deduction; the filler rows the printed
// sheets need have none.
void AddPrilD(kTExportLines& out, const kTSvodSumPrilE& s) {
  bool any = false;
  for (const DohodAvtVozn& r : s.AvtVozn) {
    if (r.SubtractSum <= kZero) continue;
    out.Add("ДоходАвт:",
            JoinFields({r.INN, r.KPP, Clean(r.SourseName), r.IncomeCode,
                        cp1251::FromUtf8("Авторское вознаграждение за ") + Clean(r.Kind), Amount(r.IncomeSum),
                        r.SubtractCode, r.Norm, Amount(r.SubtractSum)}));
    out.Marker();
    any = true;
  }
  if (any) {
    out.Add("ИтогРасхАвт:", Amount(s.Line1_1));
    out.Marker();
  }
  any = false;
  for (const DohodGragdPravHar& r : s.GragdPravHar) {
    if (r.SubtractSum <= kZero) continue;
    out.Add("РасхДог:", JoinFields({r.INN, r.KPP, Clean(r.SourseName), Amount(r.IncomeSum),
                                     Amount(r.SubtractSum)}));
    out.Marker();
    any = true;
  }
  if (any) {
    out.Add("ИтогРасхДог:", Amount(s.Line2_1));
    out.Marker();
  }
}

// Appendix Е.
void AddPrilE(kTExportLines& out, const kTDanLog& log, const kTSvodSumPrilF& s) {
  const kTStandartVych& st = log.Vychety.Standart;
  if (st.GrantingStanDeduct && s.Line1_2 > 0) {
    std::string months;
    for (size_t m = 0; m < s.Line1_1.size(); ++m) {
      if (m > 0) months += ',';
      months += Amount(s.Line1_1[m]);
    }
    out.Add("ДоходМесНГ:", months);
    out.Add("КолМесДох20:", Integer(s.Line1_2));
    out.Marker();
    out.Add("ВычетСтанд:", JoinFields({Integer(st.StanDeductCode), Amount(s.Line2_1)}));
    out.Marker();
    out.Add("ВычетСтанд:", JoinFields({Integer(st.ChildDeductCode), Amount(s.Line2_2 + s.Line2_3)}));
    out.Marker();
  }
  if (log.Vychety.Social.GrantingSocDeduct) {
    const Money* lines[] = {&s.Line3_1, &s.Line3_2, &s.Line3_3, &s.Line3_4, &s.Line3_5};
    for (int i = 0; i < 5; ++i) {
      if (*lines[i] <= kZero) continue;
      out.Add("ВычетСоц:", JoinFields({Integer(201 + i), Amount(*lines[i])}));
      out.Marker();
    }
  }
  if (s.Line4 > kZero) {
    out.Add("ВычетСуммС:", Amount(s.Line4));
    out.Marker();
  }
}

// Appendix Ж: the dwelling's five lines form one group.
void AddPrilZh(kTExportLines& out, const kTDanLog& log, const kTSvodSumPrilH& s) {
  const kTStroitVych& v = log.Vychety.Stroit;
  out.Add("Жилье:", Clean(v.ObjectNaim) + ";" + v.PostIndex + ";" + Clean(v.ObjectAdress));
  out.Add("ДатаПр:", Date(v.BayDate));
  out.Add("ДатаРег:", Date(v.RegRightDate));
  out.Add("ГодНачЛьг:", Year(v.BeginningUsePrivilegeDate));
  out.Add("ИтогЛьгСтр:",
          JoinFields({Amount(s.Line3_1), Amount(s.Line3_2), Amount(s.Line3_3), Amount(s.Line3_4),
                      Amount(s.Line3_5), Amount(s.Line3_6), Amount(s.Line3_7), Amount(s.Line3_8),
                      Amount(s.Line3_9), Amount(s.Line3_10), Amount(s.Line3_11)}));
  out.Marker();
}

// Appendix З.
void AddPrilZ(kTExportLines& out, const kTDanLog& log, const kTSvodSumPrilZ& s) {
  for (const kTThirtyFiveDoh& p : log.Dohody.ThirtyFive.Items) {
    out.Add("Доход35:", JoinFields({p.INN, p.KPP, Clean(p.SourseName), Integer(p.IncomeCode),
                                     Amount(p.IncomeSum), Amount(p.SubtractSum),
                                     WholeAmount(p.HoldSum)}));
    out.Marker();
  }
  out.Add("Итог35:", JoinFields({Amount(s.Line1_1), Amount(s.Line1_2), Amount(s.Line1_3),
                                  Amount(s.Line1_4), WholeAmount(s.Line1_5)}));
  out.Marker();
}

// Appendix И.
void AddPrilI(kTExportLines& out, const kTDanLog& log, const kTSvodSumPrilJ& s) {
  for (const kTThirtyDoh& p : log.Dohody.Thirty.Items) {
    out.Add("ДоходДив:", JoinFields({p.INN, p.KPP, Clean(p.SourseName), Amount(p.IncomeSum),
                                      WholeAmount(p.HoldSum)}));
    out.Marker();
  }
  out.Add("ИтогДив:", JoinFields({Amount(s.Line1_1), WholeAmount(s.Line1_2), WholeAmount(s.Line1_3)}));
  out.Marker();
}

// Appendix К: the category's results ride on its last row; the rows before
// it carry zero results in their place. Names go out as they are.
void AddPrilK(kTExportLines& out, const kTSvodSumPrilK& s) {
  struct Category {
    const char* key;
    bool withProfit;  // 1.4 has no profit and loss columns
    std::string before;
    std::string last;
  };
  const Category categories[] = {
      {"ЦенБумОбр:", true, ",0.00,0.00", "," + Amount(s.Line1_1_4) + "," + Amount(s.Line1_1_5)},
      {"ЦенБум:", true, ",0.00,0.00", "," + Amount(s.Line1_1_5) + "," + Amount(s.Line1_2_4)},
      {"ЦенБумНеОбр:", true, ",0.00", "," + Amount(s.Line1_3_4)},
      {"ФинИнСрСд:", false, ",0.00", "," + Amount(s.Line1_4_3)}};
  for (size_t c = 0; c < 4; ++c) {
    const Category& cat = categories[c];
    const std::vector<CBDoh>& rows = s.Rows[c];
    for (size_t i = 0; i < rows.size(); ++i) {
      const CBDoh& r = rows[i];
      std::string value = JoinFields({r.INN, r.KPP, r.SourseName, Amount(r.Income), Amount(r.Expenses)});
      if (cat.withProfit) value += "," + Amount(r.Profit) + "," + Amount(r.Loss);
      value += i + 1 < rows.size() ? cat.before : cat.last;
      out.Add(cat.key, value);
      out.Marker();
    }
  }
  out.Add("ИтогЦБ:", JoinFields({Amount(s.Line2_1), Amount(s.Line2_2), Amount(s.Line2_3)}));
  out.Marker();
}

}  // namespace

void AppendIndicatorSections(kTExportLines& out, const kTDanLog& log, const kTSvodSum& sum) {
  if (HasSheet(log, kSheet02)) AddSheet02(out, sum.List02);
  if (HasSheet(log, kPrilA)) AddPrilA(out, log, sum.PrilA);
  if (!log.Dohody.InoValut.Items.empty()) AddPrilB(out, log, sum);
  if (HasSheet(log, kPrilV)) AddPrilV(out, log, sum.PrilC);
  if (HasSheet(log, kPrilG)) AddPrilG(out, sum.PrilD);
  if (HasSheet(log, kPrilD)) AddPrilD(out, sum.PrilE);
  if (HasSheet(log, kPrilE)) AddPrilE(out, log, sum.PrilF);
  if (HasSheet(log, kPrilZh)) AddPrilZh(out, log, sum.PrilH);
  if (HasSheet(log, kPrilZ)) AddPrilZ(out, log, sum.PrilZ);
  if (HasSheet(log, kPrilI)) AddPrilI(out, log, sum.PrilJ);
  if (HasSheet(log, kPrilK)) AddPrilK(out, sum.PrilK);
}
