// Reading the inspection list and the currency rates, and the rate lookup.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "base/date_time.h"
#include "entry/reference_files.h"

namespace {
// Returns the full path of the new file; QFile closes when it leaves scope, so the bytes are on
// disk before the path is loaded.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

// Maps by offset: U+0410 'А' becomes 0xC0 and U+044F 'я' becomes 0xFF; any other character keeps
// only its low byte, which leaves the ASCII markup unchanged.
QByteArray Cp1251(const QString& text) {
  // Russian letters are enough here: А..я map to 0xC0..0xFF.
  QByteArray out;
  for (QChar c : text) {
    const ushort u = c.unicode();
    out += (u >= 0x0410 && u <= 0x044F) ? char(u - 0x0410 + 0xC0) : char(u);
  }
  return out;
}
}  // namespace

// Each slot writes a reference file into a temporary directory and loads it back, or builds rates
// in memory to test the date lookup.
class TReferenceFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void inspectionsInFileOrder();
  void currencyRatesInDeclaredEncoding();
  void rateLookup_data();
  void rateLookup();
  void malformedDatesAreSkipped_data();
  void malformedDatesAreSkipped();
  void missingOrBrokenFilesAreAbsent();
  void shippedRatesFile();
};

// The loader keeps file order, ignores extra attributes such as Other, and takes an element's text
// without nested markup, so the third name loses its b tags.
void TReferenceFilesTest::inspectionsInFileOrder() {
  QTemporaryDir dir;
  const QString path = Write(dir, u"InspectionNumbers.xml"_qs, Cp1251(uR"(<?xml version="1.0" encoding="windows-1251"?>
<Inspections>
  <I Code="7701">ИМНС N 1 по г. Москве</I>
  <I Code="7702" Other="x">ИМНС N 2 по г. Москве</I>
  <I Code="5001"><b>ИМНС</b> по г. Балашихе</I>
</Inspections>)"_qs));
  const auto list = LoadInspectionNumbers(path);
  QVERIFY(list);
  QCOMPARE(list->size(), size_t(3));
  QCOMPARE((*list)[0].Code, u"7701"_qs);
  QCOMPARE((*list)[0].Name, u"ИМНС N 1 по г. Москве"_qs);
  QCOMPARE((*list)[2].Code, u"5001"_qs);
  QCOMPARE((*list)[2].Name, u"ИМНС по г. Балашихе"_qs);
}

void TReferenceFilesTest::currencyRatesInDeclaredEncoding() {
  QTemporaryDir dir;
  // The bytes are windows-1251, as the XML declaration states, so the names compared below come
  // back right only if the loader decodes by that declaration.
  const QString path = Write(dir, u"CurrencyRates.xml"_qs, Cp1251(uR"(<?xml version="1.0" encoding="windows-1251"?>
<Rates>
  <Currency Code="840" Name="Доллар США" Quantity="1">
    <Rate Date="01.01.2002" Rate="30,1372"/>
    <Rate Date="03.01.2002" Rate="30,2000"/>
  </Currency>
  <Currency Code="392" Name="Японская иена" Quantity="100"/>
</Rates>)"_qs));
  const auto rates = LoadCurrencyRates(path);
  QVERIFY(rates);
  QCOMPARE(rates->Currencies.size(), size_t(2));
  const TCurrencyEntry* usd = rates->FindCurrency(u"840"_qs);
  QVERIFY(usd);
  QCOMPARE(usd->Name, u"Доллар США"_qs);
  QCOMPARE(usd->Quotes.size(), size_t(2));
  // Rates stay text with a comma as the decimal sign, as in "30,2000", rather than numbers.
  QCOMPARE(usd->Quotes[1].RateText, u"30,2000"_qs);
  // A currency without quotations has a name but no rate.
  QCOMPARE(rates->FindCurrency(u"392"_qs)->QuantityText, u"100"_qs);
  // A currency found by code but without quotes yields a null rate; an unknown code yields no
  // currency at all.
  QVERIFY(!rates->FindRate(u"392"_qs, dates::EncodeDate(2002, 6, 1)));
  QVERIFY(!rates->FindCurrency(u"999"_qs));
}

// With quotes dated the 10th, 5th and 20th in that order, an exact date wins; otherwise the last
// earlier quote in file order serves, not the nearest: on the 15th both the 10th and the 5th are
// earlier, and the 5th, later in the file, is returned.
void TReferenceFilesTest::rateLookup_data() {
  QTest::addColumn<int>("day");
  QTest::addColumn<QString>("rate");  // empty: no rate
  // File order is not date order here on purpose: 10th, 5th, 20th.
  QTest::newRow("exact date") << 5 << u"5"_qs;
  QTest::newRow("between: the last earlier one in file order") << 15 << u"5"_qs;
  QTest::newRow("after all") << 25 << u"20"_qs;
  QTest::newRow("before all") << 1 << QString();
  QTest::newRow("on the first of them in file order") << 10 << u"10"_qs;
  // On the 4th every quote is later, so there is none, as on the 1st.
  QTest::newRow("only later ones") << 4 << QString();
}

void TReferenceFilesTest::rateLookup() {
  QFETCH(int, day);
  QFETCH(QString, rate);
  TCurrencyRates rates;
  TCurrencyEntry c;
  c.Code = u"978"_qs;
  for (int d : {10, 5, 20})
    c.Quotes.push_back({{}, dates::EncodeDate(2002, 3, d), QString::number(d)});
  rates.Currencies.push_back(c);
  const TCurrencyQuote* q = rates.FindRate(u"978"_qs, dates::EncodeDate(2002, 3, day));
  QCOMPARE(q ? q->RateText : QString(), rate);
  // The time of day of a date of receipt does not move it to another day.
  q = rates.FindRate(u"978"_qs, dates::EncodeDate(2002, 3, day) + 0.75);
  QCOMPARE(q ? q->RateText : QString(), rate);
}

// The good dates are the 1st, 3rd and 9th of January; the bad ones are 31 February, a year-first
// date, a missing or empty Date and a letter month. On the 4th the 3rd's quote serves, on the 31st
// the 9th's.
void TReferenceFilesTest::malformedDatesAreSkipped_data() {
  QTest::addColumn<int>("day");
  QTest::addColumn<QString>("rate");  // empty: no rate
  QTest::newRow("on a good date before a bad one") << 1 << u"30,1372"_qs;
  QTest::newRow("after bad ones: the last good one") << 4 << u"30,2000"_qs;
  QTest::newRow("a good date after bad ones") << 9 << u"30,5753"_qs;
  QTest::newRow("late in the month: the last good one") << 31 << u"30,5753"_qs;
}

void TReferenceFilesTest::malformedDatesAreSkipped() {
  // A supplier's file with a few broken dates still serves every good one.
  QFETCH(int, day);
  QFETCH(QString, rate);
  QTemporaryDir dir;
  const QString path = Write(dir, u"CurrencyRates.xml"_qs, Cp1251(uR"(<?xml version="1.0" encoding="windows-1251"?>
<Rates>
  <Currency Code="840" Name="Доллар США" Quantity="1">
    <Rate Date="01.01.2002" Rate="30,1372"/>
    <Rate Date="03.01.2002" Rate="30,2000"/>
    <Rate Date="31.02.2002" Rate="1,0000"/>
    <Rate Date="2002-01-04" Rate="2,0000"/>
    <Rate Rate="3,0000"/>
    <Rate Date="" Rate="4,0000"/>
    <Rate Date="05.ab.2002" Rate="5,0000"/>
    <Rate Date="09.01.2002" Rate="30,5753"/>
  </Currency>
</Rates>)"_qs));
  const auto rates = LoadCurrencyRates(path);
  QVERIFY(rates);
  // All eight Rate elements are kept, bad dates included; only the lookup passes over them.
  QCOMPARE(rates->Currencies.front().Quotes.size(), size_t(8));
  const TCurrencyQuote* q = rates->FindRate(u"840"_qs, dates::EncodeDate(2002, 1, day));
  QCOMPARE(q ? q->RateText : QString(), rate);
}

// A missing file, XML with an unclosed element and an empty file all give no result rather than an
// empty list.
void TReferenceFilesTest::missingOrBrokenFilesAreAbsent() {
  QTemporaryDir dir;
  QVERIFY(!LoadInspectionNumbers(dir.filePath(u"none.xml"_qs)));
  QVERIFY(!LoadCurrencyRates(dir.filePath(u"none.xml"_qs)));
  const QString broken = Write(dir, u"b.xml"_qs, "<Rates><Currency Code=\"840\"></Rates>");
  QVERIFY(!LoadCurrencyRates(broken));
  // The inspection loader also refuses the broken rates file, since it is not well-formed XML
  // either.
  QVERIFY(!LoadInspectionNumbers(broken));
  QVERIFY(!LoadInspectionNumbers(Write(dir, u"e.xml"_qs, "")));
}

// FISNAR_RATES_FILE is a path given by the build; the test is skipped when no file is there.
void TReferenceFilesTest::shippedRatesFile() {
  // The file the build generates beside the program.
  const QString path = QStringLiteral(FISNAR_RATES_FILE);
  if (!QFile::exists(path)) QSKIP("the rates file is generated with the program");
  const auto rates = LoadCurrencyRates(path);
  QVERIFY(rates);
  QCOMPARE(rates->Currencies.size(), size_t(14));
  const TCurrencyQuote* q = rates->FindRate(u"840"_qs, dates::EncodeDate(2002, 1, 1));
  QVERIFY(q);
  QCOMPARE(q->RateText, u"30,1372"_qs);
  q = rates->FindRate(u"840"_qs, dates::EncodeDate(2002, 3, 2));
  QVERIFY(q);
  QCOMPARE(q->RateText, u"30,9436"_qs);
  // A Sunday has no quotation of its own: Saturday's serves.
  q = rates->FindRate(u"840"_qs, dates::EncodeDate(2002, 3, 3));
  QVERIFY(q);
  QCOMPARE(q->DateText, u"02.03.2002"_qs);
  // Every currency needs a name, a positive quantity and quotes in strictly rising date order, so
  // in this file the file order and the date order agree.
  for (const TCurrencyEntry& c : rates->Currencies) {
    QVERIFY(!c.Name.isEmpty());
    QVERIFY(c.QuantityText.toInt() > 0);
    for (size_t i = 1; i < c.Quotes.size(); ++i) QVERIFY(c.Quotes[i - 1].Date < c.Quotes[i].Date);
  }
}

QTEST_MAIN(TReferenceFilesTest)
#include "reference_files_test.moc"
