/*
 * Turns a built declaration into the summary sums. Compute clears every appendix summary, then
 * runs one step per appendix in a fixed order, with List02 last because Sheet 02 adds up the other
 * appendices' lines. Some steps also write back into the log (payer income totals, monthly expense
 * totals, documented expenses), and List02 caps charity in Appendix Е. A money range error from
 * any step stops the run and leaves its text in failure_.
 */
#include "report/model/svod_sum.h"

#include <algorithm>

#include "report/model/svod_sum_steps.h"
#include "report/model/whole_roubles.h"

namespace {
const Money kZero;
// Clamps negatives to the default Money, used here as zero.
Money NotBelowZero(Money m) { return std::max(m, kZero); }
}  // namespace

namespace svod_steps {

void PrilA(kTDanLog& log, kTSvodSumPrilA& a) {
  a = {};
  for (kThirteenDoh& payer : log.Dohody.Thirteen.Items) {
    // Reset first so that a second Compute over the same log does not add the items twice.
    payer.IncomeSum = {};
    for (const kTSpisVidDoh& item : payer.Items) payer.IncomeSum += item.IncomeSum;
    a.Line2_1 += payer.IncomeSum;
    a.Line2_2 += payer.HoldSum;
  }
}

void PrilB(const kTDanLog& log, int32_t stav, kTSvodSumPrilB& b) {
  b = {};
  b.Stav = stav;
  for (const kTInoValutDoh& v : log.Dohody.InoValut.Items) {
    if (v.Stav != stav) continue;
    b.Line2_1 += v.IncomeRoubleSum;
    b.Line2_2 += v.TaxRoubleSum;
    // Tax paid abroad counts only up to the Russian tax on the same income.
    b.Line2_3 += std::min(v.TaxRoubleSum, RoublesOfPercent(v.IncomeRoubleSum, stav));
  }
}

void PrilC(kTDanLog& log, kTSvodSumPrilC& c) {
  c = {};
  kTPredprinimDeyatList& list = log.Dohody.Predprinim;
  for (kTPredprinimDeyatDoh& act : list.Items) {
    c.Line3_1 += act.Income;
    // Monthly expenses ignore ExpenseMonths: the totals of all twelve months are rebuilt and
    // added.
    if (act.ExpensesConfirmed && act.ExpensesByMonth) {
      for (kTMonthExpense& m : act.MonthExpenses) {
        m.Total = m.MatExpenses + m.AmortizationDeduct + m.WorkPayExpenses + m.OtherExpenses;
        c.Line3_2 += m.Total;
      }
    } else if (act.ExpensesConfirmed) {
      // Documented expenses count as documented, whatever total the entry
      // program settled on.
      act.DocumentedExpenses =
          act.MatExpenses + act.AmortizationDeduct + act.WorkPayExpenses + act.OtherExpenses;
      c.Line3_2 += act.DocumentedExpenses;
    } else {
      c.Line3_2 += act.ResultExpense;
    }
  }
  c.Line3_3 = list.Items.empty() ? Money() : list.ActualPrepayment;
}

void PrilZ(const kTDanLog& log, kTSvodSumPrilZ& z) {
  z = {};
  for (const kTThirtyFiveDoh& p : log.Dohody.ThirtyFive.Items) {
    z.Line1_1 += p.IncomeSum;
    z.Line1_2 += p.SubtractSum;
    z.Line1_5 += p.HoldSum;
  }
  // The cap applies to the deductions of all 35 % payers together: incomes 5 000 and deductions 3
  // 000 give 2 000, a base of 3 000 and a tax of 1 050.
  z.Line1_2 = std::min(z.Line1_2, Money::FromRoubles(2000));
  z.Line1_3 = z.Line1_1 - z.Line1_2;  // not limited below
  z.Line1_4 = RoublesOfPercent(z.Line1_3, 35);
}

void PrilJ(const kTDanLog& log, kTSvodSumPrilJ& j) {
  j = {};
  for (const kTThirtyDoh& p : log.Dohody.Thirty.Items) {
    j.Line1_1 += p.IncomeSum;
    j.Line1_3 += p.HoldSum;
  }
  j.Line1_2 = RoublesOfPercent(j.Line1_1, 6);
}

void List02(const kTDanLog& log, kTSvodSum& s) {
  kTSvodSumList02& l = s.List02;
  l = {};
  l.IncomeB35 = s.PrilB35.Line2_1;
  l.Line1 = s.PrilA.Line2_1 + s.PrilB13.Line2_1 + s.PrilC.Line3_1;

  // Charity counts only up to a quarter of the income; line 4 of Appendix Е
  // is rebuilt from its parts either way.
  Money charityLimit = RoublesOfPercent(l.Line1, 25);
  if (s.PrilF.Line3_1 > charityLimit) s.PrilF.Line3_1 = charityLimit;
  s.PrilF.Line4 = PrilFLine4(s.PrilF);

  l.Line2 = s.PrilC.Line3_2 + s.PrilD.Line1_5 + s.PrilD.Line2_7 + s.PrilE.Line1_1 +
            s.PrilE.Line2_1 + s.PrilF.Line4 + s.PrilH.Line3_6 + s.PrilH.Line3_7 +
            s.PrilK.Line2_3;
  l.Line3 = NotBelowZero(l.Line1 - l.Line2);
  l.Line4 = RoublesOfPercent(l.Line3, 13);
  l.Line5 = NotBelowZero(RoublesOfPercent(s.PrilB6.Line2_1, 6) + s.PrilJ.Line1_2);
  l.Line6 = RoublesOfPercent(s.PrilB35.Line2_1, 35) + s.PrilZ.Line1_4;
  l.Line7 = l.Line4 + l.Line5 + l.Line6;
  l.Line8 = s.PrilA.Line2_2 + s.PrilB13.Line2_3 + s.PrilB6.Line2_3 + s.PrilB35.Line2_3 +
            s.PrilC.Line3_3 + s.PrilZ.Line1_5 + s.PrilJ.Line1_3;
  l.Line9 = NotBelowZero(l.Line8 - l.Line7);
  l.Line10 = NotBelowZero(l.Line7 - l.Line8);
  l.Line11 = log.Dohody.Predprinim.SupposeIncome;
  l.Line12 = log.Dohody.Predprinim.SupVich;
}

}  // namespace svod_steps

