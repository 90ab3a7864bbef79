#include "entry/declaration_check.h"

#include <QString>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/number_text.h"
#include "entry/primary_check.h"
#include "entry/prompter.h"
#include "model/declaration.h"

namespace {

bool BlankText(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// The date 14 years after the birth date; 29 February falls on 28 February.
double FourteenYearsAfter(double birth) {
  int y = 0, m = 0, d = 0;
  dates::DecodeDate(birth, y, m, d);
  y += 14;
  if (m == 2 && d == 29 && !dates::IsValidDate(y, m, d)) d = 28;
  return dates::EncodeDate(y, m, d);
}

class TCheckRun {
 public:
  TCheckRun(QWidget* owner, const mTDeclaration& doc) : owner_(owner), doc_(doc) {}

  uint32_t Run() {
    Section(check_section::kInitialData, QStringLiteral("Задание условий"), [&] {
      Test(doc_.InspectionNumber.empty(), QStringLiteral("Не введен номер инспекции"), 1);
    });
    const mTPersonInformation& person = doc_.PersonInformation;
    Section(check_section::kPersonNaim, QStringLiteral("Сведения о декларанте"), [&] { Person(person); });
    Section(check_section::kPersonAddress, QStringLiteral("Сведения о декларанте"), [&] {
      Test(person.RegionCode == 0, QStringLiteral("Не указан регион постоянного местожительства"), 2);
      Test(person.Area.empty() && person.Street.empty(),
           QStringLiteral("Не указан населенный пункт (село, поселок) или улица (проспект, переулок)"), 5);
    });
    const uint8_t sections = doc_.Sections();
    if (sections & mTDeclaration::kSectionRussian)
      Section(check_section::kThirteen, QStringLiteral("Доходы, облагаемые ставкой 13%"), [&] { Thirteen(); });
    if (sections & mTDeclaration::kSectionCurrency)
      Section(check_section::kCurrency, QStringLiteral("Доходы в валюте"), [&] { Currency(); });
    if (sections & mTDeclaration::kSectionBusiness)
      Section(check_section::kBusiness, QStringLiteral("Доходы от предпринимательской деятельности"),
              [&] { Business(); });
    if (sections != 0) {
      Section(check_section::kStandartSocial, QStringLiteral("Социальные вычеты"), [&] { Social(); });
      const mTStandartDeduct& st = doc_.StandartDeduct;
      if (!st.Zayava && st.GrantingStanDeduct && (sections & mTDeclaration::kSectionRussian) &&
          !(sections & mTDeclaration::kSectionBusiness))
        Section(check_section::kStandartSocial, QStringLiteral("Стандартные вычеты"), [&] {
          Test(TwoWorkplacesAtOnce(),
               QStringLiteral("Вы не могли получать стандартные вычеты работая в нескольких местах "
                              "ОДНОВРЕМЕННО. Напишите заявление на перерасчет."),
               2);
        });
      if (doc_.ConstructionDeduct.GrantingDeduct)
        Section(check_section::kConstruction, QStringLiteral("Имущественный налоговый вычет"),
                [&] { Construction(); });
    }
    return (uint32_t{high_} << 16) | section_;
  }

 private:
  void Section(uint16_t code, const QString& name, const std::function<void()>& tests) {
    if (faulted_) return;
    section_ = code;
    sectionName_ = name;
    tests();
  }

  // Shows the fault when the test fails and no fault was shown yet.
  void Test(bool failed, const QString& message, uint16_t focus) {
    if (faulted_ || !failed) return;
    faulted_ = true;
    const int answer = Prompter().CheckAllError(owner_, sectionName_, message);
    high_ = answer == check_answer::kFix ? focus : kCheckCancelled;
  }

  // Reports the first position (1-based) of a list whose entry fails.
  template <class List, class Pred>
  void ListTest(const List* list, Pred failed, const QString& message) {
    if (!list) return;
    for (int i = 0; i < list->Count(); ++i)
      if (failed(list->Get(i))) return Test(true, message, static_cast<uint16_t>(i + 1));
  }

  void Person(const mTPersonInformation& p) {
    Test(p.SurName.empty(), QStringLiteral("Не введена фамилия"), 1);
    Test(p.Name.empty(), QStringLiteral("Не введено имя"), 2);
    Test(p.Patronymic.empty(), QStringLiteral("Не введено отчество"), 3);
    const uint16_t inn = CheckINN(p.INN, inn_kind::kPerson);
    Test(inn == 4, QStringLiteral("Длинна ИНН должна быть равна 12 цифрам"), 4);
    Test(inn == 5, QStringLiteral("Номер ИНН введен неверно"), 4);
    Test(p.DocType == 0, QStringLiteral("Не указан документ, удостоверяющий личность"), 5);
    Test(p.Serial.empty(),
         QStringLiteral("Не указаны серия и номер документа, удостоверяющего личность"),
         p.DocType == 0 ? 5 : 6);
    if (std::floor(p.RegDate) < std::floor(p.BirthDate)) {
      Test(true, QStringLiteral("Дата выдачи документа не может быть меньше даты рождения"), 7);
    } else {
      Test(p.DocType != 0 && p.DocType != 3 && p.DocType != 91 &&
               FourteenYearsAfter(p.BirthDate) >= std::floor(p.RegDate),
           QStringLiteral("Дата выдачи документа должна быть больше даты рождения как минимум на 14 лет"),
           7);
    }
    if (p.IsForeigner) {
      Test(p.InnerDays.empty(), QStringLiteral("Не указано число дней пребывания на территории РФ"), 9);
      const std::optional<int32_t> days = numtext::ParseInt32(p.InnerDays);
      Test(!days || *days < 183 || *days > 365,
           QStringLiteral("Число дней пребывания для резидента должно быть в пределах от 183 до 365"), 9);
      Test(p.Citizenship.empty(), QStringLiteral("Не указано гражданство"), 10);
    }
  }

  static Money MonthsTotal(const mTThirteenPercent& s) {
    Money sum;
    for (int m = 0; m < 12; ++m)
      if (s.MonthsSet() & (1u << m)) sum += s.GetMonth(m);
    return sum;
  }

  static Money EntriesTotal(const mTThirteenPercent& s) {
    Money sum;
    for (int i = 0; i < s.IncomeCount(); ++i) sum += s.GetIncome(i).IncomeSum - s.GetIncome(i).SubtractSum;
    return sum;
  }

  void Thirteen() {
    const auto* list = doc_.ThirteenPercentList();
    ListTest(list, [](const mTThirteenPercent& s) { return s.IncomeSum < s.HoldSum; },
             QStringLiteral("По данному источнику выплаты общая сумма дохода меньше удеражанной суммы"));
    ListTest(list,
             [](const mTThirteenPercent& s) {
               return s.PrimaryWorkplace && MonthsTotal(s) != EntriesTotal(s);
             },
             QStringLiteral("Общая сумма дохода отличается от суммы доходов по месяцам. (возможно, Вы "
                            "забыли разнести по месяцам доходы от продажи имущества и ценных бумаг "
                            "(7-й пункт справки о доходах))"));
  }

  void Currency() {
    const auto* list = doc_.CurrencyIncomeList();
    ListTest(list, [](const mTCurrencyIncome& c) { return c.CurrencyCode.empty(); },
             QStringLiteral("По данному источнику выплаты не указан код валюты"));
    ListTest(list, [](const mTCurrencyIncome& c) { return c.Units == 0 || c.Rate.IsZero(); },
             QStringLiteral("По данному источнику выплаты не указан курс валюты"));
    ListTest(list, [](const mTCurrencyIncome& c) { return c.IncomeCode == 0; },
             QStringLiteral("По данному источнику выплаты не указан код дохода"));
    ListTest(list, [](const mTCurrencyIncome& c) { return c.IncomeCurrencySum().IsZero(); },
             QStringLiteral("По данному источнику выплаты не указана сумма дохода"));
    ListTest(list, [](const mTCurrencyIncome& c) { return c.SubtractCode != 0 && c.SubtractSum.IsZero(); },
             QStringLiteral("По данному источнику выплаты не указана сумма вычета"));
  }

  void Business() {
    const auto* list = doc_.BusinessIncomeList();
    if (!list) return;
    for (int i = 0; i < list->Count() && !faulted_; ++i) {
      const mTBusinessIncome& b = list->Get(i);
      Money income = b.PeriodIncome();
      if (b.IncomeByMonth()) {
        income = Money();
        for (int m = 0; m < 12; ++m) income += b.GetMonthIncome(m);
      }
      const auto position = static_cast<uint16_t>(i + 1);
      Test(income.IsZero(), QStringLiteral("По данному источнику выплаты не введены доходы"), position);
      Test(income < b.ResultExpense,
           QStringLiteral("По данному источнику выплаты сумма расходов превышает сумму доходов"), position);
    }
  }

  void Social() {
    const mTSocialDeduct& s = doc_.SocialDeduct;
    bool education = false;
    for (int i = 0; i < s.ChildEduCount(); ++i) education |= !s.GetChildEduSum(i).IsZero();
    Test(s.GrantingSocDeduct && s.CharitySum.IsZero() && s.SelfEducationSum.IsZero() &&
             s.MedicalSum.IsZero() && s.ExpensiveMedicalSum.IsZero() && !education,
         QStringLiteral("Не введены данные по социальным налоговым вычетам"), 1);
  }

  bool TwoWorkplacesAtOnce() const {
    const auto* list = doc_.ThirteenPercentList();
    if (!list) return false;
    uint16_t seen = 0;
    for (int i = 0; i < list->Count(); ++i) {
      const uint16_t months = list->Get(i).MonthsSet() & 0x0FFF;
      if (seen & months) return true;
      seen |= months;
    }
    return false;
  }

  void Construction() {
    const mTConstructionDeduct& c = doc_.ConstructionDeduct;
    Test(BlankText(c.ObjectNaim), QStringLiteral("Не введено наименование объекта"), 1);
    Test(BlankText(c.PostIndex), QStringLiteral("Не введен почтовый индекс"), 2);
    Test(BlankText(c.ObjectAdress), QStringLiteral("Не введен адрес объекта"), 3);
    Test(std::floor(c.RegRightDate) < std::floor(c.BayDate),
         QStringLiteral("Дата регистрации прав собственности меньше даты приобретения"), 4);
    const int use = dates::YearOf(c.BeginningUsePrivilegeDate);
    Test(use > 2000 && use < dates::YearOf(c.RegRightDate),
         QStringLiteral("Год начала пользования льготой меньше даты регистрации прав собственности"), 5);
    Test(use < dates::YearOf(c.BayDate),
         QStringLiteral("Год начала пользования льготой меньше даты приобретения"), 5);
  }

  QWidget* owner_;
  const mTDeclaration& doc_;
  uint16_t section_ = 0;
  QString sectionName_;
  bool faulted_ = false;
  uint16_t high_ = 0;
};

}  // namespace

uint32_t CheckDeclaration(QWidget* owner, const mTDeclaration& declaration) {
  return TCheckRun(owner, declaration).Run();
}
