// The arithmetic of the foreign-currency section: the rouble sums worked out
// from what its fields hold, and the date its picker shows switched off.
#include <QTest>

#include "base/date_time.h"
#include "entry/currency_conversion.h"
#include "entry/income_date_edit.h"

class TCurrencyConversionTest : public QObject {
  Q_OBJECT
 private slots:
  void roubles_data();
  void roubles();
  void switchedOffDay_data();
  void switchedOffDay();
  void dateEditKeepsTo2002();
};

// Amount, units and rate are typed with a decimal comma; shown is the expected rouble text.
void TCurrencyConversionTest::roubles_data() {
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("units");
  QTest::addColumn<QString>("rate");
  QTest::addColumn<QString>("shown");
  // 1000 × 2500 / 100 = 25000; whole sums are shown with no decimal part.
  QTest::newRow("100 units quoted") << u"1000,00"_qs << u"100"_qs << u"2500,00"_qs << u"25000"_qs;
  QTest::newRow("one unit") << u"1,00"_qs << u"1"_qs << u"31,85"_qs << u"31,85"_qs;
  // 1000 × 30,9436 / 1 = 30943,6; trailing zeros are dropped from the kopecks.
  QTest::newRow("four-decimal rate") << u"1000"_qs << u"1"_qs << u"30,9436"_qs << u"30943,6"_qs;
  // 250 × 45,6789 / 100 = 114,197…, rounded to 114,20 and shown as 114,2.
  QTest::newRow("rounded up to the kopeck") << u"250"_qs << u"100"_qs << u"45,6789"_qs << u"114,2"_qs;
  // 0,25 × 0,1 = 0,025, an exact tie, goes down to the even 0,02; 0,035 goes up to 0,04.
  QTest::newRow("tie to the even kopeck, down") << u"0,25"_qs << u"1"_qs << u"0,1"_qs << u"0,02"_qs;
  QTest::newRow("tie to the even kopeck, up") << u"0,35"_qs << u"1"_qs << u"0,1"_qs << u"0,04"_qs;
  // 9999999,99 × 9999,99 = 99999899900,0001, which must round to 99999899900 with no overflow or
  // loss.
  QTest::newRow("largest amount and rate") << u"9999999,99"_qs << u"1"_qs << u"9999,99"_qs
                                           << u"99999899900"_qs;
  // A zero or missing units count, rate or amount gives 0 instead of a division by zero or an
  // error.
  QTest::newRow("units 0") << u"1000"_qs << u"0"_qs << u"30"_qs << u"0"_qs;
  QTest::newRow("units empty") << u"1000"_qs << QString() << u"30"_qs << u"0"_qs;
  QTest::newRow("rate empty") << u"1000"_qs << u"1"_qs << QString() << u"0"_qs;
  QTest::newRow("rate 0") << u"1000"_qs << u"1"_qs << u"0,00"_qs << u"0"_qs;
  QTest::newRow("amount empty") << QString() << u"1"_qs << u"30"_qs << u"0"_qs;
}

void TCurrencyConversionTest::roubles() {
  QFETCH(QString, amount);
  QFETCH(QString, units);
  QFETCH(QString, rate);
  QFETCH(QString, shown);
  // Goes through Roubles and then MoneyText, so both the arithmetic and the formatting are
  // checked.
  QCOMPARE(currency_conversion::MoneyText(currency_conversion::Roubles(amount, units, rate)), shown);
}

void TCurrencyConversionTest::switchedOffDay_data() {
  QTest::addColumn<double>("today");
  QTest::addColumn<double>("shown");
  const double first = dates::EncodeDate(2002, 1, 1);
  // The half day is dropped: the shown day has no time of day.
  QTest::newRow("today in 2002") << dates::EncodeDate(2002, 7, 14) + 0.5 << dates::EncodeDate(2002, 7, 14);
  QTest::newRow("last day of 2002") << dates::EncodeDate(2002, 12, 31) << dates::EncodeDate(2002, 12, 31);
  // A day outside the edit's year turns into its first day, whether it is later or earlier; SetDay
  // below does not do this.
  QTest::newRow("today later") << dates::EncodeDate(2026, 12, 13) << first;
  QTest::newRow("today earlier") << dates::EncodeDate(2001, 12, 31) << first;
}

void TCurrencyConversionTest::switchedOffDay() {
  QFETCH(double, today);
  QFETCH(double, shown);
  QCOMPARE(TIncomeDateEdit::SwitchedOffDay(today), shown);
}

void TCurrencyConversionTest::dateEditKeepsTo2002() {
  TIncomeDateEdit edit;
  // A fresh edit opens on the first day of its year.
  QCOMPARE(edit.date(), QDate(2002, 1, 1));
  QCOMPARE(edit.displayFormat(), u"dd.MM.yyyy"_qs);
  QVERIFY(edit.calendarPopup());
  edit.SetDay(dates::EncodeDate(2002, 3, 2));
  QCOMPARE(edit.text(), u"02.03.2002"_qs);
  QCOMPARE(edit.Day(), dates::EncodeDate(2002, 3, 2));
  // SetDay moves a later day to the last day of the year and an earlier one to the first.
  edit.SetDay(dates::EncodeDate(2003, 2, 1));
  QCOMPARE(edit.date(), QDate(2002, 12, 31));
  edit.SetDay(dates::EncodeDate(2001, 2, 1));
  QCOMPARE(edit.date(), QDate(2002, 1, 1));
  // Stepping past the end of the year stays in it.
  edit.setDate(QDate(2002, 12, 31));
  edit.setCurrentSection(QDateTimeEdit::DaySection);
  // Only the year is checked after the step, so stopping at the last day and wrapping within the
  // year both pass.
  edit.stepBy(1);
  QCOMPARE(edit.date().year(), 2002);
}

QTEST_MAIN(TCurrencyConversionTest)
#include "currency_conversion_test.moc"
