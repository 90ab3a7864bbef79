// The foreign-currency section as a user drives it: sources added, edited
// and deleted, the rate found in the rates file or typed, the income and tax
// converted into roubles, the deduction following the rules of its code, the
// section's check and where its faults lead. Dialogs are answered through
// the scripted prompter.
#include "entry/frame_currency.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "base/date_time.h"
#include "entry/flash_button.h"
#include "entry/frame_context.h"
#include "entry/income_date_edit.h"
#include "entry/input_currency_code.h"
#include "entry/input_currency_sourse_income.h"
#include "entry/input_deduct_code.h"
#include "entry/input_income_code.h"
#include "entry/masked_edit.h"
#include "entry/reference_files.h"
#include "model/declaration.h"
#include "scripted_prompter.h"
#include "type_keys.h"

namespace {

// Rates of two currencies: the dollar with quotations out of date order on
// purpose (10th, 5th, 20th of March), the yen quoted per 100 units.
TCurrencyRates Rates() {
  TCurrencyRates rates;
  TCurrencyEntry usd{u"840"_qs, u"Доллар США"_qs, u"1"_qs, {}};
  // The quotations are pushed 10th, 5th, then 20th, so the file order differs from the date order.
  // automaticRate_data relies on this order: a date with no quotation of its own gets the last
  // earlier quotation in file order, not the latest by date.
  for (auto [day, rate] : {std::pair{10, u"31,10"_qs}, {5, u"31,05"_qs}, {20, u"31,20"_qs}})
    usd.Quotes.push_back({QString(), dates::EncodeDate(2002, 3, day), rate});
  // The yen's units of "100" reach the units field unchanged. Its single quotation of 2500,00 is
  // the price of 100 yen.
  TCurrencyEntry jpy{u"392"_qs, u"Иен"_qs, u"100"_qs, {}};
  // This is the only yen quotation, on 1 January 2002. A new source's date is 01.01.2002, so
  // typing 392 on a fresh source already finds a rate, and so does any March date.
  jpy.Quotes.push_back({QString(), dates::EncodeDate(2002, 1, 1), u"2500,00"_qs});
  rates.Currencies = {usd, jpy};
  return rates;
}

// Each fixture built without its own declaration starts from this one. The currency section is set
// before the frame first reads the document.
std::unique_ptr<mTDeclaration> CurrencyDeclaration() {
  auto d = std::make_unique<mTDeclaration>();
  d->SetSections(mTDeclaration::kSectionCurrency);
  return d;
}

// One currency income as a document would hold it.
mTCurrencyIncome& AddIncome(mTDeclaration& d, const std::string& name) {
  auto* list = d.CurrencyIncomeList();
  // Add returns the new record's index, and Get turns it into the reference the caller fills in.
  mTCurrencyIncome& c = list->Get(list->Add());
  c.SourseName = name;
  return c;
}

// The frame on a context of its own, with the rates and a scripted prompter.
struct TFixture {
  // The constructor's member initializer builds the context from the given declaration. With
  // withRates false the context gets no rates, which is the "bare" case where the picker and the
  // automatic box stay disabled.
  explicit TFixture(std::unique_ptr<mTDeclaration> d = CurrencyDeclaration(), bool withRates = true)
      : context(prompter, std::move(d)) {
    // The context keeps only a pointer to the fixture's own rates member. That member is declared
    // before the context and frame, so it outlives both.
    if (withRates) context.SetCurrencyRates(&rates);
    // The frame has no Qt parent, and the unique_ptr owns it. As the last declared member it is
    // destroyed first, before the context and prompter it was built on.
    frame = std::make_unique<TfrCurrency>(nullptr, context);
    frame->resize(900, 600);
  }
  template <class W>
  W* Get(const char* name) const {
    W* w = frame->findChild<W*>(QString::fromLatin1(name));
    // A control missing from the frame ends the whole run here, rather than letting a test
    // dereference null.
    if (!w) qFatal("no control %s", name);
    return w;
  }
  TMaskedEdit* Edit(const char* name) const { return Get<TMaskedEdit>(name); }
  // The pnl... panels are read through this too. findChild<QLineEdit*> must find them, so they
  // have to derive from QLineEdit, or qFatal stops the run.
  QString Text(const char* name) const { return Get<QLineEdit>(name)->text(); }
  QTreeWidget* List() const { return Get<QTreeWidget>("lvSourseIncomeInfo"); }
  // Replaces a field's text as the user would: select all, type.
  // Empties the field and types text (a full field refuses keys typed over
  // its selection, so the old text goes first).
  void Type(const char* name, const QString& text) {
    TMaskedEdit* e = Edit(name);
    // Focus comes first so the keys from TypeKeys reach this field and the frame sees a user edit.
    e->setFocus();
    e->selectAll();
    // With an empty text, only the backspace is sent and the field ends up blank. The "rate empty"
    // row and the empty tax in roubles_data rely on this.
    TypeKeys(e, u"\b"_qs + text);
  }
  // This goes through TFlashButton's own Click rather than a simulated mouse press.
  void Click(const char* name) { Get<TFlashButton>(name)->Click(); }
  // Adds a source through the name dialog.
  void AddSource(const QString& name) {
    // The answer must be scripted before the click, because the frame opens the dialog inside
    // Click. The callback fills in the name and accepts whatever it is, even blanks, so rejecting
    // a blank name is left to the frame.
    prompter.Dialog([name](QDialog& d) {
      static_cast<TfmInputCurrencySourseIncome&>(d).SetSourseName(name);
      return int(QDialog::Accepted);
    });
    Click("fbAddSourseIncome");
  }
  void SetDate(int month, int day) {
    // The year is fixed at 2002, the year of every quotation in Rates().
    Get<QDateEdit>("dtIncomeGetDate")->setDate(QDate(2002, month, day));
  }
  void TickAuto(bool on) {
    QCheckBox* box = Get<QCheckBox>("chbAutoExchange");
    // click() is used only when the state differs, so repeated calls are harmless. Unlike
    // setChecked, click() emits clicked as a user's press would.
    if (box->isChecked() != on) box->click();
  }
  // Chooses a code in a dictionary picker by the row with that code.
  void PickCode(const char* button, const QString& code) {
    prompter.Dialog([code](QDialog& d) {
      // This takes the first tree widget in the picker dialog.
      auto* list = d.findChild<QTreeWidget*>();
      for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == code) list->setCurrentItem(list->topLevelItem(i));
      return int(QDialog::Accepted);
    });
    Get<QPushButton>(button)->click();
  }
  // A source in roubles: a currency with a typed rate and an income code.
  void TypedSource(const QString& units, const QString& rate) {
    AddSource(u"Источник"_qs);
    // Code 999 is not in Rates(). The name is then typed by hand and the automatic box stays off,
    // so units and rate are free to type.
    Type("meCurrencyCode", u"999"_qs);
    Type("meCurrencyUnits", units);
    Type("meCurrencyExchange", rate);
  }
  // The record changes only when the frame stores data, through StoreData or when the selection
  // moves to another source. Between those, it can lag behind the controls.
  const mTCurrencyIncome& Record(int i) { return context.Document().CurrencyIncomeList()->Get(i); }

