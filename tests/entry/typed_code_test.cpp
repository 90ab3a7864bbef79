// The code fields take a code typed from paper: the region, the document
// kind, the income and deduction codes of the 13 % income and 35 % source
// dialogs and of the currency section. A known code shows and stores as the
// picker's choice of it; an unknown one is refused aloud and changes
// nothing; F4 still opens the picker. The inspection number is typed the
// same way, but any number is one: a listed one shows its inspection's name.
// A fault that a code is missing leads into the field where it is typed.

#include "entry/typed_code.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "base/cp1251.h"
#include "entry/code_picker.h"
#include "entry/frame_context.h"
#include "entry/frame_currency.h"
#include "entry/frame_initial_data.h"
#include "entry/frame_person_address.h"
#include "entry/frame_person_naim.h"
#include "entry/input_13_income.h"
#include "entry/input_35_sourse_income.h"
#include "entry/input_tax_office_number.h"
#include "entry/masked_doc_edit.h"
#include "entry/prompter.h"
#include "model/currency_income.h"
#include "model/declaration.h"
#include "model/sourse_income_info.h"
#include "scripted_prompter.h"
#include "type_keys.h"

namespace {
using TKind = TScriptedPrompter::TKind;

std::string W(const QString& text) {
  return cp1251::FromUtf8(text.toStdString());
}
QString U(const std::string& text) {
  return QString::fromStdString(cp1251::ToUtf8(text));
}

enum class TScreen {
  Region,
  DocKind,
  Income13,
  Deduction13,
  Income35,
  Deduction35,
  CurrencyIncome,
  CurrencyDeduction,
  Inspection
};

// One code field on its screen, with what the screen makes of the code.
struct TCodeScreen {
  TScriptedPrompter prompter;
  std::unique_ptr<TLocalFrameContext> context;
  std::unique_ptr<TfmInputInspectionNumber> inspections;  // the list beside the program
  std::unique_ptr<QWidget> screen;
  QLineEdit* field = nullptr;
  std::function<QString()> name;  // the name the screen shows or keeps for the code
  std::function<int()> stored;    // the code as the screen stores it

