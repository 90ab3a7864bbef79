// The whole-declaration check as a table over model fixtures: which fault
// comes first, in which section, with which focus code.
#include <QTest>
#include <functional>

#include "base/date_time.h"
#include "declaration_builder.h"
#include "entry/declaration_check.h"
#include "entry/frame_currency.h"
#include "model/declaration.h"
#include "scripted_prompter.h"

namespace {
using TSetup = std::function<void(mTDeclaration&)>;

// A declaration that passes: 13 % incomes declared, no source yet.
void Complete(mTDeclaration& d) {
  // Only the Russian-income section is switched on. With the inspection number and
  // CompleteTaxpayer's fields set, the whole check reports no fault, as the "complete" row
  // expects.
  d.SetSections(mTDeclaration::kSectionRussian);
  d.InspectionNumber = "7701";
  test_support::CompleteTaxpayer(d);
}

// Adds one 13 % source holding a single income entry, the held sum and the primary-workplace flag.
// It spreads the income evenly over the given months (index 2 is March, going by the row names
// below) and returns the new source's index, so callers can change it further.
int AddSource(mTDeclaration& d, Money income, Money hold, bool primary, std::initializer_list<int> months) {
  auto* list = d.ThirteenPercentList();
  const int i = list->Add();
  mTThirteenPercent& s = list->Get(i);
  mTSourseIncome e;
  e.IncomeSum = income;
  s.AddIncome(e);
  s.HoldSum = hold;
  s.PrimaryWorkplace = primary;
  // The split uses integer division of the raw amount. 10000 roubles over months {0, 1} gives each
  // month half, and any remainder is left out of the months. With no months the share is zero and
  // the loop below does nothing.
  const Money share = months.size() ? Money::FromRaw(income.Raw() / qint64(months.size())) : Money();
  for (int m : months) s.SetMonth(m, share);
  return i;
}
}  // namespace

// Registers the std::function alias with the meta-type system, so a QTest column of type TSetup
// can store one per row and QFETCH can return it.
Q_DECLARE_METATYPE(TSetup)

class TDeclarationCheckTest : public QObject {
  Q_OBJECT
 private slots:
  void firstFault_data();
  void firstFault();
  void answers();
  void frameCheckShapes_data();
  void frameCheckShapes();
  void frameAndWholeShareTheTable();
};

