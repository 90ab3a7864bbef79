// Taxpayer numbers and the source check, as tables.
#include <QTest>

#include "entry/primary_check.h"
#include "scripted_prompter.h"

// Qt Test runs each private slot as one test; a slot whose name ends in _data fills a table, and
// its partner without the suffix runs once per row, reading that row's values with QFETCH.
class TPrimaryCheckTest : public QObject {
  Q_OBJECT
 private slots:
  void checkInn_data();
  void checkInn();
  void checkKpp();
  void checkSource_data();
  void checkSource();
  void sourceAnswers();
};

// In these rows kind 0 accepts both lengths, kind 1 turns down a 12-digit number with 3 and kind 2
// a 10-digit one with 4; 1 stands for nothing but blanks, 2 for a length other than 10 or 12, and
// 5 for a digit that fails its check.
void TPrimaryCheckTest::checkInn_data() {
  QTest::addColumn<QString>("inn");
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("result");
  QTest::newRow("10 digits, any") << u"1234567894"_qs << 0 << 0;
  QTest::newRow("10 digits, organisation") << u"1234567894"_qs << 1 << 0;
  QTest::newRow("10 digits, person") << u"1234567894"_qs << 2 << 4;
  QTest::newRow("10 digits, last digit changed") << u"1234567895"_qs << 0 << 5;
  QTest::newRow("12 digits, any") << u"123456789047"_qs << 0 << 0;
  QTest::newRow("12 digits, person") << u"123456789047"_qs << 2 << 0;
  QTest::newRow("12 digits, organisation") << u"123456789047"_qs << 1 << 3;
  QTest::newRow("12 digits, eleventh changed") << u"123456789057"_qs << 0 << 5;
  QTest::newRow("12 digits, twelfth changed") << u"123456789048"_qs << 2 << 5;
  QTest::newRow("a real organisation") << u"7707083893"_qs << 1 << 0;
  QTest::newRow("a real person") << u"500100732259"_qs << 2 << 0;
  QTest::newRow("blanks around") << u"  1234567894 "_qs << 0 << 0;
  QTest::newRow("blanks only") << u"   "_qs << 0 << 1;
  // Emptiness is reported before the kind is weighed: an empty number asked as kind 2 gives 1, not
  // 4.
  QTest::newRow("empty") << QString() << 2 << 1;
  QTest::newRow("11 digits") << u"12345678901"_qs << 0 << 2;
  // Ten characters pass the length test, so the letter is caught later and shares code 5 with a
  // wrong check digit.
  QTest::newRow("a letter") << u"12345678a4"_qs << 0 << 5;
}

void TPrimaryCheckTest::checkInn() {
  QFETCH(QString, inn);
  QFETCH(int, kind);
  QFETCH(int, result);
  // The cast turns CheckINN's result into the int the table holds, so QCOMPARE compares like with
  // like.
  QCOMPARE(int(CheckINN(inn, kind)), result);
}

// Surrounding blanks are trimmed before the length is taken, blanks alone count as empty (1), and
// both eight and ten digits give 2.
void TPrimaryCheckTest::checkKpp() {
  QCOMPARE(CheckKPP(u"123456789"_qs), 0);
  QCOMPARE(CheckKPP(u" 123456789 "_qs), 0);
  QCOMPARE(CheckKPP(u""_qs), 1);
  QCOMPARE(CheckKPP(u"  "_qs), 1);
  QCOMPARE(CheckKPP(u"12345678"_qs), 2);
  QCOMPARE(CheckKPP(u"1234567890"_qs), 2);
}