  template <class T = QLineEdit>
  T* Child(const char* objectName) const {
    T* w = screen->findChild<T*>(QString::fromLatin1(objectName));
    if (!w) qFatal("no control %s", objectName);
    return w;
  }
};

std::unique_ptr<mTDeclaration> Person() {
  auto d = std::make_unique<mTDeclaration>(37712.0);
  mTPersonInformation& p = d->PersonInformation;
  p.DocType = 21;
  p.DocTypeName = W(u"Паспорт гражданина РФ"_qs);
  p.Serial = "45 01 123456";
  p.RegionCode = 50;
  p.RegionName = W(u"Московская область"_qs);
  return d;
}

std::unique_ptr<mTDeclaration> Currency() {
  auto d = std::make_unique<mTDeclaration>();
  d->SetSections(mTDeclaration::kSectionCurrency);
  mTCurrencyIncome& c = d->CurrencyIncomeList()->Get(d->CurrencyIncomeList()->Add());
  c.SourseName = "Acme";
  c.IncomeCode = 1510;
  c.IncomeName = W(u"Доходы от реализации недвижимого имущества"_qs);
  c.Stav = 13;
  c.SubtractCode = 302;
  return d;
}

const QString kFirstInspection = u"ИМНС России № 1 по г. Москве"_qs;
const QString kSecondInspection = u"ИМНС России № 2 по г. Москве"_qs;
const QString kLongInspection =
    u"Межрайонная инспекция МНС России № 5 по Кабардино-Балкарской Республике (г. Нальчик, "
    u"Баксанский, Зольский, Чегемский и Эльбрусский районы)"_qs;

std::unique_ptr<TfmInputInspectionNumber> Inspections() {
  return std::make_unique<TfmInputInspectionNumber>(
      nullptr, std::vector<TInspectionEntry>{{u"7701"_qs, kFirstInspection},
                                             {u"7702"_qs, kSecondInspection},
                                             {u"0705"_qs, kLongInspection},
                                             {u"7701"_qs, u"a second row of the same number"_qs}});
}

// The declaration a frame screen opens with its code missing.
std::unique_ptr<mTDeclaration> WithoutCode(TScreen kind) {
  switch (kind) {
    case TScreen::Region: {
      auto d = Person();
      d->PersonInformation.RegionCode = 0;
      d->PersonInformation.RegionName.clear();
      return d;
    }
    case TScreen::DocKind: {
      auto d = Person();
      mTPersonInformation& p = d->PersonInformation;
      p.SurName = p.Name = p.Patronymic = "x";
      p.DocType = 0;
      p.DocTypeName.clear();
      return d;
    }
    case TScreen::CurrencyIncome: {
      auto d = Currency();
      mTCurrencyIncome& c = d->CurrencyIncomeList()->Get(0);
      c.CurrencyCode = "840";
      c.Units = 1;
      c.Rate = Money::FromRoubles(31);
      c.IncomeCode = 0;
      c.IncomeName.clear();
      c.SubtractCode = 0;
      return d;
    }
    case TScreen::Inspection:
      return std::make_unique<mTDeclaration>();
    default:
      return nullptr;
  }
}

// missing: the code is not there yet (for a deduction, the income has
// deductions and none is chosen). doc: the declaration of the frames; nullptr
// for the one each screen uses.
std::unique_ptr<TCodeScreen> Open(TScreen kind, bool missing = false,
                                  std::unique_ptr<mTDeclaration> doc = nullptr) {
  auto s = std::make_unique<TCodeScreen>();
  if (missing && !doc) doc = WithoutCode(kind);
  switch (kind) {
    case TScreen::Region:
    case TScreen::DocKind: {
      s->context =
          std::make_unique<TLocalFrameContext>(s->prompter, doc ? std::move(doc) : Person());
      const mTPersonInformation& p = s->context->Document().PersonInformation;
      auto* frame = static_cast<TThinkingFrame*>(nullptr);
      if (kind == TScreen::Region) {
        s->screen = std::make_unique<TfrPersonAddress>(nullptr, *s->context);
        s->field = s->Child("meRegionCode");
        s->name = [panel = s->Child("pnlRegion")] { return panel->text(); };
        s->stored = [&p] { return int(p.RegionCode); };
      } else {
        s->screen = std::make_unique<TfrPersonNaim>(nullptr, *s->context);
        s->field = s->Child("meDocTypeCode");
        s->name = [panel = s->Child("pnlDocType")] { return panel->text(); };
        s->stored = [&p] { return int(p.DocType); };
      }
      frame = static_cast<TThinkingFrame*>(s->screen.get());
      const auto stored = s->stored;
      s->stored = [frame, stored] {
        frame->StoreData();
        return stored();
      };
      break;
    }
    case TScreen::Income13:
    case TScreen::Deduction13: {
      mTSourseIncome entry;
      entry.IncomeCode = 1510;
      entry.IncomeSum = Money::FromRoubles(2000000);
      entry.SubtractCode = 302;
      entry.SaleMonth = 3;
      if (missing) entry = {};
      auto dialog = std::make_unique<TfmInput13Income>(nullptr, s->prompter, entry);
      s->field =
          kind == TScreen::Income13 ? dialog->IncomeCodePanel() : dialog->DeductionCodePanel();
      s->name = [d = dialog.get()] { return U(d->Result().IncomeName); };
      s->stored = [d = dialog.get(), kind] {
        return int(kind == TScreen::Income13 ? d->Result().IncomeCode : d->Result().SubtractCode);
      };
      s->screen = std::move(dialog);
      break;
    }
    case TScreen::Income35:
    case TScreen::Deduction35: {
      auto dialog = std::make_unique<TfmInput35SourseIncome>(nullptr, s->prompter);
      if (!missing)
        dialog->Fill({u"Лотерея"_qs, {}, {}, 3010, Money::FromRoubles(5000), 0, {}, {}});
      else
        dialog->Fill({u"Лотерея"_qs, u"7707083893"_qs, u"773601001"_qs, 0, {}, 0, {}, {}});
      s->field = kind == TScreen::Income35 ? dialog->IncomeCodePanel()
                                           : dialog->findChild<QLineEdit*>(u"pnlSubtractCod"_qs);
      s->name = [] { return QString(); };
      s->stored = [d = dialog.get(), kind] {
        return int(kind == TScreen::Income35 ? d->Result().IncomeCode : d->Result().SubtractCode);
      };
      s->screen = std::move(dialog);
      break;
    }
    case TScreen::CurrencyIncome:
    case TScreen::CurrencyDeduction: {
      s->context =
          std::make_unique<TLocalFrameContext>(s->prompter, doc ? std::move(doc) : Currency());
      auto frame = std::make_unique<TfrCurrency>(nullptr, *s->context);
      frame->SelectFirstSource();
      s->field = frame->findChild<QLineEdit*>(
          kind == TScreen::CurrencyIncome ? u"pnlIncomeCod"_qs : u"pnlSubtractCod"_qs);
      const mTCurrencyIncome& c = s->context->Document().CurrencyIncomeList()->Get(0);
      s->name = [f = frame.get(), &c] {
        f->StoreData();
        return U(c.IncomeName);
      };
      s->stored = [f = frame.get(), &c, kind] {
        f->StoreData();
        return int(kind == TScreen::CurrencyIncome ? c.IncomeCode : c.SubtractCode);
      };
      s->screen = std::move(frame);
      break;
    }
    case TScreen::Inspection: {
      if (!doc) {
        doc = std::make_unique<mTDeclaration>();
        doc->InspectionNumber = "7701";
      }
      s->context = std::make_unique<TLocalFrameContext>(s->prompter, std::move(doc));
      s->inspections = Inspections();
      s->context->SetInspectionPicker(s->inspections.get());
      auto* frame = new TfrInitialData(nullptr, *s->context);
      s->screen.reset(frame);
      s->field = s->Child("meInspection");
      s->name = [shown = s->Child("pnlInspectionName")] { return shown->text(); };
      s->stored = [frame, &d = s->context->Document()] {
        frame->StoreData();
        return QString::fromStdString(d.InspectionNumber).toInt();
      };
      break;
    }
  }
  s->screen->show();
  return s;
}

}  // namespace
Q_DECLARE_METATYPE(TScreen)