bool kTSvodSum::Compute(kTDanLog& log) {
  failure_.clear();
  List02 = {};
  PrilA = {};
  PrilB13 = {};
  PrilB6 = {};
  PrilB35 = {};
  PrilC = {};
  PrilD = {};
  PrilE = {};
  PrilF = {};
  PrilH = {};
  PrilZ = {};
  PrilJ = {};
  PrilK = {};
  // On an error, summaries filled before the throw keep their values, later ones stay cleared, and
  // the log may already be changed.
  try {
    svod_steps::PrilA(log, PrilA);
    svod_steps::PrilB(log, 13, PrilB13);
    svod_steps::PrilB(log, 6, PrilB6);
    svod_steps::PrilB(log, 35, PrilB35);
    svod_steps::PrilC(log, PrilC);
    svod_steps::PrilD(log, PrilD);
    svod_steps::PrilE(log, PrilE);
    svod_steps::PrilZ(log, PrilZ);
    svod_steps::PrilJ(log, PrilJ);
    svod_steps::PrilK(log, PrilK);
    svod_steps::PrilF(log, PrilF);
    // Appendix Ж sees line 4 of Appendix Е before the charity limit.
    svod_steps::PrilH(log, *this, PrilH);
    svod_steps::List02(log, *this);
  } catch (const EMoneyRange& e) {  // a product or a sum outside the range
    failure_ = e.what();
    return false;
  }
  return true;
}

// Rates 6 and 35 pick their own summary; any other rate falls back to 13.
const kTSvodSumPrilB& kTSvodSum::PrilBByStav(int stav) const {
  if (stav == 6) return PrilB6;
  if (stav == 35) return PrilB35;
  return PrilB13;
}
