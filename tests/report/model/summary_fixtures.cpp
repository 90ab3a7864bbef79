// Writes the input documents of the golden summary cases under
// tests/data/summary/<case>/input.dcl. Run it by hand after changing a case:
//   write_summary_fixtures tests/data/summary
// The expected.txt beside each input is worked out by hand, not generated.

#include <cstdio>
#include <filesystem>
#include <string>

#include "fixture.h"

using namespace fixture;

namespace {

// Gives every golden case the same person, address and inspection number, so the cases' summaries
// differ only by surname and by what each case adds.
void Person(mTDeclaration& d, const char* surname) {
  mTPersonInformation& p = d.PersonInformation;
  p.SurName = W(surname);
  p.Name = W("Иван");
  p.Patronymic = W("Иванович");
  p.INN = "770100000001";
  p.Sex = "0";
  p.PostIndex = "101000";
  p.RegionCode = 77;
  p.RegionName = W("Москва");
  p.City = W("Москва");
  p.Street = W("Тверская");
  p.House = "1";
  d.InspectionNumber = "7701";
}

// Employment, a sale of a flat and securities, every deduction granted.
mTDeclaration Employee() {
  // One payer here, the first added, carries the primary-workplace mark and twelve monthly
  // incomes, which the Appendix Е month lines read, as the MonthlyWages cases in svod_sum_test
  // show.
  mTDeclaration d = NewDeclaration(1);
  Person(d, "Иванов");
  mTThirteenPercent& p0 = AddThirteen(
      d,
      {{2000, R(120000)},
       {2760, R(3000), 503, R(2000)},
       {2201, R(10000), 405, R(2000), 20, W("Авторские вознаграждения за создание литературных произведений")}},
      R(15000));
  p0.PrimaryWorkplace = true;
  for (int m = 0; m < 12; ++m) p0.SetMonth(m, R(10000));
  // A second payer, with its own INN, holds property and securities records. The first securities
  // record's deduction of 120000 exceeds its 100000, so its loss passes to the next category, as
  // in SecuritiesLossCarriedToNextCategory.
  AddThirteen(d,
              {{2100, R(30000), 403, R(5000)},
               {1510, R(1500000), 301, R(1000000)},
               {1530, R(100000), 307, R(120000)},
               {1531, R(200000), 308, R(150000)}},
              R(3900), "7705000005");
  // The third amount, 2800, is 35 % of 10000 less 2000.
  AddThirtyFive(d, R(10000), R(2000), R(2800));
  // 3000 is 6 % of 50000, the arithmetic of the Dividends case, so И.1.2 and И.1.3 agree for this
  // record.
  AddThirty(d, R(50000), R(3000));
  mTStandartDeduct& st = d.StandartDeduct;
  st.GrantingStanDeduct = true;
  st.StanDeductCode = 103;
  st.ChildDeductCode = 101;
  st.SetChildrens(1);
  mTSocialDeduct& so = d.SocialDeduct;
  so.GrantingSocDeduct = true;
  // Well above a quarter of the income, so the summary shows the charity cap that
  // CharityLimitedToAQuarterOfIncome checks.
  so.CharitySum = R(500000);
  // Above the 25000 to which SocialCaps reduces self-education; of the child sums below, only
  // 30000 is over the per-child 25000.
  so.SelfEducationSum = R(30000);
  so.AddChildEduSum(R(20000));
  so.AddChildEduSum(R(30000));
  so.MedicalSum = R(10000);
  // Confirmed 700000 is over the 600000 that Ж.3.6 is held to in DwellingAbove600000WithRoom.
  mTConstructionDeduct& c = d.ConstructionDeduct;
  c.GrantingDeduct = true;
  c.ObjectNaim = W("Квартира");
  c.ConfirmedChargeSum = R(700000);
  c.ConfirmedCreditSum = R(50000);
  return d;
}

// Incomes abroad at every rate and three business activities.
mTDeclaration ForeignBusiness() {
  // 6 is 2 + 4, the values the foreign-currency and business line cases pass to NewDeclaration.
  mTDeclaration d = NewDeclaration(6);
  Person(d, "Петров");
  // The first argument of AddCurrency is the rate, which picks the Б13, Б6, Б35 or Б30 group of
  // keys; 375 and 376 carry no foreign tax, and 378 claims 55000 against 40000.
  AddCurrency(d, 13, 2000, R(50000), R(8000));
  AddCurrency(d, 13, 2202, R(20000), R(1000), 404, R(6000)).IncomeName =
      W("Авторские вознаграждения за создание худ.-граф. произведений");
  AddCurrency(d, 13, 1520, R(300000), {}, 303, R(200000));
  AddCurrency(d, 6, 1010, R(10000), R(1500));
  AddCurrency(d, 6, 1010, M("333.33"));
  AddCurrency(d, 35, 3010, R(90));
  AddCurrency(d, 35, 3010, R(1000), R(400));
  AddCurrency(d, 13, 1530, R(40000), {}, 307, R(55000));
  AddCurrency(d, 30, 1010, R(5000));

  // Income is given month by month below: 12 × 10000 = 120000, and the expense groups sum to 2000
  // + 500 + 1000 + 500 = 4000 a month, 48000 for the year, the ResultExpense set after the loop.
  mTBusinessIncome& b0 = AddBusiness(d, {});
  b0.SetIncomeByMonth(true);
  b0.IncomeMonths = mTBusinessIncome::kAllMonths;
  b0.SetExpensesConfirmed(true);
  b0.SetExpensesByMonth(true);
  for (int m = 0; m < 12; ++m) {
    b0.SetMonthIncome(m, R(10000));
    b0.SetMonthExpenses(m, mTExpenseGroup{R(2000), R(500), R(1000), R(500)});
  }
  b0.ResultExpense = R(48000);
  // As BusinessExpensesAsOneRecord shows, В.3.2 takes the period group, 5000 + 0 + 3000 + 2000 =
  // 10000, rather than the 12000 passed here.
  mTBusinessIncome& b1 = AddBusiness(d, R(60000), R(12000));
  b1.SetExpensesConfirmed(true);
  b1.SetExpensesByMonth(false);
  b1.SetPeriodExpenses(mTExpenseGroup{R(5000), R(0), R(3000), R(2000)});
  AddBusiness(d, R(100), R(20));
  d.ActualPrepayment = R(7000);
  // These two become 02.11 and 02.12 of Sheet 02.
  d.SupposeIncome = R(150000);
  d.SupVich = R(30000);

  mTStandartDeduct& st = d.StandartDeduct;
  st.GrantingStanDeduct = true;
  st.StanDeductCode = 104;
  st.ChildDeductCode = 102;
  // SetChildrenInMonth counts months from 0: one child in the first half-year, two in the second.
  for (int m = 0; m < 12; ++m) st.SetChildrenInMonth(m, m < 6 ? 1 : 2);
  return d;
}

// Enough records of every Russian kind to give several sheets each, with the
// recalculation application.
mTDeclaration Paging() {
  mTDeclaration d = NewDeclaration(1);
  Person(d, "Сидоров");
  for (int i = 0; i < 11; ++i) {
    // Eleven payers with INNs ending 10 to 20; cases 9 and 10 keep only their wages.
    mTThirteenPercent& p = AddThirteen(d, {{2000, R(10000 + i)}}, R(1300), "77060000" + std::to_string(10 + i));
    auto add = [&p](uint32_t income, Money sum, uint32_t deduct, Money deductSum, uint32_t percent = 0) {
      mTSourseIncome e;
      e.IncomeCode = income;
      e.IncomeSum = sum;
      e.SubtractCode = deduct;
      e.SubtractSum = deductSum;
      e.SubtractPercent = percent;
      p.AddIncome(e);
    };
    switch (i) {
      case 0: add(2203, R(5000), 404, R(1500)); break;
      case 1: add(2205, R(8000), 405, R(3200), 40); break;
      case 2: add(2299, R(3000), 404, R(500)); break;
      case 3: add(2100, R(20000), 403, R(4000)); break;
      case 4: add(2720, R(5000), 501, R(2000)); break;
      case 5: add(2730, R(1500), 502, R(1500)); break;
      case 6: add(1520, R(90000), 304, R(90000)); break;
      case 7: add(1533, R(10000), 307, R(4000)); break;
      case 8: add(1532, R(50000), 308, R(60000)); break;
      default: break;
    }
  }
  // Nine 35 % records and five 30 % records make several sheets of each kind.
  for (int i = 0; i < 9; ++i) AddThirtyFive(d, R(1000), R(300), R(350));
  for (int i = 0; i < 5; ++i) AddThirty(d, M("1111.11"), R(66));

  mTStandartDeduct& st = d.StandartDeduct;
  st.GrantingStanDeduct = true;
  st.StanDeductCode = 105;
  st.ChildDeductCode = 101;
  st.SetChildrens(3);
  st.Zayava = true;
  // The third and fourth months lie just at and just over 20000, the amount the Е.1.2 cases count
  // months against.
  const char* months[12] = {"15000", "19000", "20000",  "20000.01", "30000", "40000",
                            "50000", "60000", "70000",  "80000",    "90000", "100000"};
  // SetZayavaMonth counts months from 1, unlike SetMonth and SetChildrenInMonth, which count from
  // 0.
  for (int m = 0; m < 12; ++m) st.SetZayavaMonth(m + 1, M(months[m]));
  mTSocialDeduct& so = d.SocialDeduct;
  so.GrantingSocDeduct = true;
  so.CharitySum = R(10000);
  so.MedicalSum = M("25000.5");
  so.ExpensiveMedicalSum = M("1234.56");
  return d;
}

// Author's fees of which only the last claims a deduction, a civil contract
// without one and a foreign sale of securities with a deduction code other
// than 307 and 308: Appendices Д and К print every row their totals use, and
// the pages after them move on.
mTDeclaration UnclaimedFee() {
  // 3 is 1 + 2, as in AppendixDRowsAreFilledUpToWholeSheets, which also mixes Russian and foreign
  // payers.
  mTDeclaration d = NewDeclaration(3);
  Person(d, "Орлов");
  auto add = [](mTThirteenPercent& p, uint32_t income, Money sum, uint32_t deduct, Money deductSum) {
    mTSourseIncome e;
    e.IncomeCode = income;
    e.IncomeSum = sum;
    e.SubtractCode = deduct;
    e.SubtractSum = deductSum;
    p.AddIncome(e);
  };
  // A deduction code of 0 claims no deduction; AppendixDIsEmptyWithoutItsSheet shows such records
  // alone give no Appendix Д sheet, so the studio's 404 record is what brings the sheet.
  mTThirteenPercent& press = AddThirteen(d, {}, R(1950), "7706000101");
  add(press, 2201, R(10000), 0, {});
  add(press, 2202, R(5000), 0, {});
  add(press, 2100, R(4000), 0, {});
  mTThirteenPercent& studio = AddThirteen(d, {}, R(520), "7706000102");
  add(studio, 2203, R(4000), 404, R(1200));
  // Code 306 is neither 307 nor 308, which AppendixK treats apart.
  AddCurrency(d, 13, 1531, R(30000), {}, 306, R(12000));
  for (int i = 0; i < 2; ++i) AddThirty(d, R(1000), R(60));
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  // Status 2 on wrong usage, as fisblank itself uses.
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_summary_fixtures DIR\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  struct {
    const char* name;
    mTDeclaration (*make)();
  } cases[] = {{"employee", Employee}, {"foreign_business", ForeignBusiness}, {"paging", Paging},
                {"unclaimed_fee", UnclaimedFee}};
  // create_directories succeeds when the folder already exists, so rerunning after a change
  // rewrites each input.dcl in place; expected.txt is never touched here.
  for (const auto& c : cases) {
    std::filesystem::create_directories(root / c.name);
    c.make().SaveToFile((root / c.name / "input.dcl").string());
  }
  return 0;
}