class TTypedCodeTest : public QObject {
  Q_OBJECT
 private slots:
  void typedCode_data();
  void typedCode();
  void leavingTheFieldTakesTheCode();
  void aKindTypedEmptiesTheSeriesAsPickingDoes();
  void anIncomeTypedResetsItsDeduction();
  void f4OpensThePicker_data();
  void f4OpensThePicker();
  void yesTakesTheCodeFirst();
  void theInspectionNameFollowsTheNumber();
  void noInspectionListNoName();
  void aFaultLeadsToTheCodeField_data();
  void aFaultLeadsToTheCodeField();
};

void TTypedCodeTest::typedCode_data() {
  QTest::addColumn<TScreen>("screen");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");  // the field afterwards
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("stored");
  QTest::addColumn<QString>("message");  // empty: none
  const QString none;
  const QString wage =
      u"Заработная плата и другие выплаты во исполнение трудового договора (кроме договоров ГП характера)"_qs;
  const QString sale = u"Доходы от реализации недвижимого имущества"_qs;
  auto unknown = [](const QString& code, const QString& what) {
    return UnknownCodeMessage(code, what);
  };

  QTest::newRow("region 77") << TScreen::Region << u"77"_qs << u"77"_qs << u"г. Москва"_qs << 77
                             << none;
  QTest::newRow("region 7 is 07") << TScreen::Region << u"7"_qs << u"07"_qs
                                  << u"Кабардино - Балканская Республика"_qs << 7 << none;
  QTest::newRow("region 9901") << TScreen::Region << u"9901"_qs << u"9901"_qs
                               << u"город и космодром Байконур"_qs << 9901 << none;
  QTest::newRow("region 99 is unknown")
      << TScreen::Region << u"99"_qs << u"50"_qs << u"Московская область"_qs << 50
      << unknown(u"99"_qs, u"регионов"_qs);
  QTest::newRow("region emptied: kept")
      << TScreen::Region << QString() << u"50"_qs << u"Московская область"_qs << 50 << none;
  QTest::newRow("kind 10") << TScreen::DocKind << u"10"_qs << u"10"_qs << u"Иностранный паспорт"_qs
                           << 10 << none;
  QTest::newRow("kind 3 is 03") << TScreen::DocKind << u"3"_qs << u"03"_qs
                                << u"Свидетельство о рождении"_qs << 3 << none;
  QTest::newRow("kind 8 is unknown")
      << TScreen::DocKind << u"8"_qs << u"21"_qs << u"Паспорт гражданина РФ"_qs << 21
      << unknown(u"8"_qs, u"видов документов"_qs);
  QTest::newRow("13 %: income 2000")
      << TScreen::Income13 << u"2000"_qs << u"2000"_qs << wage << 2000 << none;
  QTest::newRow("13 %: income 1010 is at 6 %")
      << TScreen::Income13 << u"1010"_qs << u"1510"_qs << sale << 1510
      << unknown(u"1010"_qs, u"видов доходов по ставке 13%"_qs);
  QTest::newRow("13 %: deduction 301")
      << TScreen::Deduction13 << u"301"_qs << u"301"_qs << sale << 301 << none;
  QTest::newRow("13 %: deduction 303 belongs to another income")
      << TScreen::Deduction13 << u"303"_qs << u"302"_qs << sale << 302
      << unknown(u"303"_qs, u"вычетов для кода дохода 1510"_qs);
  QTest::newRow("35 %: income 2740")
      << TScreen::Income35 << u"2740"_qs << u"2740"_qs << none << 2740 << none;
  QTest::newRow("35 %: income 2000 is at 13 %")
      << TScreen::Income35 << u"2000"_qs << u"3010"_qs << none << 3010
      << unknown(u"2000"_qs, u"видов доходов по ставке 35%"_qs);
  QTest::newRow("currency: income 2000")
      << TScreen::CurrencyIncome << u"2000"_qs << u"2000"_qs << wage << 2000 << none;
  QTest::newRow("currency: income 1234 is unknown")
      << TScreen::CurrencyIncome << u"1234"_qs << u"1510"_qs << sale << 1510
      << unknown(u"1234"_qs, u"видов доходов"_qs);
  QTest::newRow("currency: deduction 305")
      << TScreen::CurrencyDeduction << u"305"_qs << u"305"_qs << sale << 305 << none;
  QTest::newRow("currency: deduction 999 is unknown")
      << TScreen::CurrencyDeduction << u"999"_qs << u"302"_qs << sale << 302
      << unknown(u"999"_qs, u"вычетов для кода дохода 1510"_qs);
  // Any number is an inspection's number: the list beside the program need
  // not hold them all, so one it lacks is taken and shows no name.
  QTest::newRow("inspection 7702")
      << TScreen::Inspection << u"7702"_qs << u"7702"_qs << kSecondInspection << 7702 << none;
  QTest::newRow("inspection 0705")
      << TScreen::Inspection << u"0705"_qs << u"0705"_qs << kLongInspection << 705 << none;
  QTest::newRow("inspection 7799 not listed: taken, no name")
      << TScreen::Inspection << u"7799"_qs << u"7799"_qs << none << 7799 << none;
  QTest::newRow("inspection 705 is not 0705")
      << TScreen::Inspection << u"705"_qs << u"705"_qs << none << 705 << none;
  QTest::newRow("inspection emptied")
      << TScreen::Inspection << QString() << QString() << none << 0 << none;
}

