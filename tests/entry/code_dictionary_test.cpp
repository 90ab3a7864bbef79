// The code dictionary the program carries, and its two pickers.

#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QtTest>

#include "entry/input_deduct_code.h"
#include "entry/input_income_code.h"
#include "type_keys.h"

namespace {

// Reads column 0 of each top-level row in list order, so comparing against a QStringList checks
// the order of the rows as well as which codes are listed.
QStringList Codes(const TDictionaryPicker& picker) {
  QStringList out;
  for (int i = 0; i < picker.List()->topLevelItemCount(); ++i) out << picker.List()->topLevelItem(i)->text(0);
  return out;
}

// Yields the code only when exactly one row is selected; with none or several it returns an empty
// string, so a stray multi-selection fails the comparison instead of passing on its first row.
QString Selected(const TDictionaryPicker& picker) {
  const auto rows = picker.List()->selectedItems();
  return rows.size() == 1 ? rows.first()->text(0) : QString();
}

}  // namespace

class CodeDictionaryTest : public QObject {
  Q_OBJECT
 private slots:
  // What the dictionary holds, checked where a slip would hurt: counts,
  // names with their odd blanks, and the attributes of each deduction code.
  void Contents() {
    const TIncomeDict& dict = IncomeDictionary();
    // With 52 entries running from 1010 to 4900, the dictionary must keep its stored order from
    // the first entry to the last.
    QCOMPARE(dict.Incomes().size(), size_t{52});
    QCOMPARE(dict.Incomes().front().Code, u"1010"_qs);
    QCOMPARE(dict.Incomes().back().Code, u"4900"_qs);
    // QCOMPARE on QString checks every character, so a reader that trimmed or collapsed spaces
    // would fail these lines.
    QCOMPARE(dict.FindIncome(u"1220"_qs)->Name, u"Выкупная сумма договора страхования (п.3 ст.213 НК) "_qs);
    QCOMPARE(dict.FindIncome(u"2510"_qs)->Name, u"Суммы оплаты за налогоплательщика  товаров (работ, услуг)"_qs);
    QCOMPARE(dict.FindIncome(u"2610"_qs)->Name,
             u"Сумма  мат-ой выгоды за пользование заемными  средствами (35%)"_qs);
    QCOMPARE(dict.FindIncome(u"3100"_qs)->Name, u"Иные доходы, включаемые в налоговую базу источником "_qs);
    // FindDeduction searches only the list of the income it is called on, so 305 is checked as it
    // stands under 1510.
    QCOMPARE(dict.FindIncome(u"1510"_qs)->FindDeduction(u"305"_qs)->Name,
             u"В сумме документально подтвержденных расходов "_qs);
    QCOMPARE(dict.FindIncome(u"2720"_qs)->FindDeduction(u"501"_qs)->Name,
             u"Вычет из стоимости подарка от органицаций и индивидуальных предпринимателей"_qs);

    // Sales ask the month; only they do.
    QStringList sales;
    for (const TIncomeCodeEntry& i : dict.Incomes())
      if (i.IsSale()) sales << i.Code;
    // Comparing with an ordered list also checks that the sale codes come up in dictionary order.
    QCOMPARE(sales, (QStringList{u"1510"_qs, u"1520"_qs, u"1530"_qs, u"1531"_qs, u"1532"_qs, u"1533"_qs}));

    // A deduction code means the same under every income (405 but for its
    // percentage); "0" ends every list that has deductions.
    QHash<QString, TDeductionRule> seen;
    // The percentage of 405 for each income that lists it, kept apart so that the rules can be
    // compared without it.
    QHash<QString, uint16_t> percent405;
    int withDeductions = 0;
    for (const TIncomeCodeEntry& i : dict.Incomes()) {
      if (!i.HasDeductions()) continue;
      ++withDeductions;
      // Every deduction list must end with "0"; the picker rows in DeductPicker_data end with it
      // as well.
      QCOMPARE(i.Deductions.back().Code, u"0"_qs);
      for (const TDeductCodeEntry& d : i.Deductions) {
        TDeductionRule rule = d.Rule();
        // std::exchange returns the old Percent and sets it to 0 in the local copy, so the rule
        // stored and compared for 405 always carries percent 0.
        if (d.Code == u"405"_qs) percent405[i.Code] = std::exchange(rule.Percent, 0);
        // The failure message names the pair as income/deduction, for example "2201/405".
        if (seen.contains(d.Code)) QVERIFY2(seen[d.Code] == rule, qPrintable(i.Code + u'/' + d.Code));
        seen.insert(d.Code, rule);
      }
    }
    // 23 of the 52 incomes have deduction lists, and 18 distinct deduction codes appear across
    // them, "0" included.
    QCOMPARE(withDeductions, 23);
    QCOMPARE(seen.size(), 18);
    QCOMPARE(percent405.value(u"2201"_qs), uint16_t{20});
    QCOMPARE(percent405.value(u"2203"_qs), uint16_t{40});
    QCOMPARE(percent405.value(u"2206"_qs), uint16_t{25});
    // QHash::value returns 0 for a missing key as well, so this line holds both when 2299 lists
    // 405 at 0 % and when 2299 does not list 405.
    QCOMPARE(percent405.value(u"2299"_qs), uint16_t{0});
    // Rules are compared field by field in declaration order: three flags, a Money limit and a
    // percent; "0" has only the second flag set and no limit.
    QVERIFY(seen[u"0"_qs] == (TDeductionRule{false, true, false, Money(), 0}));
    QVERIFY(seen[u"301"_qs] == (TDeductionRule{true, false, true, Money::FromRoubles(1000000), 0}));
    QVERIFY(seen[u"303"_qs] == (TDeductionRule{true, false, true, Money::FromRoubles(125000), 0}));
    QVERIFY(seen[u"307"_qs] == (TDeductionRule{true, true, false, Money(), 0}));
    QVERIFY(seen[u"505"_qs] == (TDeductionRule{true, true, true, Money::FromRoubles(2000), 0}));
    // Stav is compared as a single space, so an empty string would fail.
    QCOMPARE(dict.FindIncome(u"1510"_qs)->FindDeduction(u"301"_qs)->Stav, u" "_qs);  // a blank, as stored
  }