// Each row applies one change to the complete declaration and names the first fault the whole
// check shows: its section caption, its message, and the section and focus codes decoded from the
// result. A row with an empty message expects no dialog at all.
void TDeclarationCheckTest::firstFault_data() {
  QTest::addColumn<TSetup>("setup");
  QTest::addColumn<QString>("section");
  QTest::addColumn<QString>("message");  // empty: passes
  QTest::addColumn<int>("sectionCode");
  QTest::addColumn<int>("focus");
  const Money k10 = Money::FromRoubles(10000);
  // A pass gives focus 0, but its section code is not fixed: it is 9 here and 3 in the last row,
  // where no income section is on.
  QTest::newRow("complete") << TSetup([](mTDeclaration&) {}) << QString() << QString() << 9 << 0;
  QTest::newRow("new declaration") << TSetup([](mTDeclaration& d) { d.InspectionNumber.clear(); })
      << u"Задание условий"_qs << u"Не введен номер инспекции"_qs << 1 << 1;
  QTest::newRow("patronymic") << TSetup([](mTDeclaration& d) { d.PersonInformation.Patronymic.clear(); })
      << u"Сведения о декларанте"_qs << u"Не введено отчество"_qs << 2 << 3;
  // A new document's sex and dates are not given: the check asks for each.
  QTest::newRow("no sex") << TSetup([](mTDeclaration& d) { d.PersonInformation.Sex.clear(); })
                          << u"Сведения о декларанте"_qs << u"Не указан пол"_qs << 2 << 11;
  // Zero in RegDate counts as a date not given. The check then reports the date of issue with
  // focus 7, the same focus as the 14-year rule below.
  QTest::newRow("no date of issue")
      << TSetup([](mTDeclaration& d) { d.PersonInformation.RegDate = 0; })
      << u"Сведения о декларанте"_qs
      << u"Не указана дата выдачи документа, удостоверяющего личность"_qs << 2 << 7;
  QTest::newRow("no birth date") << TSetup([](mTDeclaration& d) {
    d.PersonInformation.BirthDate = 0;
  }) << u"Сведения о декларанте"_qs
                                 << u"Не указана дата рождения"_qs << 2 << 8;
  // Ten digits are refused here because the person's INN must be 12 digits long.
  QTest::newRow("person's INN of 10 digits")
      << TSetup([](mTDeclaration& d) { d.PersonInformation.INN = "1234567894"; })
      << u"Сведения о декларанте"_qs << u"Длина ИНН должна быть равна 12 цифрам"_qs << 2 << 4;
  QTest::newRow("no document kind") << TSetup([](mTDeclaration& d) { d.PersonInformation.DocType = 0; })
      << u"Сведения о декларанте"_qs << u"Не указан документ, удостоверяющий личность"_qs << 2 << 5;
  // These two dates, one day apart, sit on either side of the 14-year rule, measured against the
  // birth date that CompleteTaxpayer sets. The first fails with focus 7, and the second passes
  // with section 9 and focus 0.
  QTest::newRow("issued at 13") << TSetup([](mTDeclaration& d) { d.PersonInformation.RegDate = dates::EncodeDate(1984, 5, 1); })
      << u"Сведения о декларанте"_qs << u"Дата выдачи документа должна быть больше даты рождения как минимум на 14 лет"_qs << 2 << 7;
  QTest::newRow("issued at 14 and a day") << TSetup([](mTDeclaration& d) { d.PersonInformation.RegDate = dates::EncodeDate(1984, 5, 2); })
      << QString() << QString() << 9 << 0;
  // A foreigner with 100 days of stay falls outside the 183–365 range, which the check reports
  // with focus 9.
  QTest::newRow("foreigner, 100 days") << TSetup([](mTDeclaration& d) { d.PersonInformation.IsForeigner = true; d.PersonInformation.InnerDays = "100"; })
      << u"Сведения о декларанте"_qs << u"Число дней пребывания для резидента должно быть в пределах от 183 до 365"_qs << 2 << 9;
  // The region fault has section code 3, though its caption matches the other person rows, which
  // use code 2.
  QTest::newRow("no region") << TSetup([](mTDeclaration& d) { d.PersonInformation.RegionCode = 0; })
      << u"Сведения о декларанте"_qs << u"Не указан регион постоянного местожительства"_qs << 3 << 2;
  // The first source passes. The second holds 20000 against an income of 10000, so the fault shown
  // is the second source's, under section code 4.
  QTest::newRow("second source: tax over income")
      << TSetup([k10](mTDeclaration& d) {
           AddSource(d, k10, Money(), false, {});
           AddSource(d, k10, k10 + k10, false, {});
         })
      << u"Доходы, облагаемые по ставке 13%"_qs
      << u"По данному источнику выплаты общая сумма дохода меньше удержанной суммы"_qs << 4 << 2;
  // Months 0 and 1 each get 5000. Month 1 is then set to 1 rouble, so the months add up to 5001
  // against an income of 10000.
  QTest::newRow("months do not add up")
      << TSetup([k10](mTDeclaration& d) {
           int i = AddSource(d, k10, Money(), true, {0, 1});
           d.ThirteenPercentList()->Get(i).SetMonth(1, Money::FromRoubles(1));
         })
      << u"Доходы, облагаемые по ставке 13%"_qs
      << u"Общая сумма дохода отличается от суммы доходов по месяцам (возможно, Вы забыли разнести по месяцам доходы от продажи имущества и ценных бумаг (7-й пункт справки о доходах))"_qs
      << 4 << 1;
  // Both sources are primary and both have March income (month 2), which the check reports under
  // the standard deductions. The next row shows that setting Zayava removes this fault.
  QTest::newRow("two workplaces in March")
      << TSetup([k10](mTDeclaration& d) {
           AddSource(d, k10, Money(), true, {2});
           AddSource(d, k10, Money(), true, {2, 3});
         })
      << u"Стандартные вычеты"_qs
      << u"Вы не могли получать стандартные вычеты, работая в нескольких местах ОДНОВРЕМЕННО. Напишите заявление на перерасчет."_qs
      << 9 << 2;
  QTest::newRow("two workplaces, recalculation applied for") << TSetup([k10](mTDeclaration& d) {
        AddSource(d, k10, Money(), true, {2});
        AddSource(d, k10, Money(), true, {2});
        d.StandartDeduct.Zayava = true; })
      << QString() << QString() << 9 << 0;
  // The expected focus comes from TfrCurrency::FocusCode rather than a literal number, so this
  // table and the currency frame agree on one numbering.
  QTest::newRow("currency without code") << TSetup([](mTDeclaration& d) {
        d.SetSections(mTDeclaration::kSectionCurrency);
        d.CurrencyIncomeList()->Add(); })
      << u"Доходы в валюте"_qs << u"По данному источнику выплаты не указан код валюты"_qs << 7
      << int(TfrCurrency::FocusCode(1, TfrCurrency::TFault::CurrencyCode));
  // Source by source: the first source's missing income code comes before
  // the second source's missing currency.
  QTest::newRow("currency: the first source first") << TSetup([](mTDeclaration& d) {
        d.SetSections(mTDeclaration::kSectionCurrency);
        // Add returns the new index, which is used at once to reach the entry. This first source
        // has a code, units and a rate, but no income code.
        auto& first = d.CurrencyIncomeList()->Get(d.CurrencyIncomeList()->Add());
        first.CurrencyCode = "840";
        first.Units = 1;
        first.Rate = Money::FromRoubles(31);
        d.CurrencyIncomeList()->Add(); })
      << u"Доходы в валюте"_qs << u"По данному источнику выплаты не указан код дохода"_qs << 7
      << int(TfrCurrency::FocusCode(1, TfrCurrency::TFault::IncomeCode));
  // A single month's income of 100 roubles against 200 roubles of expenses.
  QTest::newRow("business expenses over income") << TSetup([](mTDeclaration& d) {
        d.SetSections(mTDeclaration::kSectionBusiness);
        auto& b = d.BusinessIncomeList()->Get(d.BusinessIncomeList()->Add());
        b.SetMonthIncome(0, Money::FromRoubles(100));
        b.ResultExpense = Money::FromRoubles(200); })
      << u"Доходы от предпринимательской деятельности"_qs << u"По данному источнику выплаты сумма расходов превышает сумму доходов"_qs << 8 << 1;
  QTest::newRow("social deductions without sums") << TSetup([](mTDeclaration& d) { d.SocialDeduct.GrantingSocDeduct = true; })
      << u"Социальные вычеты"_qs << u"Не введены данные по социальным налоговым вычетам"_qs << 9 << 1;
  // Every other required property field is filled, so the first fault is the start of use (2000)
  // falling before the purchase (2001), with focus 5.
  QTest::newRow("property: use from 2000, bought 2001") << TSetup([](mTDeclaration& d) {
        auto& c = d.ConstructionDeduct;
        c.GrantingDeduct = true;
        c.ObjectNaim = "Квартира";
        c.PostIndex = "101000";
        c.ObjectAdress = "Москва";
        c.BayDate = dates::EncodeDate(2001, 3, 1);
        c.RegRightDate = dates::EncodeDate(2001, 6, 1);
        c.BeginningUsePrivilegeDate = dates::EncodeDate(2000, 1, 1); })
      << u"Имущественный налоговый вычет"_qs << u"Год начала пользования льготой меньше даты приобретения"_qs << 10 << 5;
  // A name of spaces only counts as not entered.
  QTest::newRow("property: blank name") << TSetup([](mTDeclaration& d) {
        d.ConstructionDeduct.GrantingDeduct = true;
        d.ConstructionDeduct.ObjectNaim = "  "; })
      << u"Имущественный налоговый вычет"_qs << u"Не введено наименование объекта"_qs << 10 << 1;
  // The same social-deduction flag that fails in the row above gives no fault when no income
  // section is on. The deduction checks are not reached at all.
  QTest::newRow("no income kind: no deduction tests") << TSetup([](mTDeclaration& d) {
        d.SetSections(0);
        d.SocialDeduct.GrantingSocDeduct = true; })
      << QString() << QString() << 3 << 0;
}