// Typed and ended with Enter: the code and the name the picker would give,
// or the message and the code as it was.
void TTypedCodeTest::typedCode() {
  QFETCH(TScreen, screen);
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  QFETCH(QString, name);
  QFETCH(int, stored);
  QFETCH(QString, message);
  const std::unique_ptr<TCodeScreen> s = Open(screen);
  QVERIFY(!s->field->isReadOnly());
  Retype(s->field, typed);
  TypeKeys(s->field, u"\r"_qs);
  QCOMPARE(s->prompter.Errors(), message.isEmpty() ? QStringList() : QStringList{message});
  QCOMPARE(s->field->text(), shown);
  QCOMPARE(s->name(), name);
  QCOMPARE(s->stored(), stored);
  QVERIFY(s->prompter.Texts(TKind::Dialog).isEmpty());
}

// Tab out of the field takes the code as Enter does; the message of an
// unknown one waits until the focus has moved, then brings it back.
void TTypedCodeTest::leavingTheFieldTakesTheCode() {
  const std::unique_ptr<TCodeScreen> s = Open(TScreen::Region);
  QApplication::setActiveWindow(s->screen.get());
  Retype(s->field, u"47"_qs);
  s->Child("mePostIndex")->setFocus(Qt::TabFocusReason);
  QCOMPARE(s->Child("pnlRegion")->text(), u"Ленинградская область"_qs);
  QCOMPARE(s->context->Changes(), 1);

  Retype(s->field, u"98"_qs);
  s->Child("mePostIndex")->setFocus(Qt::TabFocusReason);
  QCOMPARE(s->field->text(), u"47"_qs);
  QTRY_COMPARE(s->prompter.Errors(), QStringList{UnknownCodeMessage(u"98"_qs, u"регионов"_qs)});
  QTRY_VERIFY(s->field->hasFocus());
  QCOMPARE(s->context->Changes(), 1);
}