  // Declared before context, so it is built before its address is handed over in the constructor.
  TCurrencyRates rates = Rates();
  TScriptedPrompter prompter;
  // The constructor's member initializer replaces this default one.
  TLocalFrameContext context{prompter};
  std::unique_ptr<TfrCurrency> frame;
};

using TStep = std::function<void(TFixture&)>;
using TSetup = std::function<void(mTDeclaration&)>;

}  // namespace

// QTest::addColumn and QFETCH need a registered metatype for these std::function types, so table
// rows can carry code.
Q_DECLARE_METATYPE(TStep)
Q_DECLARE_METATYPE(TSetup)

class TFrameCurrencyTest : public QObject {
  Q_OBJECT
 private slots:
  void newDeclarationAndFirstSource();
  void fillsWithoutChange();
  // Each xxx_data slot adds rows that QTest feeds, one run per row, to the slot of the same name
  // without the suffix.
  void roubles_data();
  void roubles();
  void automaticRate_data();
  void automaticRate();
  void automaticBoxFillsAndEmpties();
  void shippedRatesThroughTheFrame();
  void currencyPicker();
  void typedCodeActsAsPicked_data();
  void typedCodeActsAsPicked();
  void deduction_data();
  void deduction();
  void storeAndReload();
  void deleteSources_data();
  void deleteSources();
  void editSource();
  void check_data();
  void check();
  void switchedOffDate();
};

void TFrameCurrencyTest::newDeclarationAndFirstSource() {
  TFixture f;
  QCOMPARE(f.List()->topLevelItemCount(), 0);
  // With no source, every entry field is disabled.
  for (const char* name :
       {"meCurrencyCode", "meCurrencyName", "meCurrencyUnits", "meCurrencyExchange",
        "meIncomeCurrencySum", "meTaxCurrencySum", "meSubtractSum"})
    QVERIFY2(!f.Edit(name)->isEnabled(), name);
  QVERIFY(!f.Get<QDateEdit>("dtIncomeGetDate")->isEnabled());
  QVERIFY(!f.Get<QCheckBox>("chbAutoExchange")->isEnabled());
  QVERIFY(!f.Get<QPushButton>("bnIncomeCod")->isEnabled());
  // Every caption is as grey as its field: none looks usable on its own.
  const QWidget* sources = f.Get<QWidget>("pnlSources");
  for (QLabel* label : f.frame->findChildren<QLabel*>()) {
    // Labels inside pnlSources, and labels with no text, are left out of the check.
    if (sources->isAncestorOf(label) || label->text().isEmpty()) continue;
    QVERIFY2(!label->isEnabled(), qPrintable(label->objectName() + u' ' + label->text()));
  }

  // A blank name or a cancelled dialog adds nothing.
  f.AddSource(u"   "_qs);
  f.prompter.Dialog([](QDialog&) { return int(QDialog::Rejected); });
  f.Click("fbAddSourseIncome");
  QCOMPARE(f.List()->topLevelItemCount(), 0);
  // Changes counts edits to the document, so a refused or cancelled addition must leave it at 0.
  QCOMPARE(f.context.Changes(), 0);

  f.AddSource(u"США, Нью-Йорк, Acme Inc."_qs);
  // One change for one added source.
  QCOMPARE(f.context.Changes(), 1);
  QCOMPARE(f.List()->topLevelItemCount(), 1);
  QCOMPARE(f.List()->topLevelItem(0)->text(0), u"США, Нью-Йорк, Acme Inc."_qs);
  // The new source is selected at once, which is why its fields below are enabled.
  QCOMPARE(f.frame->CurrentSource(), 0);
  QVERIFY(f.List()->topLevelItem(0)->isSelected());
  QVERIFY(f.Edit("meCurrencyCode")->isEnabled());
  QVERIFY(f.Get<QPushButton>("bnCurrencyCode")->isEnabled());
  QVERIFY(f.Get<QPushButton>("bnIncomeCod")->isEnabled());
  // A new income: 01.01.2002, automatic rate off, no code yet.
  QCOMPARE(f.Get<QDateEdit>("dtIncomeGetDate")->date(), QDate(2002, 1, 1));
  QVERIFY(!f.Get<QCheckBox>("chbAutoExchange")->isChecked());
  // The income sum stays disabled until an income code is chosen. The roubles test therefore picks
  // the code before typing sums.
  QVERIFY(!f.Edit("meIncomeCurrencySum")->isEnabled());
  // No dialog or message came that the test did not script.
  QVERIFY(f.prompter.Unexpected().isEmpty());
}

