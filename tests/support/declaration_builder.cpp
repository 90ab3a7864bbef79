#include "declaration_builder.h"

#include "base/cp1251.h"
#include "base/date_time.h"
#include "storage/file_loader.h"

namespace test_support {

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

Money M(const char* text) { return *Money::Parse(text, '.'); }

mTDeclaration NewDeclaration(uint8_t sections) {
  mTDeclaration d(kToday);
  d.SetSections(sections);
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

mTThirteenPercent& AddThirteen(mTDeclaration& d, std::initializer_list<Item> items, Money hold,
                               std::string inn) {
  auto* list = d.ThirteenPercentList();
  mTThirteenPercent& p = list->Get(list->Add());
  p.INN = std::move(inn);
  p.KPP = "770101001";
  p.SourseName = W("ООО Источник");
  p.HoldSum = hold;
  for (const Item& it : items) {
    mTSourseIncome e;
    e.IncomeCode = it.income;
    e.IncomeName = it.name;
    e.IncomeSum = it.sum;
    e.SubtractCode = it.deduct;
    e.SubtractSum = it.deductSum;
    e.SubtractPercent = it.percent;
    p.AddIncome(e);
  }
  return p;
}

mTCurrencyIncome& AddCurrency(mTDeclaration& d, uint32_t stav, uint32_t income, Money roubles,
                              Money taxRoubles, uint32_t deduct, Money deductSum) {
  auto* list = d.CurrencyIncomeList();
  mTCurrencyIncome& c = list->Get(list->Add());
  c.Stav = stav;
  c.IncomeCode = income;
  c.SourseName = W("США, Нью-Йорк, Payer Inc");
  c.CurrencyCode = "840";
  c.CurrencyName = W("Доллар США");
  c.Rate = R(1);
  c.Units = 1;
  c.SetIncomeCurrencySum(roubles);
  c.SetTaxCurrencySum(taxRoubles);
  c.SubtractCode = deduct;
  c.SubtractSum = deductSum;
  return c;
}

mTThirtyFivePercent& AddThirtyFive(mTDeclaration& d, Money income, Money deduction, Money hold) {
  auto* list = d.ThirtyFivePercentList();
  mTThirtyFivePercent& p = list->Get(list->Add());
  p.IncomeCode = 2740;
  p.INN = "7702000002";
  p.SourseName = W("ЗАО Реклама");
  p.IncomeSum = income;
  p.SubtractCode = deduction.IsZero() ? 0 : 505;
  p.SubtractSum = deduction;
  p.HoldSum = hold;
  return p;
}

mTThirtyPercent& AddThirty(mTDeclaration& d, Money dividends, Money hold) {
  auto* list = d.ThirtyPercentList();
  mTThirtyPercent& p = list->Get(list->Add());
  p.IncomeCode = 1010;
  p.INN = "7703000003";
  p.SourseName = W("ОАО Дивиденды");
  p.IncomeSum = dividends;
  p.HoldSum = hold;
  return p;
}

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

std::vector<uint8_t> ToBlock(const mTDeclaration& d) {
  mTFileLoader block = mTFileLoader::CreateInMemory(static_cast<uint32_t>(d.EstimateSize()));
  const uint32_t written = d.WriteDocument(block);
  return std::vector<uint8_t>(block.View(), block.View() + written);
}

}  // namespace test_support