void TTypedCodeTest::aKindTypedEmptiesTheSeriesAsPickingDoes() {
  const std::unique_ptr<TCodeScreen> s = Open(TScreen::DocKind);
  auto* serial = s->Child<TMaskedDocEdit>("meSerial");
  // The kind held, typed again: nothing changes.
  Retype(s->field, u"21"_qs);
  TypeKeys(s->field, u"\r"_qs);
  QCOMPARE(serial->text(), u"45 01 123456"_qs);
  QCOMPARE(s->context->Changes(), 0);
  Retype(s->field, u"10"_qs);
  TypeKeys(s->field, u"\r"_qs);
  QCOMPARE(serial->text(), QString());
  QCOMPARE(serial->EditType(), TMaskedDocEdit::edtNone1);
  QVERIFY(s->context->Changes() > 0);
}

void TTypedCodeTest::anIncomeTypedResetsItsDeduction() {
  const std::unique_ptr<TCodeScreen> s = Open(TScreen::Income13);
  auto& dialog = static_cast<TfmInput13Income&>(*s->screen);
  QCOMPARE(dialog.DeductionCodePanel()->text(), u"302"_qs);
  Retype(s->field, u"1520"_qs);
  TypeKeys(s->field, u"\r"_qs);
  QCOMPARE(dialog.DeductionCodePanel()->text(), QString());
  QVERIFY(!dialog.DeductionCodePanel()->isReadOnly());
  // An income without deductions: the deduction's field takes no code.
  Retype(s->field, u"2000"_qs);
  TypeKeys(s->field, u"\r"_qs);
  QVERIFY(dialog.DeductionCodePanel()->isReadOnly());
  QCOMPARE(dialog.Result().SubtractCode, 0u);
}

void TTypedCodeTest::f4OpensThePicker_data() {
  QTest::addColumn<TScreen>("screen");
  QTest::addColumn<QString>("picker");
  QTest::newRow("region") << TScreen::Region << u"fmRegionName"_qs;
  QTest::newRow("document kind") << TScreen::DocKind << u"fmDocType"_qs;
  QTest::newRow("13 % income") << TScreen::Income13 << u"fmInputIncomeCode"_qs;
  QTest::newRow("13 % deduction") << TScreen::Deduction13 << u"fmInputDeductCode"_qs;
  QTest::newRow("currency income") << TScreen::CurrencyIncome << u"fmInputIncomeCode"_qs;
  QTest::newRow("inspection") << TScreen::Inspection << u"fmInputInspectionNumber"_qs;
}

// F4 and Alt+Down open the picker; a code typed before is taken first, so
// the picker opens on it.
void TTypedCodeTest::f4OpensThePicker() {
  QFETCH(TScreen, screen);
  QFETCH(QString, picker);
  const std::unique_ptr<TCodeScreen> s = Open(screen);
  QString opensOn;
  for (int key : {int(Qt::Key_F4), int(Qt::Key_Down)}) {
    s->prompter.Dialog([&](QDialog& d) {
      const auto rows = d.findChild<QTreeWidget*>()->selectedItems();
      opensOn = rows.isEmpty() ? QString() : rows.first()->text(0);
      return int(QDialog::Rejected);
    });
    s->field->setFocus();
    QTest::keyClick(s->field, Qt::Key(key), key == Qt::Key_Down ? Qt::AltModifier : Qt::NoModifier);
    QVERIFY(s->prompter.Done());
    QCOMPARE(s->field->text(), opensOn.isEmpty() ? s->field->text() : opensOn);
  }
  QCOMPARE(s->prompter.Texts(TKind::Dialog), (QStringList{picker, picker}));
  if (screen == TScreen::Region) {
    Retype(s->field, u"77"_qs);
    s->prompter.Dialog([&](QDialog& d) {
      opensOn = d.findChild<QTreeWidget*>()->selectedItems().first()->text(0);
      return int(QDialog::Rejected);
    });
    QTest::keyClick(s->field, Qt::Key_F4);
    QCOMPARE(opensOn, u"77"_qs);
  }
}

