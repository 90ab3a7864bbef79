#include "model_test_support.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "base/convert_error.h"
#include "base/cp1251.h"
#include "base/date_time.h"
#include "base/number_text.h"
#include "storage/file_loader.h"
#include "storage/storage_errors.h"

namespace fixture {


namespace {
using test_support::M;

// Gives every personal field a non-empty, non-default value, so a field lost or swapped when a
// document is written and read back shows up as its own differing Describe line.
void FillPerson(mTPersonInformation& p) {
  p.SurName = W("Иванов");
  p.Name = W("Пётр");
  p.Patronymic = W("Сергеевич");
  p.INN = "771234567890";
  p.StrSv = "12345678901";
  p.Sex = "1";
  p.DocType = 21;
  p.DocTypeName = W("Паспорт гражданина РФ");
  p.Serial = "45 02 123456";
  // Dates go through dates::EncodeDate; Describe prints them with the same overload as any other
  // value of their type.
  p.RegDate = dates::EncodeDate(1999, 5, 17);
  p.BirthDate = dates::EncodeDate(1970, 12, 31);
  p.IsForeigner = true;
  p.InnerDays = "200";
  p.Citizenship = W("Украина");
  p.ForeignAddress = W("Киев, ул. Крещатик, 1");
  p.PostIndex = "101000";
  p.RegionCode = 77;
  p.RegionName = W("Москва");
  p.District = W("Центральный");
  p.City = W("Москва");
  p.Area = W("пос. Лесной");
  p.Street = W("Тверская");
  p.House = "12";
  p.Building = "3a";
  p.Flat = "45";
  p.HomeCode = "095";
  p.HomePhone = "1234567";
  p.WorkCode = "0951";
  p.WorkPhone = "7654321";
}

// Each of the four members gets a different value derived from base, so swapped members or months
// show up as differences: base 3 gives 301, 302 and 303 kopecks and a raw value of 30004. The
// fourth member is built from a raw value rather than kopecks.
mTExpenseGroup Group(int base) {
  return {Money::FromKopecks(base * 100 + 1), Money::FromKopecks(base * 100 + 2),
          Money::FromKopecks(base * 100 + 3), Money::FromRaw(base * 10000 + 4)};
}
}  // namespace

// Section bits 7 switch on every list: bit 1 brings the 13 %, 35 % and 30 % lists, bit 2 the
// currency list and bit 4 the business list. Each list then gets records that Describe can tell
// apart.
mTDeclaration Rich() {
  mTDeclaration d(kToday);
  d.InspectionNumber = "7701";
  d.FilingDate = dates::EncodeDate(2003, 4, 15);
  d.FilingWay = 2;
  d.SetSections(7);
  // Automatic counting is switched on before the numbers are set, because the total only follows
  // them while it is on. Starting from the default total, the seven numbers 1 to 7 bring it to 28.
  d.AutoCountDocuments = true;
  d.SetDocumentsB(1);
  d.SetDocumentsV(2);
  d.SetDocumentsG(3);
  d.SetDocumentsD(4);
  d.SetDocumentsE(5);
  d.SetDocumentsZ(6);
  d.SetDocumentsK(7);
  // The negative SupVich checks that the sign survives a round trip.
  d.ActualPrepayment = M("1500.25");
  d.SupposeIncome = M("120000");
  d.SupVich = M("-3.75");
  FillPerson(d.PersonInformation);

  // The first payer is the primary workplace and has months 0, 5 and 11 set, from a single kopeck
  // up to a large amount, so MonthsSet has those three bits.
  auto& t = test_support::AddPayer(d, "7701000001", "770101001", W("ООО \"Ромашка\""), M("13000.13"));
  t.PrimaryWorkplace = true;
  t.SetMonth(0, M("10000"));
  t.SetMonth(5, M("0.01"));
  t.SetMonth(11, M("99999999.99"));
  // Entry fields in Describe's order: code, name, sum, subtract code, subtract sum, subtract
  // percent, sale month. The second entry sets all of them to non-zero values.
  t.AddIncome({2000, W("Заработная плата"), M("100000"), 0, Money(), 0, 0});
  t.AddIncome({1220, W("Продажа имущества"), M("2500.5"), 903, M("1250.25"), 20, 7});
  // The second payer has an empty KPP, no income entries, and a sum in the fourth decimal place,
  // which Describe's ToFixed4 still shows.
  test_support::AddPayer(d, "500100732259", "", W("ЗАО Источник"), M("0.0001"));

  test_support::AddPrize(d, {.inn = "7702000002",
                             .kpp = "770201001",
                             .name = W("Банк"),
                             .sum = M("4000"),
                             .deduct = 501,
                             .deductSum = M("2000"),
                             .hold = M("700")});

  // The two dividend sources differ in the last INN digit, the name suffix and the hold sum (i
  // extra roubles), so a swapped order of records shows up.
  for (int i = 0; i < 2; ++i) {
    auto& r = test_support::AddDividends(d, "770300000" + std::to_string(i), "770301001",
                                         W("АО Дивиденды ") + std::to_string(i), M("5000.5"),
                                         M("1400.15") + Money::FromRoubles(i));
    r.TaxDiscount = M("1500.15");
    r.EnrollTax = M("100");
  }

  for (int i = 0; i < 2; ++i) {
    // Add returns the new record's index, and Get gives the record by reference so it can be
    // filled in place.
    auto& c = d.CurrencyIncomeList()->Get(d.CurrencyIncomeList()->Add());
    c.Stav = i == 0 ? 13 : 30;
    c.IncomeCode = 2010 + static_cast<uint32_t>(i);
    c.IncomeName = W("Доход в валюте");
    c.SourseName = W("Германия, Берлин, Firma GmbH");
    c.IncomeDate = dates::EncodeDate(2002, 3 + i, 10);
    c.AutoExchange = i == 1;
    c.CurrencyCode = i == 0 ? "840" : "978";
    c.Rate = i == 0 ? M("30.14") : M("45.6789");
    c.Units = i == 0 ? 1 : 100;
    c.CurrencyName = i == 0 ? W("Доллар США") : W("Евро");
    // The sums are set after Rate and Units because the rouble sums are worked out only when a sum
    // is set. Here the first record gets 100 × 30.14 / 1 = 3014 roubles, and the second gets 250 ×
    // 45.6789 / 100 = 114.197, rounded to 114.20.
    c.SetIncomeCurrencySum(i == 0 ? M("100") : M("250"));
    c.SetTaxCurrencySum(M("12.5"));
    c.SubtractCode = 201;
    c.SubtractSum = M("10");
    c.SubtractPercent = 20;
  }

  // Adds one business activity; its name ends in the list count after Add, so the four calls make
  // names ending 1 to 4. Each flag is set before the values it governs, because the flag setters
  // clear what they hide: SetIncomeByMonth(true) zeroes IncomeMonths and the monthly incomes.
  auto business = [&](bool incomeByMonth, bool confirmed, bool expensesByMonth) -> mTBusinessIncome& {
    auto& b = d.BusinessIncomeList()->Get(d.BusinessIncomeList()->Add());
    b.ActivityType = W("Торговля ") + std::to_string(d.BusinessIncomeList()->Count());
    b.SetIncomeByMonth(incomeByMonth);
    if (incomeByMonth) {
      // The month mask is assigned after SetIncomeByMonth, which resets it, and it differs from
      // the 4095 that Clear leaves.
      b.IncomeMonths = 0x0A5F;
      // Month m gets 100000 + 101·m kopecks, so month 0 is 1000.00 and month 11 is 1011.11.
      for (int m = 0; m < 12; ++m) b.SetMonthIncome(m, Money::FromKopecks(100000 + m * 101));
    } else {
      b.SetPeriodIncome(M("777777.77"));
    }
    b.SetExpensesConfirmed(confirmed);
    if (confirmed) {
      b.SetExpensesByMonth(expensesByMonth);
      if (expensesByMonth) {
        b.ExpenseMonths = 0x0123;
        // Month m uses Group(m + 1), so month 0 gets 101, 102 and 103 kopecks. The period group
        // below uses base 50, which no month uses.
        for (int m = 0; m < 12; ++m) b.SetMonthExpenses(m, Group(m + 1));
      } else {
        b.SetPeriodExpenses(Group(50));
      }
    }
    b.ResultExpense = M("4321.5");
    return b;
  };
  // The four variants: monthly income with monthly expenses, period income with period expenses,
  // and two with unconfirmed expenses. In those two the expensesByMonth argument is never used.
  business(true, true, true);
  business(false, true, false);
  business(false, false, true);
  business(true, false, true);

  auto& s = d.StandartDeduct;
  s.StanDeductCode = 104;
  s.ChildDeductCode = 102;
  // m % 3 cycles 0, 1, 2, and setting any month makes the children count per month rather than
  // constant.
  for (int m = 0; m < 12; ++m) s.SetChildrenInMonth(m, static_cast<uint32_t>(m % 3));
  s.Zayava = true;
  // Application months are numbered 1 to 12 (month 0 throws), giving 400.01 to 400.12.
  for (int m = 1; m <= 12; ++m) s.SetZayavaMonth(m, Money::FromKopecks(40000 + m));

  auto& so = d.SocialDeduct;
  so.GrantingSocDeduct = true;
  so.CharitySum = M("100");
  so.SelfEducationSum = M("25000");
  // The three education sums are kept as a list, in the order added.
  so.AddChildEduSum(M("1000"));
  so.AddChildEduSum(M("2000.5"));
  so.AddChildEduSum(M("300"));
  so.MedicalSum = M("15000.01");
  so.ExpensiveMedicalSum = M("70000");

  auto& c = d.ConstructionDeduct;
  c.GrantingDeduct = true;
  c.ObjectNaim = W("Квартира");
  c.PostIndex = "101001";
  c.ObjectAdress = W("Москва, ул. Новая, д. 5, кв. 7");
  c.RegRightDate = dates::EncodeDate(2002, 6, 1);
  c.BayDate = dates::EncodeDate(2002, 5, 20);
  c.BeginningUsePrivilegeDate = dates::EncodeDate(1999, 1, 1);
  c.TransferringChargeSum = M("1");
  c.ConfirmedChargeSum = M("600000");
  c.TransferringCreditSum = M("2");
  c.ConfirmedCreditSum = M("30000");
  // PostYears and PostYearsIp are Money values like the sums above.
  c.PostYears = M("3");
  c.PostYearsIp = M("4");
  return d;
}

// Only section bit 1, so the three percent lists exist but stay empty. SetChildrens switches the
// standard deduction to a constant count of children. The directly set total counts only if
// automatic counting is off.
mTDeclaration PlainDeductions() {
  mTDeclaration d(kToday);
  d.SetSections(1);
  d.SetDocumentsTotal(9);
  d.PersonInformation.SurName = W("Петрова");
  d.StandartDeduct.SetChildrens(2);
  d.StandartDeduct.Zayava = false;
  return d;
}

// Only the currency list exists. With Units 0 no conversion happens, so 5 in currency gives 0
// roubles.
mTDeclaration CurrencyOnly() {
  mTDeclaration d(kToday);
  d.SetSections(2);
  d.StandartDeduct.GrantingStanDeduct = false;
  auto& c = d.CurrencyIncomeList()->Get(d.CurrencyIncomeList()->Add());
  c.CurrencyCode = "840";
  c.Units = 0;
  c.SetIncomeCurrencySum(M("5"));
  return d;
}

// No SetSections call, so every list getter returns nullptr and Describe writes false for each
// has… line.
mTDeclaration NoSections() {
  mTDeclaration d(kToday);
  d.InspectionNumber = "12";
  d.FilingWay = 3;
  d.PersonInformation.INN = "123456789012";
  return d;
}

namespace {
// Collects "path=value" lines. Each overload fixes how one kind of field is printed: Money with
// four decimals, double as general text with 15 digits, integers in decimal, bool as true/false.
// The const char* overload is needed: without it a string literal would pick the bool overload,
// since a pointer-to-bool conversion beats the user-defined conversion to std::string.
class Describer {
 public:
  std::vector<std::string> lines;
  void Add(const std::string& path, const std::string& value) { lines.push_back(path + "=" + value); }
  void Add(const std::string& path, Money v) { Add(path, v.ToFixed4()); }
  void Add(const std::string& path, double v) { Add(path, numtext::FormatGeneral15(v)); }
  void Add(const std::string& path, uint64_t v) { Add(path, std::to_string(v)); }
  void Add(const std::string& path, uint32_t v) { Add(path, std::to_string(v)); }
  void Add(const std::string& path, uint16_t v) { Add(path, std::to_string(v)); }
  void Add(const std::string& path, uint8_t v) { Add(path, std::to_string(v)); }
  void Add(const std::string& path, int v) { Add(path, std::to_string(v)); }
  void Add(const std::string& path, bool v) { Add(path, std::string(v ? "true" : "false")); }
  void Add(const std::string& path, const char* v) { Add(path, std::string(v)); }
};

// Writes the fields that the 13 %, 35 % and 30 % records share, under the caller's prefix such as
// "30[1]".
void DescribeSource(Describer& o, const std::string& p, const mTSourseIncomeInfo& s) {
  o.Add(p + ".INN", s.INN);
  o.Add(p + ".KPP", s.KPP);
  o.Add(p + ".SourseName", s.SourseName);
  o.Add(p + ".IncomeSum", s.IncomeSum);
  o.Add(p + ".HoldSum", s.HoldSum);
}

void DescribeGroup(Describer& o, const std::string& p, const mTExpenseGroup& g) {
  o.Add(p + ".Mat", g.MatExpenses);
  o.Add(p + ".Amort", g.AmortizationDeduct);
  o.Add(p + ".WorkPay", g.WorkPayExpenses);
  o.Add(p + ".Other", g.OtherExpenses);
}
}  // namespace

// The order of lines is part of the contract: Differences pairs lines by position, so a line
// inserted in the middle would misalign every comparison after it. A list gets its records only
// when it exists. Its has… line is always written, so a missing list and an empty one give
// different output.
std::vector<std::string> Describe(const mTDeclaration& d) {
  Describer o;
  o.Add("InspectionNumber", d.InspectionNumber);
  o.Add("FilingDate", d.FilingDate);
  o.Add("FilingWay", d.FilingWay);
  o.Add("Sections", d.Sections());
  o.Add("AutoCountDocuments", d.AutoCountDocuments);
  o.Add("DocumentsTotal", d.DocumentsTotal());
  o.Add("DocumentsB", d.DocumentsB());
  o.Add("DocumentsV", d.DocumentsV());
  o.Add("DocumentsG", d.DocumentsG());
  o.Add("DocumentsD", d.DocumentsD());
  o.Add("DocumentsE", d.DocumentsE());
  o.Add("DocumentsZ", d.DocumentsZ());
  o.Add("DocumentsK", d.DocumentsK());
  o.Add("ActualPrepayment", d.ActualPrepayment);
  o.Add("SupposeIncome", d.SupposeIncome);
  o.Add("SupVich", d.SupVich);

  const auto& p = d.PersonInformation;
  // Pointers to the text fields let one loop print them all with a "Person." prefix; the non-text
  // fields follow separately.
  const std::pair<const char*, const std::string*> texts[] = {
      {"SurName", &p.SurName},       {"Name", &p.Name},
      {"Patronymic", &p.Patronymic}, {"INN", &p.INN},
      {"StrSv", &p.StrSv},           {"Sex", &p.Sex},
      {"DocTypeName", &p.DocTypeName}, {"Serial", &p.Serial},
      {"InnerDays", &p.InnerDays},   {"Citizenship", &p.Citizenship},
      {"ForeignAddress", &p.ForeignAddress}, {"PostIndex", &p.PostIndex},
      {"RegionName", &p.RegionName}, {"District", &p.District},
      {"City", &p.City},             {"Area", &p.Area},
      {"Street", &p.Street},         {"House", &p.House},
      {"Building", &p.Building},     {"Flat", &p.Flat},
      {"HomeCode", &p.HomeCode},     {"HomePhone", &p.HomePhone},
      {"WorkCode", &p.WorkCode},     {"WorkPhone", &p.WorkPhone}};
  for (auto& [name, value] : texts) o.Add(std::string("Person.") + name, *value);
  o.Add("Person.DocType", p.DocType);
  o.Add("Person.RegDate", p.RegDate);
  o.Add("Person.BirthDate", p.BirthDate);
  o.Add("Person.RegionCode", p.RegionCode);
  o.Add("Person.IsForeigner", p.IsForeigner);

  o.Add("has13", d.ThirteenPercentList() != nullptr);
  if (auto* l = d.ThirteenPercentList()) {
    o.Add("13.count", l->Count());
    for (int i = 0; i < l->Count(); ++i) {
      const auto& t = l->Get(i);
      std::string pre = "13[" + std::to_string(i) + "]";
      DescribeSource(o, pre, t);
      o.Add(pre + ".PrimaryWorkplace", t.PrimaryWorkplace);
      o.Add(pre + ".MonthsSet", t.MonthsSet());
      // All twelve months are written whatever MonthsSet says, so a stray value in an unmarked
      // month still differs.
      for (int m = 0; m < 12; ++m) o.Add(pre + ".Month" + std::to_string(m), t.GetMonth(m));
      o.Add(pre + ".IncomeCount", t.IncomeCount());
      for (int k = 0; k < t.IncomeCount(); ++k) {
        const auto& e = t.GetIncome(k);
        std::string ep = pre + ".Income[" + std::to_string(k) + "]";
        o.Add(ep + ".IncomeCode", e.IncomeCode);
        o.Add(ep + ".IncomeName", e.IncomeName);
        o.Add(ep + ".IncomeSum", e.IncomeSum);
        o.Add(ep + ".SubtractCode", e.SubtractCode);
        o.Add(ep + ".SubtractSum", e.SubtractSum);
        o.Add(ep + ".SubtractPercent", e.SubtractPercent);
        o.Add(ep + ".SaleMonth", e.SaleMonth);
      }
    }
  }
  o.Add("has35", d.ThirtyFivePercentList() != nullptr);
  if (auto* l = d.ThirtyFivePercentList()) {
    o.Add("35.count", l->Count());
    for (int i = 0; i < l->Count(); ++i) {
      const auto& f = l->Get(i);
      std::string pre = "35[" + std::to_string(i) + "]";
      DescribeSource(o, pre, f);
      o.Add(pre + ".IncomeCode", f.IncomeCode);
      o.Add(pre + ".SubtractCode", f.SubtractCode);
      o.Add(pre + ".SubtractSum", f.SubtractSum);
    }
  }
  o.Add("has30", d.ThirtyPercentList() != nullptr);
  if (auto* l = d.ThirtyPercentList()) {
    o.Add("30.count", l->Count());
    for (int i = 0; i < l->Count(); ++i) {
      const auto& r = l->Get(i);
      std::string pre = "30[" + std::to_string(i) + "]";
      DescribeSource(o, pre, r);
      o.Add(pre + ".IncomeCode", r.IncomeCode);
      o.Add(pre + ".TaxDiscount", r.TaxDiscount);
      o.Add(pre + ".EnrollTax", r.EnrollTax);
    }
  }
  o.Add("hasCurrency", d.CurrencyIncomeList() != nullptr);
  if (auto* l = d.CurrencyIncomeList()) {
    o.Add("cur.count", l->Count());
    for (int i = 0; i < l->Count(); ++i) {
      const auto& c = l->Get(i);
      std::string pre = "cur[" + std::to_string(i) + "]";
      o.Add(pre + ".Stav", c.Stav);
      o.Add(pre + ".IncomeCode", c.IncomeCode);
      o.Add(pre + ".IncomeName", c.IncomeName);
      o.Add(pre + ".SourseName", c.SourseName);
      o.Add(pre + ".IncomeDate", c.IncomeDate);
      o.Add(pre + ".AutoExchange", c.AutoExchange);
      o.Add(pre + ".CurrencyCode", c.CurrencyCode);
      o.Add(pre + ".Rate", c.Rate);
      o.Add(pre + ".Units", c.Units);
      o.Add(pre + ".CurrencyName", c.CurrencyName);
      o.Add(pre + ".IncomeCurrencySum", c.IncomeCurrencySum());
      o.Add(pre + ".IncomeRoubleSum", c.IncomeRoubleSum());
      o.Add(pre + ".TaxCurrencySum", c.TaxCurrencySum());
      o.Add(pre + ".TaxRoubleSum", c.TaxRoubleSum());
      o.Add(pre + ".SubtractCode", c.SubtractCode);
      o.Add(pre + ".SubtractSum", c.SubtractSum);
      o.Add(pre + ".SubtractPercent", c.SubtractPercent);
    }
  }
  o.Add("hasBusiness", d.BusinessIncomeList() != nullptr);
  if (auto* l = d.BusinessIncomeList()) {
    o.Add("bus.count", l->Count());
    for (int i = 0; i < l->Count(); ++i) {
      const auto& b = l->Get(i);
      std::string pre = "bus[" + std::to_string(i) + "]";
      o.Add(pre + ".ActivityType", b.ActivityType);
      o.Add(pre + ".IncomeByMonth", b.IncomeByMonth());
      o.Add(pre + ".IncomeMonths", b.IncomeMonths);
      // Monthly and period values are both written whatever the flags say, so values that a flag
      // setter should have cleared show up.
      for (int m = 0; m < 12; ++m) o.Add(pre + ".MonthIncome" + std::to_string(m), b.GetMonthIncome(m));
      o.Add(pre + ".PeriodIncome", b.PeriodIncome());
      o.Add(pre + ".ExpensesConfirmed", b.ExpensesConfirmed());
      o.Add(pre + ".ExpensesByMonth", b.ExpensesByMonth());
      o.Add(pre + ".ExpenseMonths", b.ExpenseMonths);
      for (int m = 0; m < 12; ++m)
        DescribeGroup(o, pre + ".MonthExpenses" + std::to_string(m), b.GetMonthExpenses(m));
      DescribeGroup(o, pre + ".PeriodExpenses", b.GetPeriodExpenses());
      o.Add(pre + ".ResultExpense", b.ResultExpense);
    }
  }
  const auto& s = d.StandartDeduct;
  o.Add("Std.Granting", s.GrantingStanDeduct);
  o.Add("Std.StanDeductCode", s.StanDeductCode);
  o.Add("Std.ChildDeductCode", s.ChildDeductCode);
  o.Add("Std.ConstChildrens", s.ConstChildrens());
  o.Add("Std.Childrens", s.Childrens());
  for (int m = 0; m < 12; ++m) o.Add("Std.ChildrenInMonth" + std::to_string(m), s.GetChildrenInMonth(m));
  o.Add("Std.Zayava", s.Zayava);
  // Months 1 to 12, matching the 1-based index of GetZayavaMonth.
  for (int m = 1; m <= 12; ++m) o.Add("Std.ZayavaMonth" + std::to_string(m), s.GetZayavaMonth(m));
  const auto& so = d.SocialDeduct;
  o.Add("Soc.Granting", so.GrantingSocDeduct);
  o.Add("Soc.Charity", so.CharitySum);
  o.Add("Soc.SelfEducation", so.SelfEducationSum);
  o.Add("Soc.EduCount", so.ChildEduCount());
  for (int i = 0; i < so.ChildEduCount(); ++i) o.Add("Soc.Edu" + std::to_string(i), so.GetChildEduSum(i));
  o.Add("Soc.Medical", so.MedicalSum);
  o.Add("Soc.ExpensiveMedical", so.ExpensiveMedicalSum);
  const auto& c = d.ConstructionDeduct;
  o.Add("Con.Granting", c.GrantingDeduct);
  o.Add("Con.ObjectNaim", c.ObjectNaim);
  o.Add("Con.PostIndex", c.PostIndex);
  o.Add("Con.ObjectAdress", c.ObjectAdress);
  o.Add("Con.RegRightDate", c.RegRightDate);
  o.Add("Con.BayDate", c.BayDate);
  o.Add("Con.BeginningUse", c.BeginningUsePrivilegeDate);
  // Each brace pair becomes a pair of name and Money, copied into v for the loop.
  for (auto [name, v] : {std::pair{"TransferringCharge", c.TransferringChargeSum},
                         {"ConfirmedCharge", c.ConfirmedChargeSum},
                         {"TransferringCredit", c.TransferringCreditSum},
                         {"ConfirmedCredit", c.ConfirmedCreditSum},
                         {"PostYears", c.PostYears},
                         {"PostYearsIp", c.PostYearsIp}})
    o.Add(std::string("Con.") + name, v);
  return o.lines;
}

std::vector<std::string> Differences(const mTDeclaration& want, const mTDeclaration& got) {
  const auto a = Describe(want), b = Describe(got);
  std::vector<std::string> diff;
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
    if (x != y) diff.push_back(x + " | " + y);
  }
  return diff;
}

