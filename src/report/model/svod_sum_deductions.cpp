// The deduction appendices: Г (partly exempt incomes, sales of property),
// Д (professional deductions), Е (standard and social), Ж (dwelling) and К
// (securities with documented expenses).

#include <algorithm>
#include <functional>

#include "report/model/cell_format.h"
#include "report/model/deduction_rows.h"
#include "report/model/income_codes.h"
#include "report/model/svod_sum_steps.h"
#include "report/model/whole_roubles.h"

namespace {

const Money kZero;
Money Roubles(int64_t r) { return Money::FromRoubles(r); }
Money NotBelowZero(Money m) { return std::max(m, kZero); }

// An income item as the deduction appendices see it: a 13 % item or a
// currency income in roubles.
struct ItemView {
  int32_t IncomeCode;
  Money Income;
  int32_t SubtractCode;
  Money SubtractSum;
};

// Every item of both kinds in order: 13 % payers with their items, then the
// currency incomes of every rate.
void ForEachItem(const kTDanLog& log, const std::function<void(const ItemView&)>& visit) {
  // Foreign-currency items of every rate are visited, not only those at 13 %, each with its rouble
  // amount, so Appendix Г mixes them with the 13 % items.
  for (const kThirteenDoh& p : log.Dohody.Thirteen.Items)
    for (const kTSpisVidDoh& it : p.Items)
      visit({it.IncomeCode, it.IncomeSum, it.SubtractCode, it.SubtractSum});
  for (const kTInoValutDoh& v : log.Dohody.InoValut.Items)
    visit({v.IncomeCode, v.IncomeRoubleSum, v.SubtractCode, v.SubtractSum});
}

// The kind of an author's fee: the dictionary names all start with the 28
// characters "Авторские вознаграждения за ", which the form prints itself.
std::string FeeKind(const std::string& incomeName) {
  // A name of 28 characters or fewer gives an empty kind; a longer one keeps at most the 50
  // characters after the prefix.
  return incomeName.size() > 28 ? incomeName.substr(28, 50) : std::string();
}

// Codes and the norm go to the form as decimal strings. Each sum keeps both its Money value, for
// totals, and its ten-cell text from FormatCells.
DohodAvtVozn FeeRow(kTRowOrigin origin, std::string inn, std::string kpp, std::string name,
                    int32_t incomeCode, const std::string& incomeName, Money income,
                    int32_t subtractCode, int32_t norm, Money subtract) {
  DohodAvtVozn r;
  r.Origin = origin;
  r.INN = std::move(inn);
  r.KPP = std::move(kpp);
  r.SourseName = std::move(name);
  r.IncomeCode = std::to_string(incomeCode);
  r.Kind = FeeKind(incomeName);
  r.IncomeSum = income;
  r.IncomeSumCells = FormatCells(true, 10, income);
  r.SubtractCode = std::to_string(subtractCode);
  r.Norm = std::to_string(norm);
  r.SubtractSum = subtract;
  r.SubtractSumCells = FormatCells(true, 10, subtract);
  return r;
}

DohodGragdPravHar ContractRow(kTRowOrigin origin, std::string inn, std::string kpp,
                              std::string name, Money income, Money subtract) {
  DohodGragdPravHar r;
  r.Origin = origin;
  r.INN = std::move(inn);
  r.KPP = std::move(kpp);
  r.SourseName = std::move(name);
  r.IncomeSum = income;
  r.IncomeSumCells = FormatCells(true, 10, income);
  r.SubtractSum = subtract;
  r.SubtractSumCells = FormatCells(true, 10, subtract);
  return r;
}

// Spreads an annual amount over the months: eleven equal whole-rouble shares
// and the remainder in December.
std::array<Money, 12> SpreadOverYear(Money amount) {
  // Example: 100 000.50 gives a share of 8 333 for January to November. December gets 100 000.50 −
  // 91 663 = 8 337.50, so the months add up exactly to the amount.
  std::array<Money, 12> months;
  Money share = TwelfthToRoubles(amount);
  for (int m = 0; m < 11; ++m) months[m] = share;
  months[11] = amount - Money::FromRaw(share.Raw() * 11);
  return months;
}

void MonthlyIncome(const kTDanLog& log, kTSvodSumPrilF& e) {
  const kTStandartVych& st = log.Vychety.Standart;
  const auto& business = log.Dohody.Predprinim.Items;
  if (st.Zayava) {
    e.Line1_1 = st.ZayavaMonths;
    return;
  }
  if (business.empty()) {
    // Only the payers that granted the standard deductions report monthly
    // income for them.
    for (const kThirteenDoh& p : log.Dohody.Thirteen.Items)
      if (p.PrimaryWorkplace)
        for (int m = 0; m < 12; ++m) e.Line1_1[m] += p.Months[m];
    // Turns the monthly amounts into running totals in place, so 10, 20, 30 becomes 10, 30, 60.
    for (int m = 1; m < 12; ++m) e.Line1_1[m] += e.Line1_1[m - 1];
    return;
  }
  std::array<Money, 12> income{}, expense{};
  for (const kTPredprinimDeyatDoh& act : business) {
    // An activity without monthly figures has its annual amount spread evenly. Expenses are taken
    // month by month only when they are both confirmed and kept by month.
    std::array<Money, 12> in = act.IncomeByMonth ? act.MonthIncome : SpreadOverYear(act.Income);
    std::array<Money, 12> out;
    if (act.ExpensesConfirmed && act.ExpensesByMonth) {
      for (int m = 0; m < 12; ++m) out[m] = act.MonthExpenses[m].Total;
    } else {
      out = SpreadOverYear(act.ResultExpense);
    }
    for (int m = 0; m < 12; ++m) {
      income[m] += in[m];
      expense[m] += out[m];
    }
  }
  Money yearIncome, yearExpense;
  for (int m = 0; m < 12; ++m) {
    yearIncome += income[m];
    yearExpense += expense[m];
    e.MonthNetIncome[m] = income[m] - expense[m];
    e.MonthExpenses[m] = expense[m];
  }
  if (yearIncome - yearExpense <= kZero) return;  // line 1.1 stays 0
  Money cumulative;
  // The running net itself may go negative; only the shown value is clamped. For example, −1 000
  // in January and 3 000 in February give 0, then 2 000.
  for (int m = 0; m < 12; ++m) {
    cumulative += income[m] - expense[m];
    e.Line1_1[m] = NotBelowZero(cumulative);
  }
}

}  // namespace