// "Да" pressed by its Alt letter leaves the focus in the code field: the
// code typed there is taken before the dialog closes, and an unknown one
// keeps the dialog open.
void TTypedCodeTest::yesTakesTheCodeFirst() {
  const std::unique_ptr<TCodeScreen> s = Open(TScreen::Income13);
  auto& dialog = static_cast<TfmInput13Income&>(*s->screen);
  Retype(s->field, u"2000"_qs);
  dialog.OkButton()->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.Result().IncomeCode, 2000u);

  const std::unique_ptr<TCodeScreen> u = Open(TScreen::Income13);
  auto& kept = static_cast<TfmInput13Income&>(*u->screen);
  Retype(u->field, u"1111"_qs);
  kept.OkButton()->click();
  QVERIFY(kept.isVisible());
  QCOMPARE(u->prompter.Errors(),
           QStringList{UnknownCodeMessage(u"1111"_qs, u"видов доходов по ставке 13%"_qs)});
  QCOMPARE(kept.Result().IncomeCode, 1510u);
}

// The inspection's name stands beside its number however the number came:
// loaded with the document, typed, chosen in the list. It is only shown: the
// document keeps the number, as typed.
void TTypedCodeTest::theInspectionNameFollowsTheNumber() {
  const std::unique_ptr<TCodeScreen> s = Open(TScreen::Inspection);
  QLineEdit* name = s->Child("pnlInspectionName");
  QVERIFY(name->isVisibleTo(s->screen.get()));
  QVERIFY(name->isReadOnly());
  QCOMPARE(name->accessibleName(), u"Наименование инспекции"_qs);
  // Loaded; of a number listed twice, the first row's name.
  QCOMPARE(name->text(), kFirstInspection);
  QCOMPARE(s->context->Changes(), 0);

  // A number on its way shows no name, not the one it replaces.
  Retype(s->field, u"770"_qs);
  QCOMPARE(name->text(), QString());
  TypeKeys(s->field, u"2"_qs);
  QCOMPARE(name->text(), kSecondInspection);

  // Chosen in the list: a long name shows its start, and whole as a hint.
  s->prompter.Dialog([](QDialog& d) {
    QTreeWidget* list = static_cast<TfmInputInspectionNumber&>(d).List();
    list->setCurrentItem(list->topLevelItem(2));
    QTest::keyClick(list, Qt::Key_Return);
    return d.result();
  });
  s->Child<QPushButton>("bnInspection")->click();
  QVERIFY(s->prompter.Done());
  QCOMPARE(s->field->text(), u"0705"_qs);
  QCOMPARE(name->text(), kLongInspection);
  QCOMPARE(name->cursorPosition(), 0);
  QCOMPARE(name->toolTip(), kLongInspection);
  QVERIFY(s->context->Changes() > 0);
  s->stored();
  QCOMPARE(s->context->Document().InspectionNumber, std::string("0705"));

  // A document loaded anew shows its own number's name.
  auto other = std::make_unique<mTDeclaration>();
  other->InspectionNumber = "7799";
  const std::unique_ptr<TCodeScreen> unlisted = Open(TScreen::Inspection, false, std::move(other));
  QCOMPARE(unlisted->Child("pnlInspectionName")->text(), QString());
}

// Without the list beside the program there is no name to show, and F4 has
// no list to open: the number is typed by hand.
void TTypedCodeTest::noInspectionListNoName() {
  const std::unique_ptr<TCodeScreen> s = Open(TScreen::Inspection);
  s->context->SetInspectionPicker(nullptr);
  TfrInitialData frame(nullptr, *s->context);
  frame.show();
  auto* field = frame.findChild<QLineEdit*>(u"meInspection"_qs);
  QVERIFY(!frame.findChild<QLineEdit*>(u"pnlInspectionName"_qs)->isVisibleTo(&frame));
  QVERIFY(!frame.findChild<QPushButton*>(u"bnInspection"_qs)->isEnabled());
  field->setFocus();
  QTest::keyClick(field, Qt::Key_F4);
  Retype(field, u"7702"_qs);
  QCOMPARE(field->text(), u"7702"_qs);
  QCOMPARE(frame.findChild<QLineEdit*>(u"pnlInspectionName"_qs)->text(), QString());
  // The fix of a missing number: the field, and no list.
  frame.findChild<QDateEdit*>()->setFocus();
  frame.FocusError(1);
  QCOMPARE(frame.focusWidget(), field);
  QVERIFY(s->prompter.Texts(TKind::Dialog).isEmpty());
}