void TFrameCurrencyTest::fillsWithoutChange() {
  auto d = CurrencyDeclaration();
  mTCurrencyIncome& c = AddIncome(*d, "Germany");
  c.CurrencyCode = "978";
  c.Units = 1;
  // 26,80 roubles for 1 unit, so the income of 100 shows as 2 680,00 below.
  c.Rate = Money::FromKopecks(2680);
  c.IncomeCode = 2000;
  c.SetIncomeCurrencySum(Money::FromRoubles(100));
  TFixture f(std::move(d));
  // With sources in the document, none is selected at first.
  QCOMPARE(f.frame->CurrentSource(), -1);  // the user selects a source to see it
  f.frame->SelectFirstSource();
  QCOMPARE(f.frame->CurrentSource(), 0);
  QCOMPARE(f.Text("meIncomeCurrencySum"), u"100"_qs);
  QCOMPARE(f.Text("pnlIncomeRublSum"), u"2 680,00"_qs);
  // Filling the controls from the document must not count as an edit.
  QCOMPARE(f.context.Changes(), 0);
  f.Type("meIncomeCurrencySum", u"200"_qs);
  QVERIFY(f.context.Changes() > 0);
}

void TFrameCurrencyTest::roubles_data() {
  QTest::addColumn<QString>("income");
  QTest::addColumn<QString>("units");
  QTest::addColumn<QString>("rate");
  QTest::addColumn<QString>("tax");
  QTest::addColumn<QString>("roubles");
  QTest::addColumn<QString>("taxRoubles");
  QTest::addColumn<QString>("shownIncome");
  QTest::addColumn<QString>("shownTax");
  // 1000 currency units at 2500,00 per 100 units give 1000 × 2500 / 100 = 25 000 roubles. A tax of
  // 10 gives 10 × 25 = 250.
  QTest::newRow("100 units at 2500,00")
      << u"1000,00"_qs << u"100"_qs << u"2500,00"_qs << u"10"_qs << u"25000"_qs << u"250"_qs
      << u"25 000,00"_qs << u"250,00"_qs;
  QTest::newRow("1 unit at 31,85") << u"1,00"_qs << u"1"_qs << u"31,85"_qs << u"1"_qs << u"31,85"_qs
                                   << u"31,85"_qs << u"31,85"_qs << u"31,85"_qs;
  // 250 × 45,6789 / 100 = 114,19725, which rounds to 114,20. The stored text drops the trailing
  // zero ("114,2"), and an empty tax stores 0.
  QTest::newRow("rounded to the kopeck") << u"250"_qs << u"100"_qs << u"45,6789"_qs << QString()
                                         << u"114,2"_qs << u"0"_qs << u"114,20"_qs << u"0,00"_qs;
  // With 0 units the sums come out 0 instead of dividing by zero.
  QTest::newRow("units 0") << u"1000"_qs << u"0"_qs << u"30"_qs << u"100"_qs << u"0"_qs << u"0"_qs
                           << u"0,00"_qs << u"0,00"_qs;
  // An empty rate counts as 0, so both rouble sums are 0.
  QTest::newRow("rate empty") << u"1000"_qs << u"1"_qs << QString() << u"100"_qs << u"0"_qs
                              << u"0"_qs << u"0,00"_qs << u"0,00"_qs;
  // The foreign tax takes kopecks like every sum: "127,5" is not 1275.
  QTest::newRow("tax with kopecks") << u"1000"_qs << u"1"_qs << u"31,85"_qs << u"127,5"_qs << u"31850"_qs
                                    << u"4060,88"_qs << u"31 850,00"_qs << u"4 060,88"_qs;
}

void TFrameCurrencyTest::roubles() {
  QFETCH(QString, income);
  QFETCH(QString, units);
  QFETCH(QString, rate);
  QFETCH(QString, tax);
  QFETCH(QString, roubles);
  QFETCH(QString, taxRoubles);
  QFETCH(QString, shownIncome);
  QFETCH(QString, shownTax);
  // Each order of typing the three fields ends with the same panels.
  const std::vector<std::vector<const char*>> orders = {
      {"meIncomeCurrencySum", "meCurrencyUnits", "meCurrencyExchange"},
      {"meCurrencyUnits", "meCurrencyExchange", "meIncomeCurrencySum"},
      {"meCurrencyExchange", "meIncomeCurrencySum", "meCurrencyUnits"}};
  // Each order gets a fresh fixture, so no state carries over between orders.
  for (const auto& order : orders) {
    TFixture f;
    // Units and rate start at 7 so every row value replaces an earlier value rather than filling a
    // blank field.
    f.TypedSource(u"7"_qs, u"7"_qs);
    // The income code comes first because the income sum field stays disabled without one.
    f.PickCode("bnIncomeCod", u"2000"_qs);
    f.Type("meTaxCurrencySum", tax);
    // The typed tax is kept exactly as typed, with no reformatting.
    QCOMPARE(f.Text("meTaxCurrencySum"), tax);
    for (const char* field : order) {
      // This picks the row's value for whichever field comes next in the order.
      const QString& text = QLatin1String(field) == QLatin1String("meIncomeCurrencySum") ? income
                            : QLatin1String(field) == QLatin1String("meCurrencyUnits")   ? units
                                                                                         : rate;
      f.Type(field, text);
    }
    QCOMPARE(f.Text("pnlIncomeRublSum"), shownIncome);
    QCOMPARE(f.Text("pnlTaxRoubleSum"), shownTax);
    // The comparisons below read the record, so the frame must store first.
    f.frame->StoreData();
    QCOMPARE(
        QString::fromStdString(f.Record(0).IncomeRoubleSum().ToStoredText()).replace(u'.', u','),
        roubles);
    QCOMPARE(QString::fromStdString(f.Record(0).TaxRoubleSum().ToStoredText()).replace(u'.', u','),
             taxRoubles);
  }
}