// Builds the complete declaration, applies the row's change, and answers the whole check with
// kFix. It then compares the messages shown, the last event's section, and both fields packed into
// the 32-bit result.
void TDeclarationCheckTest::firstFault() {
  QFETCH(TSetup, setup);
  QFETCH(QString, section);
  QFETCH(QString, message);
  QFETCH(int, sectionCode);
  QFETCH(int, focus);
  mTDeclaration d;
  Complete(d);
  setup(d);
  TScriptedPrompter prompter;
  // Each row expects at most one message, so a kFix answer ends the whole check at the first fault
  // it shows.
  prompter.CheckAll(check_answer::kFix);
  const uint32_t r = CheckDeclaration(prompter, nullptr, d);
  const QStringList shown = prompter.Texts(TScriptedPrompter::TKind::CheckAllError);
  QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
  // The last recorded event belongs to the single fault shown.
  if (!message.isEmpty()) QCOMPARE(prompter.Events().back().Section, section);
  QCOMPARE(int(CheckSectionOf(r)), sectionCode);
  QCOMPARE(int(CheckFocusOf(r)), focus);
}

// Two faults are present, no surname and no name. Answering kSkip on the whole-check dialog
// cancels: the focus part becomes kCheckCancelled, the section stays the person's, and the second
// fault is never shown.
void TDeclarationCheckTest::answers() {
  mTDeclaration d;
  Complete(d);
  d.PersonInformation.SurName.clear();
  d.PersonInformation.Name.clear();
  TScriptedPrompter prompter;
  prompter.CheckAll(check_answer::kSkip);  // "Отмена": one dialog, then the end
  const uint32_t r = CheckDeclaration(prompter, nullptr, d);
  QCOMPARE(CheckFocusOf(r), kCheckCancelled);
  QCOMPARE(CheckSectionOf(r), check_section::kPersonNaim);
  QCOMPARE(prompter.Texts(TScriptedPrompter::TKind::CheckAllError).size(), 1);
}