void TTypedCodeTest::aFaultLeadsToTheCodeField_data() {
  QTest::addColumn<TScreen>("screen");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("picker");  // the picker the fix opens on the code, if any
  QTest::newRow("region") << TScreen::Region << u"Не указан регион постоянного местожительства"_qs
                          << u"fmRegionName"_qs;
  QTest::newRow("document kind") << TScreen::DocKind
                                 << u"Не указан документ, удостоверяющий личность"_qs
                                 << u"fmDocType"_qs;
  QTest::newRow("inspection") << TScreen::Inspection << u"Не введен номер инспекции"_qs
                              << u"fmInputInspectionNumber"_qs;
  QTest::newRow("13 %: income") << TScreen::Income13 << u"Не выбран доход"_qs
                                << u"fmInputIncomeCode"_qs;
  QTest::newRow("13 %: deduction")
      << TScreen::Deduction13 << u"Не выбран вычет"_qs << u"fmInputDeductCode"_qs;
  QTest::newRow("35 %: income") << TScreen::Income35 << u"Не выбран доход"_qs
                                << u"fmInputIncomeCode"_qs;
  QTest::newRow("35 %: deduction")
      << TScreen::Deduction35 << u"Не выбран вычет"_qs << u"fmInputDeductCode"_qs;
  QTest::newRow("currency: income")
      << TScreen::CurrencyIncome << u"По данному источнику выплаты не указан код дохода"_qs
      << QString();
}

// "Исправить" on a missing code leads into the field where the code is
// typed, the check's box standing beside it; where the fix opens the picker
// too, the picker's choice or its Escape leaves the focus there.
void TTypedCodeTest::aFaultLeadsToTheCodeField() {
  QFETCH(TScreen, screen);
  QFETCH(QString, message);
  QFETCH(QString, picker);
  const std::unique_ptr<TCodeScreen> s = Open(screen, true);
  QString opensOn;
  s->prompter.Check(check_answer::kFix);
  if (!picker.isEmpty())
    s->prompter.Dialog([&](QDialog& d) {
      opensOn = d.objectName();
      return int(QDialog::Rejected);
    });
  switch (screen) {
    case TScreen::Income13:
    case TScreen::Income35:
    case TScreen::Deduction13:
    case TScreen::Deduction35: {
      auto* dialog = static_cast<TBoundDialog*>(s->screen.get());
      if (screen == TScreen::Deduction13 || screen == TScreen::Deduction35) {
        // An income with deductions, and none chosen.
        auto* income = dialog->findChild<QLineEdit*>(u"pnlIncomeCod"_qs);
        Retype(income, screen == TScreen::Deduction13 ? u"2720"_qs : u"2740"_qs);
        TypeKeys(income, u"\r"_qs);
      }
      auto* sum = dialog->findChild<QLineEdit*>(
          screen == TScreen::Income13 || screen == TScreen::Deduction13 ? u"meIncomeSum"_qs
                                                                        : u"meItogIncomeSum"_qs);
      if (sum->isEnabled()) Retype(sum, u"100"_qs);
      dialog->OkButton()->click();
      QVERIFY(dialog->isVisible());
      break;
    }
    default: {
      auto* frame = static_cast<TThinkingFrame*>(s->screen.get());
      frame->StoreData();
      const uint16_t code = frame->CheckData();
      QVERIFY(code != 0);
      frame->FocusError(code);
      break;
    }
  }
  QCOMPARE(s->prompter.Texts(TKind::CheckError), QStringList{message});
  QCOMPARE(s->prompter.Events().front().Near, s->field->objectName());
  QVERIFY(s->prompter.Done());
  QCOMPARE(opensOn, picker);
  QCOMPARE(s->screen->focusWidget(), s->field);
}

QTEST_MAIN(TTypedCodeTest)
#include "typed_code_test.moc"