void TFrameCurrencyTest::automaticRate_data() {
  QTest::addColumn<int>("day");
  QTest::addColumn<bool>("available");
  QTest::addColumn<QString>("rate");
  QTest::newRow("a quotation on the date") << 5 << true << u"31,05"_qs;
  // Quotations on or before the 15th are those of the 10th and the 5th. The 5th (31,05) comes last
  // in the file, so it wins over the later-dated 10th.
  QTest::newRow("only earlier ones: the last in file order") << 15 << true << u"31,05"_qs;
  // The 10th has a quotation of its own, 31,10, which is also the first entry in the file.
  QTest::newRow("the first in file order") << 10 << true << u"31,10"_qs;
  // Every dollar quotation is after the 4th, so no rate is found and the box turns off and
  // disabled.
  QTest::newRow("only later ones") << 4 << false << QString();
}

void TFrameCurrencyTest::automaticRate() {
  QFETCH(int, day);
  QFETCH(bool, available);
  QFETCH(QString, rate);
  TFixture f;
  f.AddSource(u"Источник"_qs);
  // The 20th has its own quotation, so ticking the box shows 31,20.
  f.SetDate(3, 20);
  f.Type("meCurrencyCode", u"840"_qs);
  QCOMPARE(f.Text("meCurrencyName"), u"Доллар США"_qs);
  QVERIFY(!f.Edit("meCurrencyName")->isEnabled());
  f.TickAuto(true);
  QCOMPARE(f.Text("meCurrencyExchange"), u"31,20"_qs);
  // With the box ticked, changing the date looks the rate up again.
  f.SetDate(3, day);
  QCOMPARE(f.Get<QCheckBox>("chbAutoExchange")->isEnabled(), available);
  QCOMPARE(f.Get<QCheckBox>("chbAutoExchange")->isChecked(), available);
  QCOMPARE(f.Text("meCurrencyExchange"), rate);
  // When no rate is found, units are emptied as well as the rate.
  QCOMPARE(f.Text("meCurrencyUnits"), available ? u"1"_qs : QString());
  // Without a quotation the rate is typed by hand.
  QCOMPARE(f.Edit("meCurrencyUnits")->isEnabled(), !available);
  QCOMPARE(f.Edit("meCurrencyExchange")->isEnabled(), !available);
  f.frame->StoreData();
  QCOMPARE(f.Record(0).AutoExchange, available);
  // The date is stored even when it has no quotation.
  QCOMPARE(f.Record(0).IncomeDate, dates::EncodeDate(2002, 3, day));
  // Back to a date with a quotation: the box is offered again, unticked.
  f.SetDate(3, 25);
  QVERIFY(f.Get<QCheckBox>("chbAutoExchange")->isEnabled());
}

void TFrameCurrencyTest::automaticBoxFillsAndEmpties() {
  TFixture f;
  f.AddSource(u"Источник"_qs);
  f.Type("meCurrencyCode", u"392"_qs);
  QCOMPARE(f.Text("meCurrencyName"), u"Иен"_qs);
  // The code typed ticks the box itself when the yen has a rate; the box
  // then goes off and on by hand.
  QVERIFY(f.Get<QCheckBox>("chbAutoExchange")->isChecked());
  f.TickAuto(false);
  const int before = f.context.Changes();
  f.TickAuto(true);
  // Re-ticking the box counts as an edit.
  QVERIFY(f.context.Changes() > before);
  // Units come from the currency's entry (100 for the yen), not from the quotation.
  QCOMPARE(f.Text("meCurrencyUnits"), u"100"_qs);
  QCOMPARE(f.Text("meCurrencyExchange"), u"2500,00"_qs);
  QVERIFY(!f.Edit("meCurrencyUnits")->isEnabled());
  QVERIFY(!f.Get<QLabel>("lbFor")->isEnabled());
  f.TickAuto(false);
  // Unticking empties both fields instead of keeping the automatic values.
  QCOMPARE(f.Text("meCurrencyUnits"), QString());
  QCOMPARE(f.Text("meCurrencyExchange"), QString());
  QVERIFY(f.Edit("meCurrencyUnits")->isEnabled());
  QVERIFY(f.Get<QLabel>("lbFor")->isEnabled());
  // A code the file does not list: the name is typed, no automatic rate.
  f.TickAuto(true);
  f.Type("meCurrencyCode", u"999"_qs);
  QVERIFY(f.Edit("meCurrencyName")->isEnabled());
  QCOMPARE(f.Text("meCurrencyName"), QString());
  QVERIFY(!f.Get<QCheckBox>("chbAutoExchange")->isEnabled());
  QVERIFY(!f.Get<QCheckBox>("chbAutoExchange")->isChecked());
  QVERIFY(f.Edit("meCurrencyExchange")->isEnabled());
}

