/*
 * Builds the declarations that the printed-form tests and the fixture writer use, each through the
 * model's own setters and test_support helpers. Every named case starts from Person, then adds
 * payers, foreign-currency incomes, activities, prizes, dividends and deductions until the sheets
 * it is meant to exercise fill up. Cases is the one list of names and makers: Make looks a case up
 * in it, and the fixture writer saves each case to its folder. MakeRich and MakeLarge scale the
 * same records up for page counts and timing. Russian text is converted to code page 1251 before
 * it is stored.
 */
#include "form_fixtures.h"

#include <stdexcept>

#include "base/cp1251.h"
#include "base/date_time.h"
#include "storage/file_loader.h"

namespace form_fixtures {
namespace {

// Every Russian literal goes through here because the model stores text in code page 1251;
// form_probe converts page text back to UTF-8 before it compares.
std::string Cp(const char* utf8) { return cp1251::FromUtf8(utf8); }
// A single filing date shared by every fixture, so each saved document comes out the same on every
// run.
const double kToday = dates::EncodeDate(2003, 4, 15);

// Fills the whole taxpayer block with one of two fixed people and also sets the inspection and
// filing date. Callers such as Foreigner overwrite fields afterwards, so a change here reaches
// every case.
void Person(mTDeclaration& d, bool male) {
  mTPersonInformation& p = d.PersonInformation;
  p.SurName = Cp(male ? "Петров" : "Сидорова");
  p.Name = Cp(male ? "Иван" : "Анна");
  p.Patronymic = Cp(male ? "Сергеевич" : "Викторовна");
  p.INN = "771234567890";
  p.StrSv = "12345678901";
  p.Sex = male ? "0" : "1";
  p.DocType = 21;
  p.DocTypeName = Cp("Паспорт гражданина РФ");
  p.Serial = Cp("45 01 123456");
  p.RegDate = dates::EncodeDate(2001, 3, 5);
  p.BirthDate = dates::EncodeDate(1970, 11, 23);
  p.PostIndex = "101000";
  p.RegionCode = 77;
  p.RegionName = Cp("Москва");
  p.City = Cp("Москва");
  p.Street = Cp("Тверская");
  p.House = "12";
  p.Building = "2";
  p.Flat = "45";
  p.HomeCode = "095";
  p.HomePhone = "1234567";
  d.InspectionNumber = "7701";
  d.FilingDate = dates::EncodeDate(2003, 4, 15);
}

// The payers are numbered in their list: 7701100001, 7701100002...
std::string PayerInn(const mTDeclaration& d, const char* prefix) {
  // Numbers from the current length of the 13 % list, so it must run before the payer is appended:
  // with no payers yet, 100000 + 0 + 1 gives "7701100001". AddPayer and Payer share the same
  // count, so their numbers never repeat within one declaration.
  return prefix + std::to_string(100000 + d.ThirteenPercentList()->Count() + 1);
}

// Adds one 13 % payer with a single salary item. The income is given in kopecks and the tax
// withheld in whole roubles.
void AddPayer(mTDeclaration& d, const std::string& name, int64_t kopecks, int64_t holdRoubles,
              uint32_t code = 2000) {
  // PayerInn is evaluated as an argument, before test_support::AddPayer grows the list, so this
  // payer gets the next free number.
  mTThirteenPercent& p = test_support::AddPayer(d, PayerInn(d, "7701"), "770101001", name,
                                                Money::FromRoubles(holdRoubles));
  test_support::AddIncome(p, {.income = code,
                              .sum = Money::FromKopecks(kopecks),
                              .name = Cp("Заработная плата")});
}

// Second payer: 30 000.00 with 3 900 withheld, which is exactly 13 %. The first payer has 16 000
// withheld against about 15 600 due on 120 000.50.
mTDeclaration Male() {
  mTDeclaration d(kToday);
  Person(d, true);
  d.FilingWay = 0;
  d.SetSections(mTDeclaration::kSectionRussian);
  // The total of documents is set here and is not derived from the payers.
  d.SetDocumentsTotal(3);
  // Withheld more than due: a refund on line 9.
  AddPayer(d, Cp("ООО \"Ромашка\""), 12000050, 16000);
  AddPayer(d, Cp("ЗАО Лютик"), 3000000, 3900);
  d.StandartDeduct.GrantingStanDeduct = false;
  return d;
}

mTDeclaration Female() {
  mTDeclaration d(kToday);
  Person(d, false);
  // Replaces the region that Person set to Moscow; city and region name are changed to match.
  d.PersonInformation.RegionCode = 9901;
  d.PersonInformation.RegionName = Cp("Байконур");
  d.PersonInformation.City = Cp("Байконур");
  d.FilingWay = 3;
  // The single payer has 100 000.00 of income and 10 000 withheld, below the 13 000 that 13 %
  // would give.
  d.SetSections(mTDeclaration::kSectionRussian);
  // Withheld less than due: an additional payment on line 10.
  AddPayer(d, Cp("ОАО Василек"), 10000000, 10000);
  d.StandartDeduct.GrantingStanDeduct = false;
  return d;
}

mTDeclaration Foreigner() {
  mTDeclaration d(kToday);
  Person(d, true);
  mTPersonInformation& p = d.PersonInformation;
  p.SurName = Cp("Мюллер");
  p.Name = Cp("Ханс");
  p.Patronymic = "";
  p.INN = "";
  p.IsForeigner = true;
  p.InnerDays = "183";
  p.Citizenship = Cp("Федеративная Республика Германия");
  p.DocType = 10;
  // 44 characters: 25 on the first row, 19 on the continuation.
  p.DocTypeName = Cp("Паспорт иностранного гражданина (ФРГ), 2001 г");
  // 63 characters: 27 on the first row, 36 on the second.
  p.ForeignAddress = Cp("Германия, 10115 Берлин, Фридрихштрассе 123, кв. 45, 3 этаж, №7");
  // Zero region and an empty postcode leave the Russian address cells blank, while the foreign
  // address above carries the place.
  p.RegionCode = 0;
  p.PostIndex = "";
  d.FilingWay = 1;
  d.SetSections(mTDeclaration::kSectionRussian);
  // 500 000.00 of income with 65 000 withheld, which is 13 %.
  AddPayer(d, Cp("Представительство Siemens AG"), 50000000, 65000);
  d.StandartDeduct.GrantingStanDeduct = false;
  return d;
}

mTDeclaration SixPayers() {
  mTDeclaration d(kToday);
  Person(d, false);
  d.FilingWay = 2;
  d.SetSections(mTDeclaration::kSectionRussian);
  // 50 characters: split after character 36.
  AddPayer(d, Cp("Государственное унитарное предприятие Мосгортранс"), 2400000, 3120);
  // Exactly 36 characters: stays on the first line.
  AddPayer(d, Cp("Открытое акционерное общество Звезда"), 1000000, 1300);
  // Short names fill one line only, in contrast with the two long names above.
  AddPayer(d, Cp("ООО Первый"), 100000, 130);
  AddPayer(d, Cp("ООО Второй"), 200000, 260);
  // No tax withheld: eight empty cells.
  AddPayer(d, Cp("ООО Третий"), 300000, 0);
  // An uneven sum, 123 456.78 roubles, so the kopeck cells hold digits that are not zero.
  AddPayer(d, Cp("ООО Шестой"), 12345678, 1605);
  d.StandartDeduct.GrantingStanDeduct = false;
  return d;
}

mTDeclaration Rich() { return MakeRich(6); }

mTSourseIncome Item(uint32_t code, const char* name, int64_t roubles, uint32_t deduct = 0,
                    int64_t deductRoubles = 0, uint32_t norm = 0) {
  mTSourseIncome in;
  in.IncomeCode = code;
  in.IncomeName = Cp(name);
  in.IncomeSum = Money::FromRoubles(roubles);
  in.SubtractCode = deduct;
  in.SubtractSum = Money::FromRoubles(deductRoubles);
  in.SubtractPercent = norm;
  return in;
}

mTThirteenPercent& Payer(mTDeclaration& d, const std::string& name, int64_t holdRoubles) {
  return test_support::AddPayer(d, PayerInn(d, "7705"), "770501001", name,
                                Money::FromRoubles(holdRoubles));
}

// 13 % payers whose items feed Appendices А, Г, Д and К: three author's fees
// and a civil contract (two Д sheets), a gift with its exemption, securities
// in categories 1.1 (three payers) and 1.3 (one): three К sheets.
void PayersForDeductions(mTDeclaration& d) {
  // Income 20 000 with 4 000 deducted at norm 20. Payer adds the payer first, and the chained
  // AddIncome then adds the item to it.
  Payer(d, Cp("Издательство \"Научная книга и журналы Российской академии\""), 2600)
      .AddIncome(Item(2201, "Авторские вознаграждения за создание литературных произведений",
                      20000, 405, 4000, 20));
  // This payer holds two items, a fee and a civil contract, so one payer feeds two kinds of
  // deduction rows.
  mTThirteenPercent& p2 = Payer(d, Cp("ООО Киностудия"), 3900);
  p2.AddIncome(Item(2202, "Авторские вознаграждения за создание художественных произведений",
                    30000, 404, 7000));
  p2.AddIncome(Item(2100, "Договоры гражданско-правового характера", 15000, 403, 1500));
  Payer(d, Cp("ЗАО Звукозапись"), 1300)
      .AddIncome(Item(2203, "Авторские вознаграждения за создание произведений архитектуры",
                      10000, 405, 3000, 30));
  Payer(d, Cp("ОАО Подарок"), 0).AddIncome(Item(2720, "Подарки", 3000, 501));
  // The brokers sell for 100 000, 150 000 and 200 000, each with 120 000 deducted, so the first
  // sale is below its deduction.
  for (int i = 0; i < 3; ++i)
    Payer(d, Cp("Брокер ") + std::to_string(i + 1), 0)
        .AddIncome(Item(1530, "Продажа ценных бумаг", 100000 + 50000 * i, 307, 120000));
  // With indices counted from zero in order of adding, index 6 is the third broker. It takes a
  // second securities item, the one in category 1.3.
  d.ThirteenPercentList()->Get(6).AddIncome(
      Item(1532, "Продажа ценных бумаг, не обращающихся", 40000, 307, 10000));
}

// A salary in dollars with no sums yet.
mTCurrencyIncome& Currency(mTDeclaration& d, uint32_t stav, const std::string& source) {
  return test_support::AddCurrencyIncome(d, {.stav = stav,
                                             .income = 2000,
                                             .source = source,
                                             .date = dates::EncodeDate(2002, 6, 14),
                                             .currencyCode = "840",
                                             .currencyName = Cp("Доллар США"),
                                             .rate = Money::FromKopecks(2891)});
}

// Rates 13, 6, 13, 35, 13, 13 in the list: two Б (13 %) sheets, one each for
// 6 % and 35 %.
void CurrencyIncomes(mTDeclaration& d) {
  // The rate of each row is picked by its index, so changing an entry here moves that row to
  // another appendix sheet.
  const uint32_t rates[] = {13, 6, 13, 35, 13, 13};
  for (int i = 0; i < 6; ++i) {
    // 30 characters: 22 on the first line, 8 on the second.
    mTCurrencyIncome& c = Currency(d, rates[i], i == 0 ? Cp("США, Нью-Йорк, Acme Trading 1")
                                                       : Cp("Япония, Токио, Ниппон Сёдзи Кабусики "
                                                            "Кайся, торговый дом № ") +
                                                             std::to_string(i + 1));
    // Rows after the first switch to yen, with a 100-unit quotation in place of the dollar one
    // that Currency sets.
    if (i > 0) {
      c.CurrencyCode = "392";
      c.CurrencyName = Cp("Иена");
      c.Rate = Money::FromKopecks(345678);
      c.Units = 100;
    }
    // Sums of 1 000, 2 000 … 6 000 make each row distinct. For the 6 % row (i = 1), 6 % of 2 000
    // is 120, below the 300 paid abroad.
    c.SetIncomeCurrencySum(Money::FromRoubles(1000 * (i + 1)));
    // At 6 % the tax paid abroad is above 6 % of the income: the row shows it
    // whole, line 2.3 only the limit.
    c.SetTaxCurrencySum(Money::FromRoubles(rates[i] == 6 ? 300 : 50));
  }
}

// Three activities: two Appendix В sheets. The first has income in March and
// May only and no expenses.
void Businesses(mTDeclaration& d) {
  // Each Add returns the new record's position, and Get then yields a reference for filling it in
  // place.
  auto* l = d.BusinessIncomeList();
  mTBusinessIncome& a = l->Get(l->Add());
  a.ActivityType = Cp("Ремонт обуви");
  a.SetIncomeByMonth(true);
  // Month indices count from zero: 2 and 4 are March and May.
  a.SetMonthIncome(2, Money::FromRoubles(10000));
  a.SetMonthIncome(4, Money::FromRoubles(20000));
  // The month mask repeats the two months set above: (1<<2)|(1<<4) = 4 + 16 = 20. A month given an
  // income without its bit would not be described by the mask.
  a.IncomeMonths = (1u << 2) | (1u << 4);
  a.SetExpensesConfirmed(false);
  a.ResultExpense = Money::FromRoubles(6000);
  mTBusinessIncome& b = l->Get(l->Add());
  b.ActivityType = Cp("Оказание консультационных услуг в области информационных технологий");
  b.SetIncomeByMonth(false);
  b.SetPeriodIncome(Money::FromRoubles(90000));
  b.SetExpensesConfirmed(true);
  b.SetExpensesByMonth(false);
  // The four expense groups add up to 1 000 + 2 000 + 3 000 + 4 000 = 10 000, the ResultExpense
  // set on the next line.
  b.SetPeriodExpenses(mTExpenseGroup{Money::FromRoubles(1000), Money::FromRoubles(2000),
                                     Money::FromRoubles(3000), Money::FromRoubles(4000)});
  // The unconfirmed activities carry a fifth of their income as ResultExpense: 6 000 of 30 000 and
  // 2 400 of 12 000.
  b.ResultExpense = Money::FromRoubles(10000);
  mTBusinessIncome& c = l->Get(l->Add());
  c.ActivityType = Cp("Репетиторство");
  c.SetIncomeByMonth(false);
  c.SetPeriodIncome(Money::FromRoubles(12000));
  c.SetExpensesConfirmed(false);
  c.ResultExpense = Money::FromRoubles(2400);
  // The advance payment is stored once on the declaration and is not kept per activity.
  d.ActualPrepayment = Money::FromRoubles(1500);
}

// Five 35 % payers, the third and fifth with the 2 000 deduction: only the
// third shows it.
void ThirtyFive(mTDeclaration& d) {
  for (int i = 0; i < 5; ++i) {
    // Only i = 2 and i = 4 take code 2740 with a 2 000 deduction; the other three use code 3020
    // with no deduction.
    const bool prize = i == 2 || i == 4;
    // Sums run 5 000 … 25 000 and withheld tax 1 000 … 5 000. The INNs end in 1 … 5, so each payer
    // can be found on the sheet.
    test_support::AddPrize(d, {.inn = "770600000" + std::to_string(i + 1),
                               .name = Cp("Лотерея ") + std::to_string(i + 1),
                               .income = prize ? 2740u : 3020u,
                               .sum = Money::FromRoubles(5000 * (i + 1)),
                               .deduct = prize ? 2740u : 0u,
                               .deductSum = Money::FromRoubles(prize ? 2000 : 0),
                               .hold = Money::FromRoubles(1000 * (i + 1))});
  }
}

// Five dividend payers: a second Appendix И sheet with three empty bands.
void Dividends(mTDeclaration& d) {
  // Payer i has income 10 000·(i+1) with 600·(i+1) of tax, from 10 000 / 600 up to 50 000 / 3 000.
  for (int i = 0; i < 5; ++i)
    test_support::AddDividends(d, "770700000" + std::to_string(i + 1), "770701001",
                               Cp("АО Дивиденд ") + std::to_string(i + 1),
                               Money::FromRoubles(10000 * (i + 1)), Money::FromRoubles(600 * (i + 1)));
}

// Code 104 and one child (101, constant) with seven months up to 20 000:
// lines 2.1 = 6 000 and 2.2 = 2 100. Social deductions and the dwelling too.
void Deductions(mTDeclaration& d) {
  // Turns on the standard deduction that every other fixture leaves off.
  mTStandartDeduct& s = d.StandartDeduct;
  s.GrantingStanDeduct = true;
  s.StanDeductCode = 104;
  s.ChildDeductCode = 101;
  s.SetChildrens(1);
  s.Zayava = true;
  // Month m holds 2 800·m. Month 7 gives 19 600, within 20 000, and month 8 gives 22 400, past it,
  // so exactly seven months qualify.
  for (int m = 1; m <= 12; ++m) s.SetZayavaMonth(m, Money::FromRoubles(2800 * m));
  // Two social deduction sums are plain fields, while the children's education sum goes through
  // AddChildEduSum.
  d.SocialDeduct.GrantingSocDeduct = true;
  d.SocialDeduct.SelfEducationSum = Money::FromRoubles(30000);
  d.SocialDeduct.AddChildEduSum(Money::FromRoubles(12000));
  d.SocialDeduct.MedicalSum = Money::FromRoubles(8000);
  mTConstructionDeduct& c = d.ConstructionDeduct;
  c.GrantingDeduct = true;
  c.ObjectNaim = Cp("Квартира");
  c.PostIndex = "117292";
  // 70 characters: 28, 36 and 6 on three lines.
  c.ObjectAdress = Cp("Москва, ул. Профсоюзная, д. 15, корп. 3, кв. 127, подъезд 2, этаж 9, ю");
  c.BayDate = dates::EncodeDate(2002, 3, 15);
  c.RegRightDate = dates::EncodeDate(2002, 6, 1);
  c.BeginningUsePrivilegeDate = dates::EncodeDate(2002, 1, 1);
  c.ConfirmedChargeSum = Money::FromRoubles(700000);
  c.ConfirmedCreditSum = Money::FromRoubles(25000);
}

// Every appendix, several of them over more than one sheet.
mTDeclaration EveryAppendix() {
  // Each helper below appends to its own list. PayersForDeductions must run first because it
  // relies on the payer order to reach index 6.
  mTDeclaration d(kToday);
  Person(d, true);
  d.SetSections(mTDeclaration::kSectionRussian | mTDeclaration::kSectionCurrency |
                mTDeclaration::kSectionBusiness);
  PayersForDeductions(d);
  CurrencyIncomes(d);
  Businesses(d);
  ThirtyFive(d);
  Dividends(d);
  Deductions(d);
  // Attached document counts are set per appendix by hand and are not derived from the records
  // above.
  d.SetDocumentsV(4);
  d.SetDocumentsG(2);
  d.SetDocumentsD(5);
  d.SetDocumentsE(3);
  d.SetDocumentsZ(7);
  d.SetDocumentsK(12);
  return d;
}

// Only social deductions: Appendix Е without its first part.
mTDeclaration SocialOnly() {
  mTDeclaration d(kToday);
  Person(d, false);
  d.SetSections(mTDeclaration::kSectionRussian);
  // 300 000.00 of income with 39 000 withheld, which is 13 %.
  AddPayer(d, Cp("ООО Работа"), 30000000, 39000);
  d.StandartDeduct.GrantingStanDeduct = false;
  d.SocialDeduct.GrantingSocDeduct = true;
  d.SocialDeduct.CharitySum = Money::FromRoubles(5000);
  d.SocialDeduct.ExpensiveMedicalSum = Money::FromRoubles(120000);
  d.SetDocumentsE(2);
  return d;
}

}  // namespace

// The payer count is the only parameter; every other list holds a fixed small number of records,
// so page counts grow only with payers.
mTDeclaration MakeRich(int payers) {
  mTDeclaration d(kToday);
  Person(d, true);
  d.SetSections(mTDeclaration::kSectionRussian | mTDeclaration::kSectionCurrency |
                mTDeclaration::kSectionBusiness);
  // Payer i earns 10 000 + 100·i roubles with 1 300 withheld each, so no two payer rows look
  // alike.
  for (int i = 0; i < payers; ++i)
    AddPayer(d, Cp("ООО Источник ") + std::to_string(i + 1), 1000000 + 10000 * i, 1300);
  // 1 750 withheld on 5 000, which is 35 %.
  test_support::AddPrize(d, {.inn = "7702000001",
                             .name = Cp("Банк Надежный"),
                             .income = 3020,
                             .sum = Money::FromRoubles(5000),
                             .hold = Money::FromRoubles(1750)});
  test_support::AddDividends(d, "7703000001", "", Cp("ОАО Дивиденд"), Money::FromRoubles(20000),
                             Money::FromRoubles(1200));
  // Four dollar rows with sums 1 000 … 1 003; only the last (i = 3) is at 6 %.
  for (int i = 0; i < 4; ++i)
    test_support::AddCurrencyIncome(d, {.stav = i == 3 ? 6u : 13u,
                                        .income = 2000,
                                        .source = Cp("США, Нью-Йорк, Acme Inc."),
                                        .currencyCode = "840",
                                        .currencyName = Cp("Доллар США"),
                                        .rate = Money::FromKopecks(3150),
                                        .sum = Money::FromRoubles(1000 + i),
                                        .tax = Money::FromRoubles(100)});
  {
    auto* l = d.BusinessIncomeList();
    mTBusinessIncome& b = l->Get(l->Add());
    b.ActivityType = Cp("Ремонт обуви");
    b.SetIncomeByMonth(false);
    b.SetPeriodIncome(Money::FromRoubles(60000));
    b.SetExpensesConfirmed(false);
    b.ResultExpense = Money::FromRoubles(12000);
    d.SupposeIncome = Money::FromRoubles(70000);
  }
  // One child is set but no deduction codes are, unlike Deductions.
  d.StandartDeduct.GrantingStanDeduct = true;
  d.StandartDeduct.SetChildrens(1);
  d.SocialDeduct.GrantingSocDeduct = true;
  d.SocialDeduct.SelfEducationSum = Money::FromRoubles(15000);
  d.ConstructionDeduct.GrantingDeduct = true;
  d.ConstructionDeduct.ObjectNaim = Cp("Квартира");
  d.ConstructionDeduct.ConfirmedChargeSum = Money::FromRoubles(900000);
  return d;
}

// Built once on first call and kept for the run. The names double as folder names under the test
// data, and make_form_fixtures writes the cases in this order.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"male", Male},           {"female", Female}, {"foreigner", Foreigner},
      {"six_payers", SixPayers}, {"rich", Rich},  {"every_appendix", EveryAppendix},
      {"social_only", SocialOnly},
  };
  return cases;
}

