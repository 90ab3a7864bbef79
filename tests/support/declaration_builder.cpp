/*
 * Builds test declarations one piece at a time. NewDeclaration gives an empty declaration, and
 * NameTaxpayer or CompleteTaxpayer fill in the person data. Each Add function appends a record to
 * one of the declaration's lists through Add and then Get, fills the record in place, and returns
 * a reference so the test can go on changing it. ToBlock serialises the finished declaration with
 * the same WriteDocument call the program uses.
 */
#include "declaration_builder.h"

#include "base/cp1251.h"
#include "base/date_time.h"
#include "storage/file_loader.h"

namespace test_support {

// The Cyrillic literals in the tests are UTF-8 in the source, so cp1251::FromUtf8 converts them to
// the encoding the model stores.
std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

// The result of Parse is dereferenced without a check, so the text must parse. With '.' as the
// separator, "1234.56" is 1234 roubles and 56 kopecks.
Money M(const char* text) { return *Money::Parse(text, '.'); }

mTDeclaration NewDeclaration(uint8_t sections) {
  mTDeclaration d(kToday);
  d.SetSections(sections);
  // With the standard deduction turned off, no deduction is granted that the test did not add
  // itself.
  d.StandartDeduct.GrantingStanDeduct = false;
  return d;
}

void NameTaxpayer(mTDeclaration& d) {
  d.InspectionNumber = "7701";
  d.PersonInformation.SurName = W("Петров");
  d.PersonInformation.Name = W("Пётр");
  d.PersonInformation.INN = "123456789047";
  d.PersonInformation.Sex = "0";
}

void CompleteTaxpayer(mTDeclaration& d) {
  mTPersonInformation& p = d.PersonInformation;
  p.SurName = "S";
  p.Name = "N";
  p.Patronymic = "P";
  p.Sex = "0";
  p.DocType = 21;
  p.DocTypeName = W("Паспорт гражданина РФ");
  p.Serial = "45 01 123456";
  p.BirthDate = dates::EncodeDate(1970, 5, 1);
  p.RegDate = dates::EncodeDate(2001, 5, 1);
  p.RegionCode = 77;
  p.Street = "Street";
}

// Add returns the index of a new record, and Get returns that record as it is stored in the list.
// The fields are therefore written straight into the declaration.
mTThirteenPercent& AddPayer(mTDeclaration& d, std::string inn, std::string kpp, std::string name,
                            Money hold) {
  auto* list = d.ThirteenPercentList();
  mTThirteenPercent& p = list->Get(list->Add());
  p.INN = std::move(inn);
  p.KPP = std::move(kpp);
  p.SourseName = std::move(name);
  p.HoldSum = hold;
  return p;
}

// Copies every Item field into a fresh mTSourseIncome and passes it to the payer's own AddIncome.
void AddIncome(mTThirteenPercent& p, const Item& item) {
  mTSourseIncome e;
  e.IncomeCode = item.income;
  e.IncomeName = item.name;
  e.IncomeSum = item.sum;
  e.SubtractCode = item.deduct;
  e.SubtractSum = item.deductSum;
  e.SubtractPercent = item.percent;
  p.AddIncome(e);
}

mTThirteenPercent& AddThirteen(mTDeclaration& d, std::initializer_list<Item> items, Money hold,
                               std::string inn) {
  // Every payer made here shares the KPP and the name, and only the INN differs. A second payer
  // therefore needs its own inn argument.
  mTThirteenPercent& p = AddPayer(d, std::move(inn), "770101001", W("ООО Источник"), hold);
  for (const Item& it : items) AddIncome(p, it);
  return p;
}

// The date is written only when one is given. Otherwise the record keeps the date it was built
// with.
mTCurrencyIncome& AddCurrencyIncome(mTDeclaration& d, const Currency& in) {
  auto* list = d.CurrencyIncomeList();
  mTCurrencyIncome& c = list->Get(list->Add());
  c.Stav = in.stav;
  c.IncomeCode = in.income;
  c.SourseName = in.source;
  if (in.date) c.IncomeDate = *in.date;
  c.CurrencyCode = in.currencyCode;
  c.CurrencyName = in.currencyName;
  // The rate and units first: setting the sums derives the rouble sums.
  c.Rate = in.rate;
  c.Units = in.units;
  c.SetIncomeCurrencySum(in.sum);
  c.SetTaxCurrencySum(in.tax);
  c.SubtractCode = in.deduct;
  c.SubtractSum = in.deductSum;
  return c;
}

// The source, the currency code 840 and its name are fixed here. The rouble amounts are passed as
// the currency sums.
mTCurrencyIncome& AddCurrency(mTDeclaration& d, uint32_t stav, uint32_t income, Money roubles,
                              Money taxRoubles, uint32_t deduct, Money deductSum) {
  return AddCurrencyIncome(d, {.stav = stav,
                               .income = income,
                               .source = W("США, Нью-Йорк, Payer Inc"),
                               .currencyCode = "840",
                               .currencyName = W("Доллар США"),
                               .rate = R(1),
                               .units = 1,
                               .sum = roubles,
                               .tax = taxRoubles,
                               .deduct = deduct,
                               .deductSum = deductSum});
}

mTThirtyFivePercent& AddPrize(mTDeclaration& d, const Prize& prize) {
  auto* list = d.ThirtyFivePercentList();
  mTThirtyFivePercent& p = list->Get(list->Add());
  p.IncomeCode = prize.income;
  p.INN = prize.inn;
  p.KPP = prize.kpp;
  p.SourseName = prize.name;
  p.IncomeSum = prize.sum;
  p.SubtractCode = prize.deduct;
  p.SubtractSum = prize.deductSum;
  p.HoldSum = prize.hold;
  return p;
}

// The deduction code depends on the amount. AddThirtyFive(d, R(4000), R(2000)) gets code 505 with
// 2000, while AddThirtyFive(d, R(4000)) gets code 0 and a zero sum.
mTThirtyFivePercent& AddThirtyFive(mTDeclaration& d, Money income, Money deduction, Money hold) {
  return AddPrize(d, {.inn = "7702000002",
                      .name = W("ЗАО Реклама"),
                      .sum = income,
                      .deduct = deduction.IsZero() ? 0u : 505u,
                      .deductSum = deduction,
                      .hold = hold});
}

mTThirtyPercent& AddDividends(mTDeclaration& d, std::string inn, std::string kpp, std::string name,
                              Money dividends, Money hold) {
  auto* list = d.ThirtyPercentList();
  mTThirtyPercent& p = list->Get(list->Add());
  p.IncomeCode = 1010;
  p.INN = std::move(inn);
  p.KPP = std::move(kpp);
  p.SourseName = std::move(name);
  p.IncomeSum = dividends;
  p.HoldSum = hold;
  return p;
}

mTThirtyPercent& AddThirty(mTDeclaration& d, Money dividends, Money hold) {
  // These dividends have an empty KPP.
  return AddDividends(d, "7703000003", "", W("ОАО Дивиденды"), dividends, hold);
}

// The income is set as one figure for the whole period rather than month by month. Because the
// expenses are marked unconfirmed, ResultExpense is stored as given.
mTBusinessIncome& AddBusiness(mTDeclaration& d, Money income, Money resultExpense) {
  auto* list = d.BusinessIncomeList();
  mTBusinessIncome& b = list->Get(list->Add());
  b.ActivityType = W("Торговля");
  b.SetIncomeByMonth(false);
  b.SetPeriodIncome(income);
  b.SetExpensesConfirmed(false);
  b.ResultExpense = resultExpense;
  return b;
}

// The in-memory loader is sized by EstimateSize. Only the byte count that WriteDocument returns is
// copied, so the vector has the written length, not the estimated one.
std::vector<uint8_t> ToBlock(const mTDeclaration& d) {
  mTFileLoader block = mTFileLoader::CreateInMemory(static_cast<uint32_t>(d.EstimateSize()));
  const uint32_t written = d.WriteDocument(block);
  return std::vector<uint8_t>(block.View(), block.View() + written);
}

}  // namespace test_support