void TFrameCurrencyTest::shippedRatesThroughTheFrame() {
  // The path comes from the build through the FISNAR_RATES_FILE macro.
  const auto shipped = LoadCurrencyRates(QStringLiteral(FISNAR_RATES_FILE));
  // The test is skipped, not failed, when the file cannot be loaded.
  if (!shipped) QSKIP("the rates file is generated with the program");
  TFixture f;
  // Rates are swapped after the frame is built, so the frame has to read them from the context
  // when the code is typed, not at construction.
  f.context.SetCurrencyRates(&*shipped);
  f.AddSource(u"США"_qs);
  f.Type("meCurrencyCode", u"840"_qs);
  f.TickAuto(true);
  f.SetDate(3, 2);
  QCOMPARE(f.Text("meCurrencyUnits"), u"1"_qs);
  // The rate keeps four decimal digits.
  QCOMPARE(f.Text("meCurrencyExchange"), u"30,9436"_qs);
  f.PickCode("bnIncomeCod", u"2000"_qs);
  f.Type("meIncomeCurrencySum", u"1000"_qs);
  // 1000 × 30,9436 = 30 943,60.
  QCOMPARE(f.Text("pnlIncomeRublSum"), u"30 943,60"_qs);
  f.frame->StoreData();
  // The stored rate keeps all four digits: raw 309436 against the shown 30,9436.
  QCOMPARE(f.Record(0).Rate, Money::FromRaw(309436));
  // 3 094 360 kopecks is 30 943,60 roubles.
  QCOMPARE(f.Record(0).IncomeRoubleSum(), Money::FromKopecks(3094360));
}

void TFrameCurrencyTest::currencyPicker() {
  TFixture f;
  f.AddSource(u"Источник"_qs);
  f.Type("meCurrencyCode", u"392"_qs);
  QString preselected;
  f.prompter.Dialog([&preselected](QDialog& d) {
    auto& picker = static_cast<TfmInputCurrencyCode&>(d);
    // The picker opens on the code already typed, 392, as the preselected one.
    preselected = picker.ChosenCode();
    // Row 0 is the dollar, the first currency in Rates().
    picker.List()->setCurrentItem(picker.List()->topLevelItem(0));
    return int(QDialog::Accepted);
  });
  const int before = f.context.Changes();
  f.Get<QPushButton>("bnCurrencyCode")->click();
  QCOMPARE(preselected, u"392"_qs);
  QCOMPARE(f.Text("meCurrencyCode"), u"840"_qs);
  QCOMPARE(f.Text("meCurrencyName"), u"Доллар США"_qs);
  QVERIFY(f.context.Changes() > before);
  // Without a rates file there is no picker and the name is typed.
  TFixture bare(CurrencyDeclaration(), false);
  bare.AddSource(u"Источник"_qs);
  QVERIFY(!bare.Get<QPushButton>("bnCurrencyCode")->isEnabled());
  bare.Type("meCurrencyCode", u"840"_qs);
  QVERIFY(bare.Edit("meCurrencyName")->isEnabled());
  QVERIFY(!bare.Get<QCheckBox>("chbAutoExchange")->isEnabled());
}

// Typing a code and choosing it in the picker end alike: the currency's
// name, the automatic rate ticked and filled when the rates have a quotation
// for the date, otherwise a rate to type.
void TFrameCurrencyTest::typedCodeActsAsPicked_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<int>("day");  // of March 2002
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("automatic");
  QTest::addColumn<QString>("units");
  QTest::addColumn<QString>("rate");
  QTest::newRow("dollar") << u"840"_qs << 20 << u"Доллар США"_qs << true << u"1"_qs << u"31,20"_qs;
  QTest::newRow("yen") << u"392"_qs << 20 << u"Иен"_qs << true << u"100"_qs << u"2500,00"_qs;
  QTest::newRow("dollar before any quotation")
      << u"840"_qs << 4 << u"Доллар США"_qs << false << u"0"_qs << u"0"_qs;  // a new source's own
}

void TFrameCurrencyTest::typedCodeActsAsPicked() {
  QFETCH(QString, code);
  QFETCH(int, day);
  QFETCH(QString, name);
  QFETCH(bool, automatic);
  QFETCH(QString, units);
  QFETCH(QString, rate);
  // Both paths run on fresh fixtures with the same row, so typed and picked results are checked
  // against the same expectations.
  for (const bool typed : {true, false}) {
    TFixture f;
    f.AddSource(u"Источник"_qs);
    f.SetDate(3, day);
    if (typed) {
      // The code is typed into the field here.
      f.Type("meCurrencyCode", code);
    } else {
      // Here the same code is chosen by its row in the currency picker instead.
      f.prompter.Dialog([code](QDialog& d) {
        auto& picker = static_cast<TfmInputCurrencyCode&>(d);
        for (int i = 0; i < picker.List()->topLevelItemCount(); ++i)
          if (picker.List()->topLevelItem(i)->text(0) == code)
            picker.List()->setCurrentItem(picker.List()->topLevelItem(i));
        return int(QDialog::Accepted);
      });
      f.Get<QPushButton>("bnCurrencyCode")->click();
    }
    const QString how = typed ? u"typed"_qs : u"picked"_qs;
    QCOMPARE(f.Text("meCurrencyCode"), code);
    QCOMPARE(f.Text("meCurrencyName"), name);
    // The message names the path, so a failure shows whether typing or picking went wrong.
    QVERIFY2(f.Get<QCheckBox>("chbAutoExchange")->isChecked() == automatic, qPrintable(how));
    QCOMPARE(f.Get<QCheckBox>("chbAutoExchange")->isEnabled(), automatic);
    QCOMPARE(f.Text("meCurrencyUnits"), units);
    QCOMPARE(f.Text("meCurrencyExchange"), rate);
    QCOMPARE(f.Edit("meCurrencyExchange")->isEnabled(), !automatic);
    f.frame->StoreData();
    QCOMPARE(f.Record(0).AutoExchange, automatic);
  }
}