// In these rows the code follows the field at fault: 1 for the name, 2 for the INN, 3 for the KPP,
// and 0 when the source passes.
void TPrimaryCheckTest::checkSource_data() {
  QTest::addColumn<bool>("dividend");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("inn");
  QTest::addColumn<QString>("kpp");
  QTest::addColumn<QString>("message");  // empty: passes
  QTest::addColumn<int>("code");
  const QString n = u"ООО Ромашка"_qs;
  QTest::newRow("no name") << false << u"  "_qs << QString() << QString()
                           << u"Не заполнено поле \"Наименование источника выплаты\""_qs << 1;
  QTest::newRow("organisation without KPP") << false << n << u"1234567894"_qs << QString() << u"Отсутствует КПП"_qs << 3;
  QTest::newRow("KPP of eight digits") << false << n << u"1234567894"_qs << u"12345678"_qs
                                       << u"Длина КПП должна быть равна 9 цифрам"_qs << 3;
  QTest::newRow("organisation complete") << false << n << u"1234567894"_qs << u"123456789"_qs << QString() << 0;
  QTest::newRow("person with a KPP") << false << n << u"123456789047"_qs << u"123456789"_qs
                                     << u"Длина ИНН для юрлиц должна быть равна 10 цифрам"_qs << 2;
  QTest::newRow("KPP without INN") << false << n << QString() << u"123456789"_qs << u"Введите ИНН"_qs << 2;
  // A KPP given alone asks for the INN, but with both left blank the source passes.
  QTest::newRow("neither INN nor KPP") << false << n << QString() << QString() << QString() << 0;
  QTest::newRow("INN of 11 digits") << false << n << u"12345678901"_qs << QString()
                                    << u"Длина ИНН должна быть равна 10 или 12 цифрам"_qs << 2;
  QTest::newRow("INN wrong") << false << n << u"1234567895"_qs << u"123456789"_qs
                             << u"Номер ИНН источника выплаты \"ООО Ромашка\" введен неверно"_qs
                             << 2;
  // The dividend check allows only ten digits, even with no KPP given.
  QTest::newRow("dividends: person's INN") << true << n << u"123456789047"_qs << QString()
                                           << u"Длина ИНН должна быть равна 10 цифрам"_qs << 2;
  QTest::newRow("dividends: wrong INN")
      << true << n << u"1234567895"_qs << u"123456789"_qs
      << u"Номер ИНН источника выплаты \"ООО Ромашка\" введен неверно"_qs << 2;
  QTest::newRow("dividends: complete") << true << n << u"1234567894"_qs << u"123456789"_qs << QString() << 0;
}

void TPrimaryCheckTest::checkSource() {
  QFETCH(bool, dividend);
  QFETCH(QString, name);
  QFETCH(QString, inn);
  QFETCH(QString, kpp);
  QFETCH(QString, message);
  QFETCH(int, code);
  TScriptedPrompter prompter;
  // A kFix answer is queued only for rows that expect a message; answered with kFix, the check
  // returns the code of the fault it showed.
  if (!message.isEmpty()) prompter.Check(check_answer::kFix);
  const QString section = u"Доходы, облагаемые по ставке 13%"_qs;
  // Both checks take the KPP before the INN, the reverse of the table's column order.
  const uint16_t r = dividend ? CheckDividendSource(prompter, nullptr, section, name, kpp, inn)
                              : CheckSource(prompter, nullptr, section, name, kpp, inn);
  QCOMPARE(int(r), code);
  // Only CheckError texts are compared, and the list must be the expected message alone or empty,
  // so a second message fails the row.
  const QStringList shown = prompter.Texts(TScriptedPrompter::TKind::CheckError);
  QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
  // The first recorded event must carry the section passed in, which ties the message to the
  // section being checked.
  if (!shown.isEmpty()) QCOMPARE(prompter.Events().front().Section, section);
}

// Each answer changes the outcome: kSkip goes on to the next fault, kFix stops and returns that
// fault's code, kSkipAll stops at once with 0.
void TPrimaryCheckTest::sourceAnswers() {
  // Empty name, wrong INN, missing KPP: three faults in a row.
  const QString inn = u"1234567895"_qs;
  {
    TScriptedPrompter p;  // skip, then fix: the second fault's code
    p.Check(check_answer::kSkip).Check(check_answer::kFix);
    // The name fault is skipped and the INN fault, whose last digit fails its check, is fixed, so
    // its code 2 comes back after two messages.
    QCOMPARE(int(CheckSource(p, nullptr, {}, {}, {}, inn)), 2);
    QCOMPARE(p.Texts(TScriptedPrompter::TKind::CheckError).size(), 2);
  }
  {
    TScriptedPrompter p;  // skip all ends the check with 0
    p.Check(check_answer::kSkipAll);
    // kSkipAll on the first message returns 0 without showing the rest.
    QCOMPARE(int(CheckSource(p, nullptr, {}, {}, {}, inn)), 0);
    QCOMPARE(p.Texts(TScriptedPrompter::TKind::CheckError).size(), 1);
  }
  {
    TScriptedPrompter p;  // every fault skipped: 0 after all three were shown
    p.Check(check_answer::kSkip).Check(check_answer::kSkip);
    // The test expects two messages for the empty name and the 11-digit INN without a KPP;
    // skipping both returns 0.
    QCOMPARE(int(CheckSource(p, nullptr, {}, {}, {}, u"12345678901"_qs)), 0);
    QCOMPARE(p.Texts(TScriptedPrompter::TKind::CheckError).size(), 2);
    QVERIFY(p.Unexpected().isEmpty());
  }
}

QTEST_MAIN(TPrimaryCheckTest)
#include "primary_check_test.moc"
