// The tests of every section, in the order the whole check enters them. A
// section's frame runs the same rows of its code when the user leaves it.
#include <cmath>
#include <string>

#include "base/date_time.h"
#include "base/number_text.h"
#include "entry/check_table.h"
#include "entry/primary_check.h"
#include "model/currency_income.h"
#include "model/declaration.h"

namespace {

// True for an empty text as well as for one made only of spaces and tabs.
bool BlankText(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// The date 14 years after the birth date; 29 February falls on 28 February.
double FourteenYearsAfter(double birth) {
  // Example: a birth on 29.02.2000 gives the year 2014, where 29 February is not valid, so the
  // result is 28.02.2014.
  int y = 0, m = 0, d = 0;
  dates::DecodeDate(birth, y, m, d);
  y += 14;
  if (m == 2 && d == 29 && !dates::IsValidDate(y, m, d)) d = 28;
  return dates::EncodeDate(y, m, d);
}

const mTPersonInformation& Person(const mTDeclaration& d) { return d.PersonInformation; }

// Sections() is a bit set of the declared income sections; any bit shared with kind counts.
bool Declares(const mTDeclaration& d, uint8_t kind) { return d.Sections() & kind; }

std::vector<TCheckTest> PersonNaimTests() {
  // The predicate and the message list share this text, so the fault and the listed message are
  // the same.
  const QString kNoSerial = QStringLiteral("Не указаны серия и номер документа, удостоверяющего личность");
  return {
      Test([](auto& d) { return Person(d).SurName.empty(); }, QStringLiteral("Не введена фамилия"), 1),
      Test([](auto& d) { return Person(d).Name.empty(); }, QStringLiteral("Не введено имя"), 2),
      Test([](auto& d) { return Person(d).Patronymic.empty(); }, QStringLiteral("Не введено отчество"), 3),
      Test([](auto& d) { return CheckINN(Person(d).INN, inn_kind::kPerson) == 4; },
           QStringLiteral("Длина ИНН должна быть равна 12 цифрам"), 4),
      Test([](auto& d) { return CheckINN(Person(d).INN, inn_kind::kPerson) == 5; },
           QStringLiteral("Номер ИНН налогоплательщика введен неверно"), 4),
      Test([](auto& d) { return Person(d).DocType == 0; },
           QStringLiteral("Не указан документ, удостоверяющий личность"), 5),
      {[kNoSerial](const mTDeclaration& d) -> std::optional<TCheckFault> {
         // Unlike the Test rows, this row computes its focus. With no document type chosen, it
         // sends the user to the type (5) before the serial (6).
         if (!Person(d).Serial.empty()) return std::nullopt;
         return TCheckFault{{}, kNoSerial, uint16_t(Person(d).DocType == 0 ? 5 : 6)};
       },
       TCheckUse::Both,
       {kNoSerial}},
      Test([](auto& d) { return Person(d).Sex != "0" && Person(d).Sex != "1"; },
           QStringLiteral("Не указан пол"), 11),
      Test([](auto& d) { return Person(d).RegDate == 0; },
           QStringLiteral("Не указана дата выдачи документа, удостоверяющего личность"), 7),
      Test([](auto& d) { return Person(d).BirthDate == 0; },
           QStringLiteral("Не указана дата рождения"), 8),
      Test(
          [](auto& d) {
            // Days are compared with floor, so a time of day cannot make the same day count as
            // earlier. An unset issue date is left to the row before.
            return Person(d).RegDate != 0 &&
                   std::floor(Person(d).RegDate) < std::floor(Person(d).BirthDate);
          },
           QStringLiteral("Дата выдачи документа не может быть меньше даты рождения"), 7),
      Test(
          [](auto& d) {
            const mTPersonInformation& p = Person(d);
            // Skipped when the issue date precedes the birth date, which the row above reports,
            // and for document types 0, 3 and 91. Example: a birth on 15.06.1990 gives 15.06.2004.
            // An issue on 15.06.2004 fails and one on 16.06.2004 passes.
            return std::floor(p.RegDate) >= std::floor(p.BirthDate) && p.DocType != 0 &&
                   p.DocType != 3 && p.DocType != 91 &&
                   FourteenYearsAfter(p.BirthDate) >= std::floor(p.RegDate);
          },
          QStringLiteral("Дата выдачи документа должна быть больше даты рождения как минимум на 14 лет"), 7),
      Test([](auto& d) { return Person(d).IsForeigner && Person(d).InnerDays.empty(); },
           QStringLiteral("Не указано число дней пребывания на территории РФ"), 9),
      Test(
          [](auto& d) {
            // Empty days are left to the row before, so a foreigner gets one fault or the other,
            // not both.
            if (!Person(d).IsForeigner || Person(d).InnerDays.empty()) return false;
            const std::optional<int32_t> days = numtext::ParseInt32(Person(d).InnerDays);
            // Text that is not a 32-bit integer counts as out of range; 183 and 365 themselves
            // pass.
            return !days || *days < 183 || *days > 365;
          },
          QStringLiteral("Число дней пребывания для резидента должно быть в пределах от 183 до 365"), 9),
      Test([](auto& d) { return Person(d).IsForeigner && Person(d).Citizenship.empty(); },
           QStringLiteral("Не указано гражданство"), 10),
  };
}

// Bit m of MonthsSet marks month m (0 to 11), and only marked months are added.
Money MonthsTotal(const mTThirteenPercent& s) {
  Money sum;
  for (int m = 0; m < 12; ++m)
    if (s.MonthsSet() & (1u << m)) sum += s.GetMonth(m);
  return sum;
}

Money EntriesTotal(const mTThirteenPercent& s) {
  Money sum;
  // Each income entry counts net of its deduction.
  for (int i = 0; i < s.IncomeCount(); ++i) sum += s.GetIncome(i).IncomeSum - s.GetIncome(i).SubtractSum;
  return sum;
}

// Only the primary workplace's monthly breakdown must match. Example: months totalling 50 000
// against one entry of 60 000 minus 10 000 match; any other entry total is a fault.
bool MonthsDiffer(const mTThirteenPercent& s) { return s.PrimaryWorkplace && MonthsTotal(s) != EntriesTotal(s); }

// Returns a copy with only the use changed, so one predicate can serve the frame and the whole
// check in separate rows.
TCheckTest Use(TCheckTest test, TCheckUse use) {
  test.Use = use;
  return test;
}

std::vector<TCheckTest> ThirteenTests() {
  auto list = [](const mTDeclaration& d) { return d.ThirteenPercentList(); };
  // The month check appears twice with the same predicate and text: one row is for the frame alone
  // and one for the whole check alone.
  return {
      EachEntry(list, [](const mTThirteenPercent& s) { return s.IncomeSum < s.HoldSum; },
                QStringLiteral("По данному источнику выплаты общая сумма дохода меньше удержанной суммы")),
      Use(EachEntry(list, MonthsDiffer,
                    QStringLiteral("Общая сумма дохода отличается от суммы доходов по месяцам (возможно, Вы "
                                   "забыли разнести по месяцам доходы от продажи имущества и ценных бумаг "
                                   "(7-й пункт справки о доходах))")),
          TCheckUse::FrameOnly),
      Use(EachEntry(list, MonthsDiffer,
                    QStringLiteral("Общая сумма дохода отличается от суммы доходов по месяцам (возможно, Вы "
                                   "забыли разнести по месяцам доходы от продажи имущества и ценных бумаг "
                                   "(7-й пункт справки о доходах))")),
          TCheckUse::WholeOnly),
  };
}

// The tests of one currency source, in the order they are asked: the first
// a source fails is its fault, and leads to its control.
const std::vector<TRecordTest<mTCurrencyIncome>>& CurrencySourceTests() {
  using C = currency_focus::TControl;
  // Turns a control of the currency dialog into the number stored as a test's focus;
  // CurrencyFaults turns it back.
  auto at = [](C control) { return static_cast<uint16_t>(control); };
  // Built once on first use. CurrencyFaults and CurrencyMessages both walk this one list, so their
  // orders agree.
  static const std::vector<TRecordTest<mTCurrencyIncome>> tests = {
      {[](auto& c) { return c.CurrencyCode.empty(); },
       QStringLiteral("По данному источнику выплаты не указан код валюты"), at(C::CurrencyCode)},
      {[](auto& c) { return c.Units == 0 || c.Rate.IsZero(); },
       QStringLiteral("По данному источнику выплаты не указан курс валюты"), at(C::Rate)},
      {[](auto& c) { return c.IncomeCode == 0; },
       QStringLiteral("По данному источнику выплаты не указан код дохода"), at(C::IncomeCode)},
      {[](auto& c) { return c.IncomeCurrencySum().IsZero(); },
       QStringLiteral("По данному источнику выплаты не указана сумма дохода"), at(C::IncomeSum)},
      {[](auto& c) { return c.SubtractCode != 0 && c.SubtractSum.IsZero(); },
       QStringLiteral("По данному источнику выплаты не указана сумма вычета"), at(C::SubtractSum)},
  };
  return tests;
}

// Source by source: the first test a source fails is its fault; the focus
// code names the source and the control to correct.
std::vector<TCheckFault> CurrencyFaults(const mTDeclaration& d) {
  std::vector<TCheckFault> faults;
  const auto* list = d.CurrencyIncomeList();
  // No currency list means no faults. A source with several failures reports only the first, so
  // each source yields at most one fault.
  if (!list) return faults;
  for (int i = 0; i < list->Count(); ++i)
    for (const auto& test : CurrencySourceTests())
      if (test.Failed(list->Get(i))) {
        // Sources are numbered from 1 in the focus code, so the third source (i = 2) becomes
        // position 3.
        faults.push_back({{}, test.Message, currency_focus::Code(i + 1, currency_focus::TControl(test.Focus))});
        break;
      }
  return faults;
}

// Every message of CurrencyFaults, in the order of the tests.
std::vector<QString> CurrencyMessages() {
  std::vector<QString> messages;
  for (const auto& test : CurrencySourceTests()) messages.push_back(test.Message);
  return messages;
}

const QString& NoBusinessIncome() {
  // BusinessFaults and the section table's message list use this one shared text.
  static const QString text = QStringLiteral("По данному источнику выплаты не введены доходы");
  return text;
}

const QString& BusinessExpensesExceed() {
  static const QString text =
      QStringLiteral("По данному источнику выплаты сумма расходов превышает сумму доходов");
  return text;
}

// Activity by activity: the first test an activity fails is its fault.
std::vector<TCheckFault> BusinessFaults(const mTDeclaration& d) {
  std::vector<TCheckFault> faults;
  const auto* list = d.BusinessIncomeList();
  if (!list) return faults;
  for (int i = 0; i < list->Count(); ++i) {
    const mTBusinessIncome& b = list->Get(i);
    Money income = b.PeriodIncome();
    // Monthly figures, when chosen, replace the period total. Example: 1 000 entered only for
    // January against expenses of 1 500 gives the expenses-exceed fault. Zero income reports the
    // missing income instead and skips the comparison.
    if (b.IncomeByMonth()) {
      income = Money();
      for (int m = 0; m < 12; ++m) income += b.GetMonthIncome(m);
    }
    // The focus is the activity's position, counted from 1.
    const auto position = static_cast<uint16_t>(i + 1);
    if (income.IsZero())
      faults.push_back({{}, NoBusinessIncome(), position});
    else if (income < b.ResultExpense)
      faults.push_back({{}, BusinessExpensesExceed(), position});
  }
  return faults;
}

// The whole check stops at a list's first fault; the list of all faults
// shows every entry's.
TCheckTest FirstOfAll(std::vector<TCheckFault> (*all)(const mTDeclaration&),
                      std::vector<QString> messages) {
  // all is a plain function pointer captured by value. The whole check gets only the first fault,
  // while all itself is kept in the row for the full list.
  return {[all](const mTDeclaration& d) -> std::optional<TCheckFault> {
            std::vector<TCheckFault> faults = all(d);
            if (faults.empty()) return std::nullopt;
            return std::move(faults.front());
          },
          TCheckUse::Both, std::move(messages), all};
}

bool NoSocialData(const mTDeclaration& d) {
  // Applies only when the social deduction is claimed. The fault is that every sum is zero, each
  // child's education sum included.
  const mTSocialDeduct& s = d.SocialDeduct;
  bool education = false;
  for (int i = 0; i < s.ChildEduCount(); ++i) education |= !s.GetChildEduSum(i).IsZero();
  return s.GrantingSocDeduct && s.CharitySum.IsZero() && s.SelfEducationSum.IsZero() &&
         s.MedicalSum.IsZero() && s.ExpensiveMedicalSum.IsZero() && !education;
}

bool TwoWorkplacesAtOnce(const mTDeclaration& d) {
  const auto* list = d.ThirteenPercentList();
  if (!list) return false;
  uint16_t seen = 0;
  for (int i = 0; i < list->Count(); ++i) {
    // 0x0FFF keeps the twelve month bits. Example: one source covering January to March (0x7) and
    // another covering March (0x4) overlap in bit 2, so the second source returns true.
    const uint16_t months = list->Get(i).MonthsSet() & 0x0FFF;
    if (seen & months) return true;
    seen |= months;
  }
  return false;
}

std::vector<TCheckTest> ConstructionTests() {
  // Returns a reference, so the tests read the declaration's own construction data.
  auto c = [](const mTDeclaration& d) -> const mTConstructionDeduct& { return d.ConstructionDeduct; };
  return {
      Test([c](auto& d) { return BlankText(c(d).ObjectNaim); }, QStringLiteral("Не введено наименование объекта"), 1),
      Test([c](auto& d) { return BlankText(c(d).PostIndex); }, QStringLiteral("Не введен почтовый индекс"), 2),
      Test([c](auto& d) { return BlankText(c(d).ObjectAdress); }, QStringLiteral("Не введен адрес объекта"), 3),
      Test([c](auto& d) { return std::floor(c(d).RegRightDate) < std::floor(c(d).BayDate); },
           QStringLiteral("Дата регистрации прав собственности меньше даты приобретения"), 4),
      // The frame's year field takes any four digits; a year its up-down
      // cannot reach (an empty field or 0 are stored as 1997) is reported
      // before the year is compared with the dates.
      Use(Test(
              [c](auto& d) {
                const int use = dates::YearOf(c(d).BeginningUsePrivilegeDate);
                return use < 1999 || use > 2002;
              },
              QStringLiteral("Год начала пользования льготой должен быть в пределах от 1999 до 2002"), 5),
          TCheckUse::FrameOnly),
      Test(
          [c](auto& d) {
            // Only years after 2000 are compared with the registration year. Example: use in 2001
            // with registration in 2002 fails, while use in 2000 is not compared.
            const int use = dates::YearOf(c(d).BeginningUsePrivilegeDate);
            return use > 2000 && use < dates::YearOf(c(d).RegRightDate);
          },
          QStringLiteral("Год начала пользования льготой меньше даты регистрации прав собственности"), 5),
      Test([c](auto& d) { return dates::YearOf(c(d).BeginningUsePrivilegeDate) < dates::YearOf(c(d).BayDate); },
           QStringLiteral("Год начала пользования льготой меньше даты приобретения"), 5),
  };
}

// Each row gives a section id, its caption, a condition (left empty for the first three rows) and
// its tests. Two rows share kStandartSocial with different captions and conditions, and the two
// person rows share one caption.
std::vector<TCheckSection> BuildSectionChecks() {
  using namespace check_section;
  const QString person = QStringLiteral("Сведения о декларанте");
  return {
      {kInitialData, QStringLiteral("Задание условий"), {},
       {Test([](auto& d) { return d.InspectionNumber.empty(); }, QStringLiteral("Не введен номер инспекции"), 1)}},
      {kPersonNaim, person, {}, PersonNaimTests()},
      {kPersonAddress, person, {},
       {Test([](auto& d) { return Person(d).RegionCode == 0; },
             QStringLiteral("Не указан регион постоянного местожительства"), 2),
        Test([](auto& d) { return Person(d).Area.empty() && Person(d).Street.empty(); },
             QStringLiteral("Не указан населенный пункт (село, поселок) или улица (проспект, переулок)"), 5)}},
      {kThirteen, QStringLiteral("Доходы, облагаемые по ставке 13%"),
       [](auto& d) { return Declares(d, mTDeclaration::kSectionRussian); }, ThirteenTests()},
      {kCurrency, QStringLiteral("Доходы в валюте"),
       [](auto& d) { return Declares(d, mTDeclaration::kSectionCurrency); }, {FirstOfAll(CurrencyFaults, CurrencyMessages())}},
      {kBusiness, QStringLiteral("Доходы от предпринимательской деятельности"),
       [](auto& d) { return Declares(d, mTDeclaration::kSectionBusiness); }, {FirstOfAll(BusinessFaults, {NoBusinessIncome(), BusinessExpensesExceed()})}},
      {kStandartSocial, QStringLiteral("Социальные вычеты"), [](auto& d) { return d.Sections() != 0; },
       {Test(NoSocialData, QStringLiteral("Не введены данные по социальным налоговым вычетам"), 1)}},
      {kStandartSocial, QStringLiteral("Стандартные вычеты"),
       [](auto& d) {
         // This row applies only when some section is declared, Zayava is false, the standard
         // deduction is claimed, and the 13% income is declared without business income.
         const mTStandartDeduct& st = d.StandartDeduct;
         return d.Sections() != 0 && !st.Zayava && st.GrantingStanDeduct &&
                Declares(d, mTDeclaration::kSectionRussian) && !Declares(d, mTDeclaration::kSectionBusiness);
       },
       // Only the whole check sees the other sections' sources; the frame
       // itself checks the social deductions only.
       {Use(Test(TwoWorkplacesAtOnce,
                 QStringLiteral("Вы не могли получать стандартные вычеты, работая в нескольких местах "
                                "ОДНОВРЕМЕННО. Напишите заявление на перерасчет."),
                 2),
            TCheckUse::WholeOnly)}},
      {kConstruction, QStringLiteral("Имущественный налоговый вычет"),
       [](auto& d) { return d.Sections() != 0 && d.ConstructionDeduct.GrantingDeduct; }, ConstructionTests()},
  };
}

}  // namespace

const std::vector<TCheckSection>& SectionChecks() {
  // Built on the first call, since a function-local static is initialised once even across
  // threads, and shared by every caller after that.
  static const std::vector<TCheckSection> table = BuildSectionChecks();
  return table;
}