// Three faults with focus 1, 2 and 3. The result is the focus of the fault answered kFix, or 0
// when none is, and "shown" counts the dialogs. GoOnAfterSkip moves on after kSkip but stops at
// kSkipAll, while StopAtFirst ends after the first dialog whatever the answer.
void TDeclarationCheckTest::frameCheckShapes_data() {
  QTest::addColumn<bool>("stopAtFirst");
  QTest::addColumn<QList<int>>("answers");
  QTest::addColumn<int>("code");
  QTest::addColumn<int>("shown");
  using namespace check_answer;
  // Three faults with focus codes 1, 2, 3.
  QTest::newRow("fix the first") << false << QList<int>{kFix} << 1 << 1;
  QTest::newRow("skip, then fix") << false << QList<int>{kSkip, kFix} << 2 << 2;
  QTest::newRow("skip all") << false << QList<int>{kSkip, kSkipAll} << 0 << 2;
  QTest::newRow("skip every one") << false << QList<int>{kSkip, kSkip, kSkip} << 0 << 3;
  QTest::newRow("stopping: fix") << true << QList<int>{kFix} << 1 << 1;
  QTest::newRow("stopping: skip ends it") << true << QList<int>{kSkip} << 0 << 1;
  QTest::newRow("stopping: skip all ends it") << true << QList<int>{kSkipAll} << 0 << 1;
}