// Linear search by name. An unknown name throws invalid_argument carrying that name rather than
// returning an empty declaration.
mTDeclaration Make(const std::string& name) {
  for (const Case& c : Cases())
    if (name == c.name) return c.make();
  throw std::invalid_argument("no fixture " + name);
}

// Every list receives perList records. A payer's items cycle through the four kinds, so
// itemsPerPayer = 6 gives fee, contract, securities, gift, fee, contract.
mTDeclaration MakeLarge(int perList, int itemsPerPayer) {
  mTDeclaration d(kToday);
  Person(d, true);
  d.SetSections(mTDeclaration::kSectionRussian | mTDeclaration::kSectionCurrency |
                mTDeclaration::kSectionBusiness);
  // Author's fees, civil contracts, securities and gifts in turn.
  const mTSourseIncome kinds[] = {
      Item(2201, "Авторские вознаграждения за создание литературных произведений", 2000, 405,
           400, 20),
      Item(2100, "Договоры гражданско-правового характера", 1500, 403, 150),
      Item(1530, "Продажа ценных бумаг", 10000, 307, 12000),
      Item(2720, "Подарки", 300, 501),
  };
  for (int i = 0; i < perList; ++i) {
    mTThirteenPercent& p =
        Payer(d, Cp("Общество с ограниченной ответственностью Источник № ") + std::to_string(i + 1),
              1300);
    // kinds holds ready-made items, and each AddIncome is handed kinds[k % 4] from that array.
    for (int k = 0; k < itemsPerPayer; ++k) p.AddIncome(kinds[k % 4]);
  }
  for (int i = 0; i < perList; ++i) {
    // Rates cycle 13, 6, 35 by i % 3, so the three currency appendices each receive about a third
    // of the rows.
    Currency(d, i % 3 == 0 ? 13 : i % 3 == 1 ? 6 : 35,
             Cp("США, Нью-Йорк, Acme Trading ") + std::to_string(i + 1))
        .SetIncomeCurrencySum(Money::FromRoubles(100 + i));
    auto* b = d.BusinessIncomeList();
    mTBusinessIncome& a = b->Get(b->Add());
    a.ActivityType = Cp("Ремонт обуви ") + std::to_string(i + 1);
    a.SetIncomeByMonth(false);
    a.SetPeriodIncome(Money::FromRoubles(1000));
    a.SetExpensesConfirmed(false);
    a.ResultExpense = Money::FromRoubles(200);
    // Every prize and dividend record reuses one INN; only the name carries the index.
    test_support::AddPrize(d, {.inn = "7706000001",
                               .name = Cp("Лотерея ") + std::to_string(i + 1),
                               .income = 3020,
                               .sum = Money::FromRoubles(500),
                               .hold = Money::FromRoubles(175)});
    test_support::AddDividends(d, "7707000001", "770701001", Cp("АО Дивиденд ") + std::to_string(i + 1),
                               Money::FromRoubles(1000), Money::FromRoubles(60));
  }
  // Added last, so the large declaration also has the standard, social and dwelling deductions
  // from the EveryAppendix case.
  Deductions(d);
  return d;
}

}  // namespace form_fixtures