// Lets gtest print an Outcome when an equality check on it fails.
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << o.kind << " code " << o.code << " context " << o.context << " \"" << o.message << "\"";
}

// Returns kind "ok" with zero codes and empty text when nothing is thrown. Exception types not
// caught here, such as std::out_of_range, pass on to the caller.
Outcome Attempt(const std::function<void()>& operation) {
  try {
    operation();
    return {"ok", 0, 0, ""};
  } catch (const mEPrivBase& e) {
    // The first cast that matches names the kind, so the order of the checks decides the name for
    // a class that matches more than one. An mEPrivBase of none of these classes is reported as
    // mEPrivBase.
    const char* kind = dynamic_cast<const mEMemoryAllocate*>(&e) ? "mEMemoryAllocate"
                       : dynamic_cast<const mEWriteStorage*>(&e) ? "mEWriteStorage"
                       : dynamic_cast<const mEBadStorage*>(&e)   ? "mEBadStorage"
                       : dynamic_cast<const mEAlreadyCreated*>(&e) ? "mEAlreadyCreated"
                       : dynamic_cast<const mEObjectAccess*>(&e)   ? "mEObjectAccess"
                       : dynamic_cast<const mEOpenStream*>(&e)     ? "mEOpenStream"
                                                                   : "mEPrivBase";
    return {kind, e.ErrorCode, e.ContextCode, e.what()};
  } catch (const EConvertError& e) {
    return {"EConvertError", 0, 0, e.what()};
  } catch (const EMoneyRange& e) {
    return {"EMoneyRange", 0, 0, e.what()};
  }
}

TempDir::TempDir() {
  // mkdtemp replaces the trailing XXXXXX in the buffer itself, so pattern holds the created path
  // afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "fisnar-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner permissions are restored first, so removal still works if a test has taken them away.
  // The error_code overloads keep the destructor from throwing.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(dir_, ec);
}

std::vector<std::string> TempDir::Entries() const {
  std::vector<std::string> names;
  // Only file names are returned, sorted because directory_iterator gives no set order.
  for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // The trunc flag drops any earlier contents, so the file ends up holding exactly these bytes.
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fixture