void TDeclarationCheckTest::frameCheckShapes() {
  QFETCH(bool, stopAtFirst);
  QFETCH(QList<int>, answers);
  QFETCH(int, code);
  QFETCH(int, shown);
  TScriptedPrompter prompter;
  // Answers are queued in this order. prompter.Done() below checks that the queued answers were
  // used up.
  for (int a : answers) prompter.Check(a);
  const std::vector<TCheckFault> faults = {
      {u"Раздел"_qs, u"первая"_qs, 1}, {u"Раздел"_qs, u"вторая"_qs, 2}, {u"Раздел"_qs, u"третья"_qs, 3}};
  // The frame-level result is a 16-bit focus code, while CheckDeclaration returns 32 bits holding
  // both section and focus.
  const uint16_t r = AskCheckErrors(prompter, nullptr, faults,
                                    stopAtFirst ? TCheckShape::StopAtFirst : TCheckShape::GoOnAfterSkip);
  QCOMPARE(int(r), code);
  QCOMPARE(prompter.Texts(TScriptedPrompter::TKind::CheckError).size(), shown);
  QVERIFY(prompter.Done());
  QCOMPARE(prompter.Events().front().Section, u"Раздел"_qs);
}

void TDeclarationCheckTest::frameAndWholeShareTheTable() {
  // A frame's check asks every fault of its section in table order; the
  // whole check shows the first of them.
  mTDeclaration d;
  Complete(d);
  d.PersonInformation.Name.clear();
  d.PersonInformation.DocType = 0;
  d.PersonInformation.Serial.clear();
  // FrameOnly asks for every fault of the person section in table order, rather than only the
  // first one as the whole check shows.
  const std::vector<TCheckFault> faults = SectionFaults(d, check_section::kPersonNaim, TCheckUse::FrameOnly);
  QStringList messages;
  QList<int> codes;
  for (const TCheckFault& f : faults) {
    messages << f.Message;
    codes << f.Focus;
    QCOMPARE(f.Section, u"Сведения о декларанте"_qs);
  }
  QCOMPARE(messages, (QStringList{u"Не введено имя"_qs, u"Не указан документ, удостоверяющий личность"_qs,
                                  u"Не указаны серия и номер документа, удостоверяющего личность"_qs}));
  // Two faults can share one focus code: the document kind and the serial number both send the
  // focus to 5.
  QCOMPARE(codes, (QList<int>{2, 5, 5}));

  TScriptedPrompter prompter;
  // Check returns the prompter, so answers can be chained. Skip, skip, fix reaches the third
  // fault, whose focus 5 is returned after all three messages are shown in order.
  prompter.Check(check_answer::kSkip).Check(check_answer::kSkip).Check(check_answer::kFix);
  QCOMPARE(int(RunFrameCheck(prompter, nullptr, d, check_section::kPersonNaim, TCheckShape::GoOnAfterSkip)), 5);
  QCOMPARE(prompter.Texts(TScriptedPrompter::TKind::CheckError), messages);

  // Clear empties the prompter, so the texts compared next come from the whole check alone.
  prompter.Clear();
  prompter.CheckAll(check_answer::kFix);
  // The whole check shows only the first of the three faults and returns its focus, 2.
  const uint32_t whole = CheckDeclaration(prompter, nullptr, d);
  QCOMPARE(prompter.Texts(TScriptedPrompter::TKind::CheckAllError), QStringList{messages.front()});
  QCOMPARE(int(CheckFocusOf(whole)), 2);
}

// Supplies main(), running each private slot in declaration order.
QTEST_MAIN(TDeclarationCheckTest)
#include "declaration_check_test.moc"