void TFrameCurrencyTest::deduction_data() {
  QTest::addColumn<QString>("income");
  QTest::addColumn<QString>("deduction");
  QTest::addColumn<TStep>("edit");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<bool>("editable");
  // 1 unit at 1,00: roubles equal the amount in currency.
  QTest::newRow("equivalent, under the ceiling")
      << u"1520"_qs << u"303"_qs
      << TStep([](TFixture& f) { f.Type("meIncomeCurrencySum", u"100000"_qs); }) << u"100000"_qs
      << false;
  // An income of 200 000 gives a deduction capped at 125 000.
  QTest::newRow("equivalent, capped at 125 000")
      << u"1520"_qs << u"303"_qs
      << TStep([](TFixture& f) { f.Type("meIncomeCurrencySum", u"200000"_qs); }) << u"125000"_qs
      << false;
  // Lowering the income below the cap again brings the deduction down with it, to 50 000.
  QTest::newRow("equivalent, follows the income edited again")
      << u"1520"_qs << u"303"_qs << TStep([](TFixture& f) {
           f.Type("meIncomeCurrencySum", u"200000"_qs);
           f.Type("meIncomeCurrencySum", u"50000"_qs);
         })
      << u"50000"_qs << false;
  // 100 at a rate of 30 is 3 000 roubles; the deduction is worked out from roubles, not from the
  // currency amount.
  QTest::newRow("equivalent, follows the rate")
      << u"1520"_qs << u"303"_qs << TStep([](TFixture& f) {
           f.Type("meIncomeCurrencySum", u"100"_qs);
           f.Type("meCurrencyExchange", u"30"_qs);
         })
      << u"3000"_qs << false;
  // 20 % of 10 000,55 is 2 000,11 after rounding to kopecks.
  QTest::newRow("20 %, rounded to kopecks") << u"2201"_qs << u"405"_qs << TStep([](TFixture& f) {
    f.Type("meIncomeCurrencySum", u"10000,55"_qs);
  }) << u"2000,11"_qs << false;
  QTest::newRow("typed, kept while the income stays")
      << u"2100"_qs << u"403"_qs << TStep([](TFixture& f) {
           f.Type("meIncomeCurrencySum", u"1000"_qs);
           f.Type("meSubtractSum", u"500"_qs);
         })
      << u"500"_qs << true;
  // A typed deduction is reset to 0 once the income is edited.
  QTest::newRow("typed, reset to 0 by editing the income")
      << u"2100"_qs << u"403"_qs << TStep([](TFixture& f) {
           f.Type("meIncomeCurrencySum", u"1000"_qs);
           f.Type("meSubtractSum", u"500"_qs);
           f.Type("meIncomeCurrencySum", u"1200"_qs);
         })
      << u"0"_qs << true;
  // A typed 2 500 is cut to 2 000 for this code.
  QTest::newRow("typed above the ceiling") << u"2720"_qs << u"501"_qs << TStep([](TFixture& f) {
    f.Type("meIncomeCurrencySum", u"5000"_qs);
    f.Type("meSubtractSum", u"2500"_qs);
  }) << u"2000"_qs << true;
}

void TFrameCurrencyTest::deduction() {
  QFETCH(QString, income);
  QFETCH(QString, deduction);
  QFETCH(TStep, edit);
  QFETCH(QString, shown);
  QFETCH(bool, editable);
  TFixture f;
  f.TypedSource(u"1"_qs, u"1"_qs);
  f.PickCode("bnIncomeCod", income);
  // An income code enables the deduction code button, but the sum waits for a deduction code.
  QVERIFY(f.Get<QPushButton>("bnSubtractCod")->isEnabled());
  QVERIFY(!f.Edit("meSubtractSum")->isEnabled());
  f.PickCode("bnSubtractCod", deduction);
  QCOMPARE(f.Text("pnlSubtractCod"), deduction);
  // Only typed-deduction codes leave the sum editable; for the other codes it is computed and
  // read-only.
  QCOMPARE(f.Edit("meSubtractSum")->isEnabled(), editable);
  edit(f);
  QCOMPARE(f.Text("meSubtractSum"), shown);
  // What is shown is stored, and shown again when the source comes back.
  f.frame->StoreData();
  QCOMPARE(f.Record(0).SubtractCode, deduction.toUInt());
  // Adding a source moves the selection away from the first one, which stores it.
  f.AddSource(u"Другой"_qs);
  // FocusCode numbers sources from 1, so 1 leads back to index 0.
  f.frame->FocusError(TfrCurrency::FocusCode(1, TfrCurrency::TFault::None));
  QCOMPARE(f.frame->CurrentSource(), 0);
  // A typed deduction of 0 comes back empty; a computed one is computed again.
  QCOMPARE(f.Text("meSubtractSum"), shown == u"0"_qs && editable ? QString() : shown);
}

