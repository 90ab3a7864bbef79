#include "form_fixtures.h"

#include <stdexcept>

#include "base/cp1251.h"
#include "base/date_time.h"
#include "storage/file_loader.h"

namespace form_fixtures {
namespace {

std::string Cp(const char* utf8) { return cp1251::FromUtf8(utf8); }
const double kToday = dates::EncodeDate(2003, 4, 15);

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

void AddPayer(mTDeclaration& d, const std::string& name, int64_t kopecks, int64_t holdRoubles,
              uint32_t code = 2000) {
  auto* list = d.ThirteenPercentList();
  mTThirteenPercent& p = list->Get(list->Add());
  p.INN = "7701" + std::to_string(100000 + list->Count());
  p.KPP = "770101001";
  p.SourseName = name;
  p.HoldSum = Money::FromRoubles(holdRoubles);
  mTSourseIncome in;
  in.IncomeCode = code;
  in.IncomeName = Cp("Заработная плата");
  in.IncomeSum = Money::FromKopecks(kopecks);
  p.AddIncome(in);
}

mTDeclaration Male() {
  mTDeclaration d(kToday);
  Person(d, true);
  d.FilingWay = 0;
  d.SetSections(mTDeclaration::kSectionRussian);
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
  d.PersonInformation.RegionCode = 9901;
  d.PersonInformation.RegionName = Cp("Байконур");
  d.PersonInformation.City = Cp("Байконур");
  d.FilingWay = 3;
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
  p.RegionCode = 0;
  p.PostIndex = "";
  d.FilingWay = 1;
  d.SetSections(mTDeclaration::kSectionRussian);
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
  AddPayer(d, Cp("ООО Первый"), 100000, 130);
  AddPayer(d, Cp("ООО Второй"), 200000, 260);
  // No tax withheld: eight empty cells.
  AddPayer(d, Cp("ООО Третий"), 300000, 0);
  AddPayer(d, Cp("ООО Шестой"), 12345678, 1605);
  d.StandartDeduct.GrantingStanDeduct = false;
  return d;
}

mTDeclaration Rich() { return MakeRich(6); }

}  // namespace

mTDeclaration MakeRich(int payers) {
  mTDeclaration d(kToday);
  Person(d, true);
  d.SetSections(mTDeclaration::kSectionRussian | mTDeclaration::kSectionCurrency |
                mTDeclaration::kSectionBusiness);
  for (int i = 0; i < payers; ++i)
    AddPayer(d, Cp("ООО Источник ") + std::to_string(i + 1), 1000000 + 10000 * i, 1300);
  {
    auto* l = d.ThirtyFivePercentList();
    mTThirtyFivePercent& p = l->Get(l->Add());
    p.IncomeCode = 3020;
    p.INN = "7702000001";
    p.SourseName = Cp("Банк Надежный");
    p.IncomeSum = Money::FromRoubles(5000);
    p.HoldSum = Money::FromRoubles(1750);
  }
  {
    auto* l = d.ThirtyPercentList();
    mTThirtyPercent& p = l->Get(l->Add());
    p.IncomeCode = 1010;
    p.INN = "7703000001";
    p.SourseName = Cp("ОАО Дивиденд");
    p.IncomeSum = Money::FromRoubles(20000);
    p.HoldSum = Money::FromRoubles(1200);
  }
  for (int i = 0; i < 4; ++i) {
    auto* l = d.CurrencyIncomeList();
    mTCurrencyIncome& c = l->Get(l->Add());
    c.Stav = i == 3 ? 6 : 13;
    c.IncomeCode = 2000;
    c.SourseName = Cp("США, Нью-Йорк, Acme Inc.");
    c.CurrencyCode = "840";
    c.CurrencyName = Cp("Доллар США");
    c.Rate = Money::FromKopecks(3150);
    c.Units = 1;
    c.SetIncomeCurrencySum(Money::FromRoubles(1000 + i));
    c.SetTaxCurrencySum(Money::FromRoubles(100));
  }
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
  d.StandartDeduct.GrantingStanDeduct = true;
  d.StandartDeduct.SetChildrens(1);
  d.SocialDeduct.GrantingSocDeduct = true;
  d.SocialDeduct.SelfEducationSum = Money::FromRoubles(15000);
  d.ConstructionDeduct.GrantingDeduct = true;
  d.ConstructionDeduct.ObjectNaim = Cp("Квартира");
  d.ConstructionDeduct.ConfirmedChargeSum = Money::FromRoubles(900000);
  return d;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"male", Male},           {"female", Female}, {"foreigner", Foreigner},
      {"six_payers", SixPayers}, {"rich", Rich},
  };
  return cases;
}

mTDeclaration Make(const std::string& name) {
  for (const Case& c : Cases())
    if (name == c.name) return c.make();
  throw std::invalid_argument("no fixture " + name);
}

std::vector<uint8_t> ToBlock(const mTDeclaration& d) {
  mTFileLoader loader = mTFileLoader::CreateInMemory(static_cast<uint32_t>(d.EstimateSize()));
  const uint32_t n = d.WriteDocument(loader);
  return std::vector<uint8_t>(loader.View(), loader.View() + n);
}

}  // namespace form_fixtures
