// Writes the input.dcl of every golden export case:
//   fis_export_fixtures DIR        (DIR is tests/data/export)
// Each case is a declaration built with the entry program's model, the way
// the user would have entered it. The expected export files beside each
// input.dcl are kept by hand; this program never writes them.

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "base/date_time.h"
#include "base/money.h"
#include "declaration_builder.h"
#include "model/declaration.h"

namespace {

using test_support::R;
using test_support::W;
Money K(int64_t kopecks) { return Money::FromKopecks(kopecks); }
double D(int y, int m, int d) { return dates::EncodeDate(y, m, d); }

// The builder's declaration of 1 April 2003, a taxpayer in Moscow with a
// passport.
mTDeclaration NewDeclaration(uint8_t sections) {
  mTDeclaration d = test_support::NewDeclaration(sections);
  d.InspectionNumber = "7701";
  mTPersonInformation& p = d.PersonInformation;
  p.SurName = W("Петров");
  p.Name = W("Пётр");
  p.Patronymic = W("Петрович");
  p.Sex = "0";
  p.DocType = 21;
  p.DocTypeName = W("Паспорт гражданина РФ");
  p.Serial = "45 03 123456";
  p.RegDate = D(2001, 2, 1);
  p.BirthDate = D(1970, 7, 12);
  p.PostIndex = "101000";
  p.RegionCode = 77;
  p.RegionName = W("г. Москва");
  p.City = W("Москва");
  p.Street = W("Мира");
  p.House = "1";
  p.Flat = "2";
  return d;
}

mTThirteenPercent& AddPayer(mTDeclaration& d, const char* inn, const char* kpp, const char* name,
                            Money hold) {
  return test_support::AddPayer(d, inn, kpp, W(name), hold);
}

void AddItem(mTThirteenPercent& p, uint32_t code, const char* name, Money sum, uint32_t deduct = 0,
             Money deductSum = {}, uint32_t percent = 0) {
  test_support::AddIncome(p, {code, sum, deduct, deductSum, percent, W(name)});
}

mTCurrencyIncome& AddCurrency(mTDeclaration& d, uint32_t stav, uint32_t code, const char* source,
                              double date, const char* currencyCode, const char* currencyName,
                              Money rate, uint32_t units, Money income, Money tax) {
  return test_support::AddCurrencyIncome(d, {.stav = stav,
                                             .income = code,
                                             .source = W(source),
                                             .date = date,
                                             .currencyCode = currencyCode,
                                             .currencyName = W(currencyName),
                                             .rate = rate,
                                             .units = units,
                                             .sum = income,
                                             .tax = tax});
}

// Every section of the form: all appendices, the insurance certificate, a
// work phone (so no home phone line) and an INN that names the file.
mTDeclaration Full() {
  mTDeclaration d = NewDeclaration(mTDeclaration::kSectionRussian | mTDeclaration::kSectionCurrency |
                                   mTDeclaration::kSectionBusiness);
  mTPersonInformation& p = d.PersonInformation;
  p.INN = "123456789047";
  p.StrSv = "123-456-789 01";
  p.WorkCode = "095";
  p.WorkPhone = "1234567";
  p.HomeCode = "095";
  p.HomePhone = "7654321";

  mTThirteenPercent& a = AddPayer(d, "7701000001", "770101001", "ЗАО \"Альфа\"", R(26000));
  a.PrimaryWorkplace = true;
  for (int m = 0; m < 12; ++m) a.SetMonth(m, R(9000));
  AddItem(a, 2000, "Заработная плата", R(108000));
  AddItem(a, 2760, "Материальная помощь", R(3000), 503, R(3000));
  AddItem(a, 2201, "Авторские вознаграждения за создание литературных произведений", R(50000), 405,
          R(10000), 20);
  AddItem(a, 2100, "Вознаграждения по договорам гражданско-правового характера", R(30000), 403, R(5000));
  AddItem(a, 1510, "Продажа жилого дома, квартиры", R(1500000), 301, R(1200000));
  AddItem(a, 1520, "Продажа иного имущества", R(200000), 304, R(200000));
  AddItem(a, 1530, "Продажа ценных бумаг", R(100000), 307, R(80000));
  AddItem(a, 1531, "Продажа ценных бумаг", R(20000), 308, R(30000));
  AddItem(a, 1532, "Продажа ценных бумаг", R(50000), 307, R(10000));
  AddItem(a, 1533, "Операции с фьючерсами", R(10000), 307, R(4000));
  // A payer whose items add up to nothing: out of the lines, in the totals.
  mTThirteenPercent& b = AddPayer(d, "7702000002", "770201001", "ООО \"Бета\"", K(50));
  AddItem(b, 2000, "Заработная плата", R(0));
  mTThirteenPercent& c = AddPayer(d, "7703000003", "770301001", "ОАО \"Гамма\"", R(0));
  AddItem(c, 1530, "Продажа ценных бумаг", R(50000), 307, R(70000));

  test_support::AddPrize(d, {.inn = "7704000004",
                             .kpp = "770401001",
                             .name = W("Банк \"Дельта\""),
                             .sum = R(10000),
                             .deductSum = R(2000),
                             .hold = R(2800)});

  test_support::AddDividends(d, "7705000005", "770501001", W("ОАО \"Эпсилон\""), R(10000), R(600));
  test_support::AddDividends(d, "7706000006", "770601001", W("ОАО \"Дзета\""), R(20000), R(1200));

  AddCurrency(d, 13, 2000, "США, Нью-Йорк, Bank of America", D(2002, 5, 15), "840", "Доллар США",
              K(3145), 1, R(1000), R(100));
  AddCurrency(d, 13, 2000, "Франция, Париж, Societe Generale", D(2002, 9, 2), "978", "Евро",
              K(3017), 1, R(500), R(50));
  AddCurrency(d, 6, 1010, "Швеция, Стокгольм, Volvo", D(2002, 11, 20), "752", "Шведская крона",
              K(2891), 10, R(10000), R(1000));
  AddCurrency(d, 35, 2730, "Япония, Токио, Sony", D(2002, 12, 3), "392", "Иена",
              Money::FromRaw(254321), 100, R(20000), R(0));

  auto& bizList = *d.BusinessIncomeList();
  mTBusinessIncome& t = bizList.Get(bizList.Add());
  t.ActivityType = W("Торговля, розничная");
  t.IncomeMonths = (1u << 2) | (1u << 3);  // March and April
  t.SetMonthIncome(2, R(20000));
  t.SetMonthIncome(3, R(30000));
  t.SetExpensesByMonth(false);
  t.SetPeriodExpenses(mTExpenseGroup{R(1000), R(2000), R(3000), R(4000)});
  t.ResultExpense = R(10000);
  mTBusinessIncome& s = bizList.Get(bizList.Add());
  s.ActivityType = W("Ремонт обуви");
  s.SetIncomeByMonth(false);
  s.SetPeriodIncome(R(50000));
  s.SetExpensesConfirmed(false);
  s.ResultExpense = R(10000);
  d.ActualPrepayment = R(1000);
  d.SupposeIncome = R(100000);
  d.SupVich = R(20000);

  d.StandartDeduct.GrantingStanDeduct = true;
  d.StandartDeduct.StanDeductCode = 103;
  d.StandartDeduct.ChildDeductCode = 101;
  d.StandartDeduct.SetChildrens(2);
  d.StandartDeduct.Zayava = true;
  for (int m = 0; m < 12; ++m) d.StandartDeduct.SetZayavaMonth(m + 1, R(9000 * (m + 1)));

  d.SocialDeduct.GrantingSocDeduct = true;
  d.SocialDeduct.CharitySum = R(5000);
  d.SocialDeduct.SelfEducationSum = R(30000);
  d.SocialDeduct.AddChildEduSum(R(30000));
  d.SocialDeduct.AddChildEduSum(R(10000));
  d.SocialDeduct.MedicalSum = R(10000);
  d.SocialDeduct.ExpensiveMedicalSum = R(50000);

  mTConstructionDeduct& h = d.ConstructionDeduct;
  h.GrantingDeduct = true;
  h.ObjectNaim = W("Квартира, 2 комнаты");
  h.PostIndex = "101000";
  h.ObjectAdress = W("г. Москва, ул. Мира, д. 1, кв. 2");
  h.RegRightDate = D(2002, 6, 10);
  h.BayDate = D(2002, 6, 1);
  h.BeginningUsePrivilegeDate = D(2002, 1, 1);
  h.ConfirmedChargeSum = R(700000);
  h.ConfirmedCreditSum = R(50000);
  return d;
}

// No INN: the person details follow the phone lines and the file is
// O0000002.001. No work phone, so the home phone is written. The tax withheld
// exceeds the tax by 0,40 rouble, which goes out as a refund of 0.
mTDeclaration NoInn() {
  mTDeclaration d = NewDeclaration(mTDeclaration::kSectionRussian);
  mTPersonInformation& p = d.PersonInformation;
  p.SurName = W("Семёнова");
  p.Name = W("Анна");
  p.Patronymic = W("Юрьевна");
  p.Sex = "1";
  p.HomeCode = "8312";
  p.HomePhone = "123456";
  p.IsForeigner = true;
  p.InnerDays = "200";
  p.Citizenship = W("Украина");
  p.ForeignAddress = W("Украина, Киев, ул. Крещатик");
  p.PostIndex = "603000";
  p.RegionCode = 52;
  p.RegionName = W("Нижегородская обл.");
  p.District = W("Кстовский, р-н");
  p.City = "";
  p.Area = W(" пос. Ждановский ");
  p.Street = W(" Мира, проспект ");
  p.House = " 12 ";
  p.Building = W("корп. а");
  p.Flat = "15";
  mTThirteenPercent& a = AddPayer(d, "5260000001", "526001001", "ООО \"Волга\"", K(1300040));
  AddItem(a, 2000, "Заработная плата", R(100000));
  return d;
}

// Only Sheet 02: a currency income at a rate the form has no appendix for.
// No phones at all, so the work phone line holds the fillers and the home
// phone line follows.
mTDeclaration Sheet02Only() {
  mTDeclaration d = NewDeclaration(mTDeclaration::kSectionCurrency);
  d.PersonInformation.INN = "500100732259";
  AddCurrency(d, 30, 1010, "Кипр, Лимассол", D(2002, 3, 1), "840", "Доллар США", K(3100), 1, R(100),
              R(0));
  return d;
}

// Commas typed inside names, a work phone beside a home phone, and names of
// payers as the sales of securities keep them (not cleaned).
mTDeclaration WorkPhoneCommas() {
  mTDeclaration d = NewDeclaration(mTDeclaration::kSectionRussian);
  mTPersonInformation& p = d.PersonInformation;
  p.INN = "773301234567";
  p.SurName = W("Сидоров,Иванов");
  p.Name = W(" Павел");
  p.Patronymic = W("Петрович,");
  p.WorkCode = "095";
  p.WorkPhone = W("123-45-67 доб.2");
  p.HomeCode = "095";
  p.HomePhone = "7654321";
  mTThirteenPercent& a = AddPayer(d, "7707000007", "770701001", "Брокер, ООО", R(2600));
  AddItem(a, 2000, "Заработная плата", R(20000));
  AddItem(a, 1530, "Продажа ценных бумаг", R(30000), 307, R(25000));
  test_support::AddDividends(d, "7708000008", "770801001", W("Фонд \"Омега\", ЗАО"), R(1000), R(60));
  return d;
}

// A 35 % income whose deduction exceeds it: Appendix З line 1.3 is negative.
mTDeclaration Negative35() {
  mTDeclaration d = NewDeclaration(mTDeclaration::kSectionRussian);
  mTPersonInformation& p = d.PersonInformation;
  p.INN = "771234567890";
  p.WorkCode = "095";
  p.WorkPhone = "1112233";
  test_support::AddPrize(d, {.inn = "7709000009",
                             .kpp = "770901001",
                             .name = W("Лотерея \"Удача\""),
                             .sum = R(1000),
                             .deductSum = R(1500)});
  return d;
}

// Author's fees and a civil contract without deductions before a fee with
// one, and a foreign sale of securities with a documented deduction code
// other than 307 and 308: the professional deductions list every fee and
// contract, and the sales of securities are written for the foreign sale.
mTDeclaration UnclaimedRows() {
  mTDeclaration d = NewDeclaration(mTDeclaration::kSectionRussian | mTDeclaration::kSectionCurrency);
  d.PersonInformation.INN = "771234567890";
  mTThirteenPercent& a = AddPayer(d, "7701000001", "770101001", "Издательство \"Книга\"", R(1950));
  AddItem(a, 2201, "Авторские вознаграждения за создание литературных произведений", R(10000));
  AddItem(a, 2100, "Вознаграждения по договорам гражданско-правового характера", R(4000));
  mTThirteenPercent& b = AddPayer(d, "7702000002", "770201001", "ООО \"Студия\"", R(520));
  AddItem(b, 2203, "Авторские вознаграждения за создание произведений архитектуры", R(4000), 404,
          R(1200));
  mTCurrencyIncome& sale = AddCurrency(d, 13, 1531, "Германия, Франкфурт, Deutsche Bank",
                                       D(2002, 10, 7), "978", "Евро", K(3120), 1, R(1000), R(0));
  sale.SubtractCode = 306;
  sale.SubtractSum = R(12000);
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fis_export_fixtures DIR\n";
    return 2;
  }
  const std::pair<const char*, std::function<mTDeclaration()>> cases[] = {
      {"full", Full},
      {"no_inn", NoInn},
      {"sheet02_only", Sheet02Only},
      {"work_phone_commas", WorkPhoneCommas},
      {"negative_35", Negative35},
      {"unclaimed_rows", UnclaimedRows},
  };
  try {
    for (const auto& [name, make] : cases) {
      std::filesystem::path dir = std::filesystem::path(argv[1]) / name;
      std::filesystem::create_directories(dir);
      make().SaveToFile((dir / "input.dcl").string());
    }
  } catch (const std::exception& e) {
    std::cerr << "fis_export_fixtures: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