  // The reader reads up to the resource's closing zero byte and refuses
  // anything that is not a dictionary.
  void Reader() {
    const QByteArray good = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><IncomeDict>"
                            "<Income Stav=\"13\" Code=\"2000\" Name=\"\xc7\xe0\xf0\xef\xeb\xe0\xf2\xe0\"/>"
                            "</IncomeDict>";
    // A zero byte followed by junk is appended, so the read succeeds only if parsing stops at that
    // zero byte.
    auto dict = TIncomeDict::Read(good + QByteArray(1, '\0') + "garbage after the end");
    QVERIFY(dict);
    QCOMPARE(dict->Incomes().size(), size_t{1});
    QCOMPARE(dict->Incomes()[0].Name, u"Зарплата"_qs);
    // Three refusals: a wrong root element, an Income element left unclosed, and a Deduction
    // placed directly under the root rather than inside an Income.
    QVERIFY(!TIncomeDict::Read("<Other/>"));
    QVERIFY(!TIncomeDict::Read("<IncomeDict><Income Code=\"1\">"));
    QVERIFY(!TIncomeDict::Read("<IncomeDict><Deduction Code=\"1\"/></IncomeDict>"));
  }

  // Each row gives a rate filter, the number of rows expected and codes that must not be listed.
  void IncomePickerFiltersByRate_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("13 %") << u"13"_qs << 46
                          << QStringList{u"1010"_qs, u"1210"_qs, u"2610"_qs, u"2740"_qs, u"3010"_qs, u"3020"_qs};
    // 46 rows at 13 and 5 at 35 make 51 of 52, and 1010 is absent from both, so it is listed only
    // when no filter is given.
    QTest::newRow("35 %") << u"35"_qs << 5 << QStringList{u"1010"_qs, u"2000"_qs};
    QTest::newRow("all, for foreign currency") << QString() << 52 << QStringList{};
  }
  void IncomePickerFiltersByRate() {
    QFETCH(QString, filter);
    QFETCH(int, rows);
    QFETCH(QStringList, absent);
    // The constructor takes the parent, the current code and the rate filter.
    TfmInputIncomeCode picker(nullptr, QString(), filter);
    const QStringList codes = Codes(picker);
    QCOMPARE(codes.size(), rows);
    for (const QString& code : absent) QVERIFY2(!codes.contains(code), qPrintable(code));
    // The full list is compared only for 35, which also pins the order of its five rows.
    if (filter == u"35"_qs)
      QCOMPARE(codes, (QStringList{u"1210"_qs, u"2610"_qs, u"2740"_qs, u"3010"_qs, u"3020"_qs}));
  }

  void IncomePickerChoice() {
    // Re-opening preselects the current code; an unknown one the first row.
    TfmInputIncomeCode again(nullptr, u"2201"_qs, u"13"_qs);
    QCOMPARE(Selected(again), u"2201"_qs);
    QCOMPARE(again.Name(), u"Авторские вознаграждения за создание литературных произведений"_qs);
    QVERIFY(again.HasDeductions());
    // 2201 is not one of the sale codes collected in Contents, so no month is asked.
    QVERIFY(!again.SaleDate());
    QCOMPARE(again.Rate(), 13);
    TfmInputIncomeCode unknown(nullptr, u"7777"_qs, u"13"_qs);
    // 1100 is the first row because the 13 filter leaves 1010 out of the list.
    QCOMPARE(Selected(unknown), u"1100"_qs);

    // Choosing a row changes the result; the rate follows the row without a filter.
    TfmInputIncomeCode all(nullptr, u"1510"_qs, QString());
    // 1510 is a sale code, so SaleDate is true on opening.
    QVERIFY(all.SaleDate());
    // Making another row current is enough to change Code(); no button is pressed.
    all.List()->setCurrentItem(all.List()->findItems(u"2740"_qs, Qt::MatchExactly).first());
    QCOMPARE(all.Code(), u"2740"_qs);
    // 2740 is one of the 35 % codes, and with no filter Rate follows the chosen row.
    QCOMPARE(all.Rate(), 35);
    QVERIFY(!all.SaleDate());

    // Enter closes with OK, Escape with Cancel.
    TfmInputIncomeCode keys(nullptr, u"2000"_qs, u"13"_qs);
    // Key presses reach the list only once the dialog is shown.
    keys.show();
    TypeKeys(keys.List(), u"\r"_qs);
    QCOMPARE(keys.result(), int(QDialog::Accepted));
    QCOMPARE(keys.Code(), u"2000"_qs);
    TfmInputIncomeCode escape(nullptr, u"2000"_qs, u"13"_qs);
    escape.show();
    // Escape goes to the list widget, yet it must end with the dialog rejected.
    QTest::keyClick(escape.List(), Qt::Key_Escape);
    QCOMPARE(escape.result(), int(QDialog::Rejected));
  }

  // Columns are the income code, the current deduction code, the rows expected in order and the
  // row expected to be selected.
  void DeductPicker_data() {
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("selected");
    // With no current code the first row, 303, is selected.
    QTest::newRow("1530, none yet") << u"1530"_qs << QString()
                                    << QStringList{u"303"_qs, u"304"_qs, u"307"_qs, u"308"_qs, u"0"_qs} << u"303"_qs;
    QTest::newRow("1510, current 302") << u"1510"_qs << u"302"_qs
                                       << QStringList{u"301"_qs, u"302"_qs, u"305"_qs, u"0"_qs} << u"302"_qs;
    // A current code of "0" selects the closing "0" row.
    QTest::newRow("2720") << u"2720"_qs << u"0"_qs << QStringList{u"501"_qs, u"0"_qs} << u"0"_qs;
    // 2000 has no deduction list: no rows, no selection and an empty Code().
    QTest::newRow("wages have none") << u"2000"_qs << QString() << QStringList{} << QString();
  }
  void DeductPicker() {
    QFETCH(QString, income);
    QFETCH(QString, current);
    QFETCH(QStringList, rows);
    QFETCH(QString, selected);
    TfmInputDeductCode picker(nullptr, current, income);
    QCOMPARE(Codes(picker), rows);
    QCOMPARE(Selected(picker), selected);
    QCOMPARE(picker.Code(), selected);
    // OK with nothing to choose is no choice.
    if (rows.isEmpty()) {
      // Pressing OK when there is nothing to choose leaves the result Rejected.
      picker.YesButton()->click();
      QCOMPARE(picker.result(), int(QDialog::Rejected));
    }
  }

  void DeductPickerResult() {
    TfmInputDeductCode picker(nullptr, u"501"_qs, u"2720"_qs);
    QCOMPARE(picker.Name(), u"Вычет из стоимости подарка от органицаций и индивидуальных предпринимателей"_qs);
    // 501 carries the same flags and the same 2000-rouble limit that Contents found for 505.
    QVERIFY(picker.Rule() == (TDeductionRule{true, true, true, Money::FromRoubles(2000), 0}));
    TfmInputDeductCode fee(nullptr, u"405"_qs, u"2202"_qs);
    // Under 2202 the percent of 405 is 30, a value that Contents does not check.
    QCOMPARE(fee.Rule().Percent, uint16_t{30});
    QVERIFY(!fee.Rule().Enabled);
    // A double click closes with OK.
    TfmInputDeductCode clicked(nullptr, QString(), u"2201"_qs);
    clicked.show();
    QTreeWidgetItem* row = clicked.List()->topLevelItem(1);
    const QRect rect = clicked.List()->visualItemRect(row);
    // A single click first makes the row current, so the double click that follows lands on a
    // chosen row.
    QTest::mouseClick(clicked.List()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(clicked.List()->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(clicked.result(), int(QDialog::Accepted));
    QCOMPARE(clicked.Code(), u"405"_qs);
  }
};

QTEST_MAIN(CodeDictionaryTest)
#include "code_dictionary_test.moc"