void TFrameCurrencyTest::storeAndReload() {
  TFixture f;
  f.AddSource(u"Германия, Берлин, GmbH"_qs);
  f.SetDate(3, 10);
  f.Type("meCurrencyCode", u"840"_qs);
  f.TickAuto(true);
  f.PickCode("bnIncomeCod", u"2000"_qs);
  f.Type("meIncomeCurrencySum", u"500"_qs);
  f.Type("meTaxCurrencySum", u"50"_qs);
  f.AddSource(u"Япония"_qs);  // the first is stored as the selection leaves it
  const mTCurrencyIncome& first = f.Record(0);
  // The record holds the name as a std::string, compared here byte for byte rather than as the
  // QString typed in the dialog.
  QCOMPARE(first.SourseName,
           std::string("\xc3\xe5\xf0\xec\xe0\xed\xe8\xff, \xc1\xe5\xf0\xeb\xe8\xed, GmbH"));
  QCOMPARE(first.IncomeDate, dates::EncodeDate(2002, 3, 10));
  QCOMPARE(first.CurrencyCode, std::string("840"));
  QVERIFY(first.AutoExchange);
  QCOMPARE(first.Units, 1u);
  // 10 March has its own quotation of 31,10.
  QCOMPARE(first.Rate, Money::FromKopecks(3110));
  QCOMPARE(first.IncomeCode, 2000u);
  // Stav is never typed in this test; it comes with income code 2000.
  QCOMPARE(first.Stav, 13u);
  QVERIFY(!first.IncomeName.empty());
  // 500 × 31,10 = 15 550 and 50 × 31,10 = 1 555.
  QCOMPARE(first.IncomeRoubleSum(), Money::FromRoubles(15550));
  QCOMPARE(first.TaxRoubleSum(), Money::FromRoubles(1555));
  // The second starts empty; going back shows the first as stored.
  QCOMPARE(f.Text("meCurrencyCode"), QString());
  QCOMPARE(f.Text("pnlIncomeCod"), QString());
  f.frame->FocusError(TfrCurrency::FocusCode(1, TfrCurrency::TFault::None));
  QCOMPARE(f.Text("meCurrencyCode"), u"840"_qs);
  QCOMPARE(f.Text("meCurrencyName"), u"Доллар США"_qs);
  QVERIFY(f.Get<QCheckBox>("chbAutoExchange")->isChecked());
  QCOMPARE(f.Text("meIncomeCurrencySum"), u"500"_qs);
  QCOMPARE(f.Text("meTaxCurrencySum"), u"50"_qs);
  QCOMPARE(f.Text("pnlIncomeRublSum"), u"15 550,00"_qs);
  QCOMPARE(f.Text("pnlTaxRoubleSum"), u"1 555,00"_qs);
  QCOMPARE(f.Get<QDateEdit>("dtIncomeGetDate")->date(), QDate(2002, 3, 10));
}

void TFrameCurrencyTest::deleteSources_data() {
  QTest::addColumn<int>("count");
  QTest::addColumn<int>("deleted");
  QTest::addColumn<int>("selected");  // -1: none left
  // Deleting the only source leaves no selection.
  QTest::newRow("the only one") << 1 << 0 << -1;
  // After a deletion, the source before the deleted one is selected, or the new first when the
  // first was deleted.
  QTest::newRow("the second of three") << 3 << 1 << 0;
  QTest::newRow("the first of three") << 3 << 0 << 0;
  QTest::newRow("the last of three") << 3 << 2 << 1;
}

void TFrameCurrencyTest::deleteSources() {
  QFETCH(int, count);
  QFETCH(int, deleted);
  QFETCH(int, selected);
  TFixture f;
  QStringList names;
  for (int i = 0; i < count; ++i) {
    names << QStringLiteral("Источник %1").arg(i + 1);
    f.AddSource(names.last());
    // Codes 100, 101, 102 let the test tell which source's data is shown after the deletion.
    f.Type("meCurrencyCode", QString::number(100 + i));
  }
  // The source to delete is selected through its 1-based FocusCode number.
  f.frame->FocusError(TfrCurrency::FocusCode(deleted + 1, TfrCurrency::TFault::None));
  const int before = f.context.Changes();
  // The removal question is answered before the click that asks it.
  f.prompter.Answer(TPrompter::TAnswer::Yes);  // "Да" to the removal question
  f.Click("fbDeleteSourseIncome");
  // A deletion counts as one change.
  QCOMPARE(f.context.Changes(), before + 1);
  names.removeAt(deleted);
  QCOMPARE(f.context.Document().CurrencyIncomeList()->Count(), count - 1);
  QCOMPARE(f.List()->topLevelItemCount(), count - 1);
  QCOMPARE(f.frame->CurrentSource(), selected);
  if (selected < 0) {
    QVERIFY(!f.Edit("meCurrencyCode")->isEnabled());
    QCOMPARE(f.Text("meCurrencyCode"), QString());
    QVERIFY(!f.Get<QDateEdit>("dtIncomeGetDate")->isEnabled());
    return;
  }
  QVERIFY(f.List()->topLevelItem(selected)->isSelected());
  QCOMPARE(f.List()->topLevelItem(selected)->text(0), names[selected]);
  // The source shown is the one selected, with its own data.
  QCOMPARE(f.Text("meCurrencyCode"),
           QString::number(100 + (selected < deleted ? selected : selected + 1)));
}

void TFrameCurrencyTest::editSource() {
  TFixture f;
  f.AddSource(u"Старое имя"_qs);
  const int before = f.context.Changes();
  QString shown;
  f.prompter.Dialog([&shown](QDialog& d) {
    auto& dialog = static_cast<TfmInputCurrencySourseIncome&>(d);
    // The dialog opens with the current name.
    shown = dialog.SourseName();
    dialog.SetSourseName(u"Новое имя"_qs);
    return int(QDialog::Accepted);
  });
  f.Click("fbEditSourseIncome");
  QCOMPARE(shown, u"Старое имя"_qs);
  QCOMPARE(f.List()->topLevelItem(0)->text(0), u"Новое имя"_qs);
  // The new name reaches the record as bytes, not just the list's text.
  QCOMPARE(f.Record(0).SourseName, std::string("\xcd\xee\xe2\xee\xe5 \xe8\xec\xff"));
  QCOMPARE(f.context.Changes(), before + 1);
  // Renaming keeps the source selected.
  QVERIFY(f.List()->topLevelItem(0)->isSelected());
}