namespace svod_steps {

void PrilD(const kTDanLog& log, kTSvodSumPrilD& g) {
  // Resetting first makes a repeated Compute start from zero instead of adding to the old totals.
  g = {};
  ForEachItem(log, [&g](const ItemView& it) {
    // Each matching item adds its whole income to the total. With the matching deduction code it
    // also adds up to 2 000 to the exempt part. The sum is capped again below, so gifts of 1 500
    // and 1 800 give 3 300, then 2 000.
    auto exempt = [&it](int32_t income, int32_t deduct, Money& total, Money& exemptPart) {
      if (it.IncomeCode != income) return;
      total += it.Income;
      if (it.SubtractCode == deduct) exemptPart += std::min(it.Income, Roubles(2000));
    };
    exempt(income_code::kMaterialAid, deduct_code::kMaterialAid, g.Line1_1_1, g.Line1_1_2);
    exempt(income_code::kGift, deduct_code::kGift, g.Line1_2_1, g.Line1_2_2);
    exempt(income_code::kPrize, deduct_code::kPrize, g.Line1_3_1, g.Line1_3_2);
    exempt(income_code::kMedicines, deduct_code::kMedicines, g.Line1_4_1, g.Line1_4_2);

    // A sale without a deduction code is left out of both the income and the deduction lines. With
    // long ownership the whole income is deducted, so the deduction line mirrors the running
    // income.
    if (it.IncomeCode == income_code::kRealEstateSale && it.SubtractCode != 0) {
      if (it.SubtractCode == deduct_code::kRealEstateLongOwned) {
        g.Line2_2_1 += it.Income;
        g.Line2_2_2 = g.Line2_2_1;
      } else {
        g.Line2_1_1 += it.Income;
        g.Line2_1_2 += it.SubtractSum;
        // One non-documented item is enough to switch the whole line to the fixed cap below.
        if (it.SubtractCode != deduct_code::kRealEstateDocumented) g.RealEstateFixed = 1;
      }
    }
    if (it.IncomeCode == income_code::kPropertySale && it.SubtractCode != 0) {
      if (it.SubtractCode == deduct_code::kPropertyLongOwned) {
        g.Line2_4_1 += it.Income;
        g.Line2_4_2 = g.Line2_4_1;
      } else {
        g.Line2_3_1 += it.Income;
        g.Line2_3_2 += it.SubtractSum;
        if (it.SubtractCode != deduct_code::kPropertyDocumented) g.OtherPropertyFixed = 1;
      }
    }
    if (it.IncomeCode >= income_code::kSecuritiesTraded &&
        it.IncomeCode <= income_code::kSecuritiesNotTraded) {
      if (it.SubtractCode == deduct_code::kPropertyFixed) {
        g.Line2_5_1 += it.Income;
        g.Line2_5_2 += it.SubtractSum;
      } else if (it.SubtractCode == deduct_code::kPropertyLongOwned) {
        g.Line2_6_1 += it.Income;
        g.Line2_6_2 += it.SubtractSum;
      }
    }
  });

  const Money exemptCap = Roubles(2000);
  g.Line1_1_2 = std::min(g.Line1_1_2, exemptCap);
  g.Line1_2_2 = std::min(g.Line1_2_2, exemptCap);
  g.Line1_3_2 = std::min(g.Line1_3_2, exemptCap);
  g.Line1_4_2 = std::min(g.Line1_4_2, exemptCap);
  // Once a fixed deduction is used, the cap is the fixed amount alone. Otherwise the expenses
  // count only up to the income: income of 3 000 000 with 3 200 000 of expenses gives 3 000 000.
  g.Line2_1_2 = std::min(g.Line2_1_2, g.RealEstateFixed ? Roubles(1000000) : g.Line2_1_1);
  g.Line2_3_2 = std::min(g.Line2_3_2, g.OtherPropertyFixed ? Roubles(125000) : g.Line2_3_1);
  g.Line2_5_2 = std::min(std::min(g.Line2_5_2, g.Line2_5_1), Roubles(125000));
  g.Line2_6_2 = std::min(g.Line2_6_2, g.Line2_6_1);

  // The totals are formed after the caps, so they carry the capped parts.
  g.Line1_5 = g.Line1_1_2 + g.Line1_2_2 + g.Line1_3_2 + g.Line1_4_2;
  g.Line2_7 = g.Line2_1_2 + g.Line2_2_2 + g.Line2_3_2 + g.Line2_4_2 + g.Line2_5_2 + g.Line2_6_2;
}

void PrilE(const kTDanLog& log, kTSvodSumPrilE& d) {
  d = {};
  // Nothing is built, and both lists stay empty, unless the model counts at least one sheet at
  // kPrilD.
  if (log.SheetCount[kPrilD] < 1) return;

  // Size the row lists once: a large declaration has tens of thousands of rows.
  const kTProfessionalRows rows = CountProfessionalRows(log.Dohody);
  // The number of sheets is the larger of the contract count and the fee count halved upwards. For
  // example, 3 fees and 1 contract give 2 sheets: 4 fee rows and 2 contract rows, with one filler
  // in each list.
  const size_t n = std::max(2 * rows.contracts, 2 * ((rows.fees + 1) / 2));
  d.AvtVozn.reserve(n);
  d.GragdPravHar.reserve(n / 2);

  const auto& payers = log.Dohody.Thirteen.Items;
  for (int p = 0; p < static_cast<int>(payers.size()); ++p) {
    const kThirteenDoh& payer = payers[p];
    for (int i = 0; i < static_cast<int>(payer.Items.size()); ++i) {
      const kTSpisVidDoh& it = payer.Items[i];
      if (income_code::IsAuthorFeeForRows(it.IncomeCode)) {
        // The origin records the indexes of the payer and the item the row was built from. The
        // item's SubtractPercent becomes the row's norm.
        d.AvtVozn.push_back(FeeRow({p, i}, payer.INN, payer.KPP, payer.SourseName, it.IncomeCode,
                                   it.IncomeName, it.IncomeSum, it.SubtractCode,
                                   it.SubtractPercent, it.SubtractSum));
        d.Line1_1 += it.SubtractSum;
      } else if (it.IncomeCode == income_code::kCivilContract) {
        d.GragdPravHar.push_back(
            ContractRow({p, i}, payer.INN, payer.KPP, payer.SourseName, it.IncomeSum, it.SubtractSum));
        d.Line2_1 += it.SubtractSum;
      }
    }
  }
  const auto& ino = log.Dohody.InoValut.Items;
  for (int v = 0; v < static_cast<int>(ino.size()); ++v) {
    const kTInoValutDoh& it = ino[v];
    kTRowOrigin origin{v, kTRowOrigin::kForeignItem};
    // Foreign fees are taken only at the 13 % rate, but a foreign civil contract is taken at any
    // rate. Both kinds of row carry an empty INN and KPP.
    if (it.Stav == 13 && income_code::IsAuthorFeeForRows(it.IncomeCode)) {
      d.AvtVozn.push_back(FeeRow(origin, "", "", it.SourseName, it.IncomeCode, it.IncomeName,
                                 it.IncomeRoubleSum, it.SubtractCode, it.SubtractPercent,
                                 it.SubtractSum));
      d.Line1_1 += it.SubtractSum;
    } else if (it.IncomeCode == income_code::kCivilContract) {
      d.GragdPravHar.push_back(
          ContractRow(origin, "", "", it.SourseName, it.IncomeRoubleSum, it.SubtractSum));
      d.Line2_1 += it.SubtractSum;
    }
  }

  // Each sheet shows two fees and one contract; fill the last sheet up.
  d.AvtVozn.resize(n);
  // resize only pads while CountProfessionalRows counts at least the rows pushed above; any
  // surplus row would be cut off. Padded rows keep the origin −1, −1.
  d.GragdPravHar.resize(n / 2);
}

void PrilF(kTDanLog& log, kTSvodSumPrilF& e) {
  e = {};
  const kTStandartVych& st = log.Vychety.Standart;
  if (st.GrantingStanDeduct || log.Vychety.Stroit.GrantingDeduct) MonthlyIncome(log, e);

  const Money limit20000 = Roubles(20000);
  e.Line1_2 = -1;
  for (int m = 0; m < 12 && e.Line1_2 < 0; ++m)
    if (e.Line1_1[m] > limit20000) e.Line1_2 = m;
  if (e.Line1_2 < 0) e.Line1_2 = e.Line1_1[11].IsZero() ? 0 : 12;

  switch (st.StanDeductCode) {
    case 103:
      e.PersonalMonths = e.Line1_2;
      e.Line2_1 = Roubles(400LL * e.Line1_2);
      break;
    case 104:
      e.PersonalMonths = 12;
      e.Line2_1 = Roubles(500LL * 12);
      break;
    case 105:
      e.PersonalMonths = 12;
      e.Line2_1 = Roubles(3000LL * 12);
      break;
    default:
      break;
  }

  if (st.ChildDeductCode != 0) {
    const bool ordinary = st.ChildDeductCode == 101;
    if (st.ConstChildrens) {
      if (ordinary) e.Line2_2 = Roubles(300LL * e.Line1_2 * st.Childrens);
      else e.Line2_3 = Roubles(600LL * e.Line1_2 * st.Childrens);
    } else {
      for (int m = 0; m < e.Line1_2; ++m) {
        if (ordinary) e.Line2_2 += Roubles(300LL * st.ChildrenByMonth[m]);
        else e.Line2_3 += Roubles(600LL * st.ChildrenByMonth[m]);
      }
    }
  }

  // Charity and expensive treatment are taken uncapped here. Each of the other social sums is
  // capped at 25 000.
  kTSocialVych& so = log.Vychety.Social;
  if (so.GrantingSocDeduct) {
    const Money cap = Roubles(25000);
    e.Line3_1 = so.CharitySum;
    e.Line3_2 = std::min(so.SelfEducationSum, cap);
    // The capped amounts are written back into the model's list, so later readers see them;
    // capping a second time changes nothing.
    for (Money& sum : so.ChildEduSums) {
      sum = std::min(sum, cap);  // each child's education counts up to the cap
      e.Line3_3 += sum;
    }
    e.Line3_4 = std::min(so.MedicalSum, cap);
    e.Line3_5 = so.ExpensiveMedicalSum;
  }

  // The standard deductions together can't exceed December's cumulative income: 7 800 of
  // deductions against 6 000 of income gives 6 000.
  e.StandartTotal = std::min(e.Line2_1 + e.Line2_2 + e.Line2_3, e.Line1_1[11]);
  e.Line4 = NotBelowZero(PrilFLine4(e));
}

Money PrilFLine4(const kTSvodSumPrilF& e) {
  return e.StandartTotal + e.Line3_1 + e.Line3_2 + e.Line3_3 + e.Line3_4 + e.Line3_5;
}

// Reads s.PrilA, PrilB13, PrilC, PrilD, PrilE, PrilF and PrilK, so all of these must be computed
// before this step runs.
void PrilH(const kTDanLog& log, const kTSvodSum& s, kTSvodSumPrilH& h) {
  h = {};
  const kTStroitVych& v = log.Vychety.Stroit;
  if (!v.GrantingDeduct) return;
  const Money cap = Roubles(600000);
  h.Line3_5 = NotBelowZero((s.PrilA.Line2_1 + s.PrilB13.Line2_1 + s.PrilC.Line3_1) -
                           (s.PrilC.Line3_2 + s.PrilD.Line1_5 + s.PrilD.Line2_7 +
                            s.PrilE.Line1_1 + s.PrilE.Line2_1 + s.PrilF.Line4 + s.PrilK.Line2_3));
  h.Line3_1 = v.TransferringChargeSum;
  h.Line3_2 = v.TransferringCreditSum;
  h.Line3_3 = v.ConfirmedChargeSum;
  h.Line3_4 = v.ConfirmedCreditSum;
  h.Line3_10 = v.PostYears;
  h.Line3_11 = v.PostYearsIp;
  h.Line3_6 = std::min(std::min(h.Line3_1 + h.Line3_3, cap), h.Line3_5);
  h.Line3_7 = h.Line3_2 + h.Line3_4;
  if (h.Line3_5 < h.Line3_6 + h.Line3_7) h.Line3_7 = h.Line3_5 - h.Line3_6;
  h.Line3_8 = std::min(h.Line3_1 + h.Line3_3, cap) - h.Line3_6;
  h.Line3_9 = std::min(h.Line3_2 + h.Line3_4, cap) - h.Line3_7;
}

void PrilK(const kTDanLog& log, kTSvodSumPrilK& k) {
  k = {};
  const auto documented = IsSecuritiesRowDeduction;
  for (const kThirteenDoh& p : log.Dohody.Thirteen.Items) {
    // A payer's items are merged into one row per category. A category with no documented item
    // gets no row for that payer.
    for (int c = 0; c < 4; ++c) {
      const int32_t code = income_code::kSecuritiesTraded + c;
      bool any = false;
      Money income, expenses;
      for (const kTSpisVidDoh& it : p.Items) {
        if (it.IncomeCode != code || !documented(it.SubtractCode)) continue;
        any = true;
        income += it.IncomeSum;
        expenses += it.SubtractSum;
      }
      if (any) k.Rows[c].push_back({p.INN, p.KPP, p.SourseName, income, expenses, {}, {}});
    }
  }
  // Foreign incomes are not merged: each one makes its own row, placed by its code's offset from
  // kSecuritiesTraded. That offset must fall in 0–3 for every item IsSecurities accepts.
  for (const kTInoValutDoh& v : log.Dohody.InoValut.Items)
    if (income_code::IsSecurities(v.IncomeCode) && documented(v.SubtractCode))
      k.Rows[v.IncomeCode - income_code::kSecuritiesTraded].push_back(
          {"", "", v.SourseName, v.IncomeRoubleSum, v.SubtractSum, {}, {}});

  std::array<Money, 4> profit{}, loss{};
  for (int c = 0; c < 4; ++c) {
    for (CBDoh& r : k.Rows[c]) {
      // A row shows either a profit or a loss, never both.
      if (r.Expenses > r.Income) {
        r.Loss = r.Expenses - r.Income;
        r.Profit = {};
      } else {
        r.Profit = r.Income - r.Expenses;
        r.Loss = {};
      }
      profit[c] += r.Profit;
      loss[c] += r.Loss;
      k.Line2_1 += r.Income;
    }
    k.RowCount[c] = static_cast<int>(k.Rows[c].size());
  }
  k.Loss1_2 = loss[1];
  k.Loss1_3 = loss[2];
  k.Loss1_4 = loss[3];

  // A loss on traded securities is carried to the next category.
  k.Line1_1_4 = profit[0];
  k.Line1_1_5 = loss[0];
  // Category 0 nets its profit against its loss, and any loss left over lowers category 1. For
  // example, a loss of 15 000 against a profit of 10 000 leaves 5 000. Category 1 with a profit of
  // 8 000 and a loss of 1 000 then gives 2 000. The other categories net on their own.
  if (k.Line1_1_5 > k.Line1_1_4) {
    k.Line1_1_5 = k.Line1_1_5 - k.Line1_1_4;
    k.Line1_1_4 = {};
  } else {
    k.Line1_1_4 = k.Line1_1_4 - k.Line1_1_5;
    k.Line1_1_5 = {};
  }
  k.Line1_2_4 = NotBelowZero(profit[1] - k.Line1_1_5 - loss[1]);
  k.Line1_3_4 = NotBelowZero(profit[2] - loss[2]);
  k.Line1_4_3 = NotBelowZero(profit[3] - loss[3]);
  k.Line2_2 = k.Line1_1_4 + k.Line1_2_4 + k.Line1_3_4 + k.Line1_4_3;
  k.Line2_3 = k.Line2_1 - k.Line2_2;
}

}  // namespace svod_steps