void TFrameCurrencyTest::check_data() {
  QTest::addColumn<TSetup>("setup");
  QTest::addColumn<QString>("message");  // empty: passes
  QTest::addColumn<int>("source");
  QTest::addColumn<QString>("focused");
  // A source that passes the check: code 840, 1 unit at 31 roubles, income code 2000 and a sum of
  // 10.
  const auto complete = [](mTDeclaration& d, const std::string& name) -> mTCurrencyIncome& {
    mTCurrencyIncome& c = AddIncome(d, name);
    c.CurrencyCode = "840";
    c.Units = 1;
    c.Rate = Money::FromRoubles(31);
    c.IncomeCode = 2000;
    c.SetIncomeCurrencySum(Money::FromRoubles(10));
    return c;
  };
  QTest::newRow("complete") << TSetup([complete](mTDeclaration& d) { complete(d, "A"); })
                            << QString() << 0 << QString();
  // The "source" column is 1-based, so 2 means the second source.
  QTest::newRow("units 0 in the second source") << TSetup([complete](mTDeclaration& d) {
    complete(d, "A");
    complete(d, "B").Units = 0;
  }) << u"По данному источнику выплаты не указан курс валюты"_qs
                                                << 2 << u"meCurrencyUnits"_qs;
  QTest::newRow("no currency code")
      << TSetup([](mTDeclaration& d) { AddIncome(d, "A"); })
      << u"По данному источнику выплаты не указан код валюты"_qs << 1 << u"meCurrencyCode"_qs;
  QTest::newRow("no income code") << TSetup([complete](mTDeclaration& d) {
    complete(d, "A").IncomeCode = 0;
  }) << u"По данному источнику выплаты не указан код дохода"_qs
                                  << 1 << u"pnlIncomeCod"_qs;
  QTest::newRow("no income sum") << TSetup([complete](mTDeclaration& d) {
    complete(d, "A").SetIncomeCurrencySum(Money());
  }) << u"По данному источнику выплаты не указана сумма дохода"_qs
                                 << 1 << u"meIncomeCurrencySum"_qs;
  // Income 2100 with deduction 403 takes a typed deduction, and none is typed here.
  QTest::newRow("a deduction code without a sum") << TSetup([complete](mTDeclaration& d) {
    mTCurrencyIncome& c = complete(d, "A");
    c.IncomeCode = 2100;
    c.SubtractCode = 403;
  }) << u"По данному источнику выплаты не указана сумма вычета"_qs
                                                  << 1 << u"meSubtractSum"_qs;
  // Source by source: the first source's later fault comes before the
  // second source's earlier one.
  QTest::newRow("source by source") << TSetup([complete](mTDeclaration& d) {
    complete(d, "A").SetIncomeCurrencySum(Money());
    AddIncome(d, "B");
  }) << u"По данному источнику выплаты не указана сумма дохода"_qs
                                    << 1 << u"meIncomeCurrencySum"_qs;
}

void TFrameCurrencyTest::check() {
  QFETCH(TSetup, setup);
  QFETCH(QString, message);
  QFETCH(int, source);
  QFETCH(QString, focused);
  auto d = CurrencyDeclaration();
  setup(*d);
  TFixture f(std::move(d));
  // The frame is shown and exposed so focus can land on a control and focusWidget is meaningful.
  f.frame->show();
  QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
  if (message.isEmpty()) {
    QCOMPARE(f.frame->CheckData(), uint16_t(0));
    QVERIFY(f.prompter.Texts(TScriptedPrompter::TKind::CheckError).isEmpty());
    return;
  }
  // "Пропустить" lets the user go; "Исправить" leads to the fault.
  f.prompter.Check(check_answer::kSkip);
  QCOMPARE(f.frame->CheckData(), uint16_t(0));
  QCOMPARE(f.prompter.Texts(TScriptedPrompter::TKind::CheckError), QStringList{message});
  // Events().back() is the last prompter event, which is the check error just shown.
  QCOMPARE(f.prompter.Events().back().Section, u"Доходы в валюте"_qs);
  QCOMPARE(f.prompter.Events().back().Near, focused);  // the box stands beside it
  // kFix makes CheckData return a nonzero code that FocusError can follow to the fault.
  f.prompter.Check(check_answer::kFix);
  const uint16_t code = f.frame->CheckData();
  QVERIFY(code != 0);
  f.frame->FocusError(code);
  // The table counts sources from 1, while CurrentSource is 0-based.
  QCOMPARE(f.frame->CurrentSource(), source - 1);
  QVERIFY(f.List()->topLevelItem(source - 1)->isSelected());
  QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

void TFrameCurrencyTest::switchedOffDate() {
  // Today lies after 2002 wherever this test runs: the picker shows the
  // first day of 2002 while there is no source.
  TFixture f;
  // The expected date is the frame's day number turned into a QDate as an offset from 1 January
  // 2002, without assuming that EncodeDate and QDate count days from the same origin.
  QCOMPARE(f.Get<QDateEdit>("dtIncomeGetDate")->date(),
           QDate(2002, 1, 1)
               .addDays(qint64(TIncomeDateEdit::SwitchedOffDay(dates::Today()) -
                               dates::EncodeDate(2002, 1, 1))));
}

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TFrameCurrencyTest)
#include "frame_currency_test.moc"
