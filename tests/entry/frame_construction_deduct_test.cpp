// The property deduction sub-frame and the deductions host on a frame
// context of their own: defaults, the year field with its up-down and keys,
// what is stored ticked and unticked, the frame's tests in order with their
// focus codes, switching between the two sub-frames with a failing check,
// and the whole check leading to the deduction controls.

#include "entry/frame_construction_deduct.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "base/cp1251.h"
#include "base/date_time.h"
#include "entry/declaration_check.h"
#include "entry/flash_button.h"
#include "entry/frame_context.h"
#include "entry/frame_standart_deduct.h"
#include "entry/masked_edit.h"
#include "entry/section_table.h"
#include "entry/up_down.h"
#include "entry/zayava.h"
#include "model/declaration.h"
#include "scripted_prompter.h"
#include "type_keys.h"

namespace {

using TKind = TScriptedPrompter::TKind;

// Wraps dates::EncodeDate so the fixtures and the expected values use the same double encoding
// that the record's date fields hold, and QCOMPARE compares those doubles directly.
double Day(int y, int m, int d) {
  return dates::EncodeDate(y, m, d);
}
// Parses an amount written with a point, so "100000.5" becomes 100000 roubles 50 kopecks, which
// the field shows as "100000,5"; the optional is dereferenced at once, so only literal amounts
// that parse are passed here.
Money Rub(const char* text) {
  return *Money::Parse(text, '.');
}

// A declaration with only the Russian section set; it is the fixture's default and the base that
// Granted fills in.
std::unique_ptr<mTDeclaration> Russian() {
  auto d = std::make_unique<mTDeclaration>();
  d->SetSections(mTDeclaration::kSectionRussian);
  return d;
}

// A complete, granted property deduction that passes every test.
std::unique_ptr<mTDeclaration> Granted() {
  // The dates are ordered so that every test passes: bought 15.03.2001, registered later on
  // 20.05.2001, and the privilege year 2001 is inside the 1999–2002 range; the document count 4
  // shows as "4" in meAppZ.
  auto d = Russian();
  mTConstructionDeduct& c = d->ConstructionDeduct;
  c.GrantingDeduct = true;
  c.ObjectNaim = cp1251::FromUtf8("Квартира");
  c.PostIndex = "101000";
  c.ObjectAdress = cp1251::FromUtf8("Москва, ул. Тверская, д. 1, кв. 2");
  c.BayDate = Day(2001, 3, 15);
  c.RegRightDate = Day(2001, 5, 20);
  c.BeginningUsePrivilegeDate = Day(2001, 1, 1);
  c.ConfirmedChargeSum = Rub("600000");
  c.PostYears = Rub("100000.5");
  d->SetDocumentsZ(4);
  return d;
}

// The prompter is declared before the context, so it exists when the constructor hands it to the
// context together with the declaration; the frame is a raw pointer owned by the fixture.
struct TFixture {
  explicit TFixture(std::unique_ptr<mTDeclaration> d = Russian())
      : context(prompter, std::move(d)) {
    Open();
  }
  ~TFixture() { delete frame; }
  // Deleting a null frame does nothing, so the first call only builds the frame; later calls
  // rebuild it on the same context, so a test can reopen the frame over what was stored.
  void Open() {
    delete frame;
    frame = new TfrConstructionDeduct(nullptr, context);
    frame->resize(700, 560);
    frame->show();
  }
  mTDeclaration& Doc() { return context.Document(); }
  // Reads the live document, so it shows edits only after StoreData has written them.
  const mTConstructionDeduct& Record() { return context.Document().ConstructionDeduct; }
  // qFatal stops the whole run on a misspelt object name, instead of returning null and crashing
  // later in a less clear place.
  template <class W>
  W* Get(const char* name) {
    W* w = frame->findChild<W*>(QString::fromLatin1(name));
    if (!w) qFatal("no control %s", name);
    return w;
  }
  TMaskedEdit* Edit(const char* name) { return Get<TMaskedEdit>(name); }
  QCheckBox* Granting() { return Get<QCheckBox>("chbGrantingDeduct"); }
  // Holds only the year part of BeginningUsePrivilegeDate; StoreData writes it back as 1 January
  // of that year.
  TMaskedEdit* Year() { return Edit("meBeginningUsePrivilegeDate"); }
  TUpDown* UpDown() { return Get<TUpDown>("updBeginningUsePrivilegeDate"); }

  TScriptedPrompter prompter;
  TLocalFrameContext context{prompter};
  TfrConstructionDeduct* frame = nullptr;
};

// Every edit that the unticked form must grey out, including the document count meAppZ.
const char* const kFields[] = {"meObjectNaim",
                               "mePostIndex",
                               "meObjectAdress",
                               "meBeginningUsePrivilegeDate",
                               "meTransferringChargeSum",
                               "meConfirmedChargeSum",
                               "mePostYears",
                               "meTransferringCreditSum",
                               "meConfirmedCreditSum",
                               "mePostYearsIp",
                               "meAppZ"};

}  // namespace

class FrameConstructionDeductTest : public QObject {
  Q_OBJECT
 private slots:
  // Unticked by default: the fields and the up-down are disabled, both pickers start at 1 January
  // 2002 and the year at 1999, and loading counts as no change.
  void NewDeclarationShowsTheFormUnticked() {
    TFixture f;
    QVERIFY(!f.Granting()->isChecked());
    for (const char* name : kFields) QVERIFY2(!f.Edit(name)->isEnabled(), name);
    QVERIFY(!f.Get<QDateEdit>("dtpRegRightDate")->isEnabled());
    QVERIFY(!f.UpDown()->isEnabled());
    QCOMPARE(f.Get<QDateEdit>("dtpRegRightDate")->date(), QDate(2002, 1, 1));
    QCOMPARE(f.Get<QDateEdit>("dtpBayDate")->date(), QDate(2002, 1, 1));
    QCOMPARE(f.Year()->text(), u"1999"_qs);
    QVERIFY(f.Edit("meConfirmedChargeSum")->text().isEmpty());
    QVERIFY(f.Edit("meAppZ")->text().isEmpty());
    QCOMPARE(f.context.Changes(), 0);
    // Every line edit and button must carry a non-empty accessible name, so a screen reader can
    // announce it.
    for (QWidget* w : f.frame->findChildren<QWidget*>()) {
      if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
      // A QDateEdit's own inner line edit is skipped; the picker itself carries the name, as the
      // check after the loop shows.
      if (w->parentWidget() && qobject_cast<QDateEdit*>(w->parentWidget()))
        continue;  // the picker's own edit
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(f.Get<QDateEdit>("dtpBayDate"))
                 ->text(QAccessible::Name),
             u"Дата приобретения жилого объекта:"_qs);
  }

  // Loading the record makes no change; edits are stored as typed, leading and trailing spaces
  // included, and an erased count is stored as 0.
  void StoredRecordIsShownAndStoredBack() {
    TFixture f(Granted());
    QVERIFY(f.Granting()->isChecked());
    QCOMPARE(f.Edit("meObjectNaim")->text(), u"Квартира"_qs);
    QCOMPARE(f.Get<QDateEdit>("dtpBayDate")->date(), QDate(2001, 3, 15));
    QCOMPARE(f.Year()->text(), u"2001"_qs);
    QCOMPARE(f.UpDown()->Position(), 2001);
    QCOMPARE(f.Edit("mePostYears")->text(), u"100000,5"_qs);
    QCOMPARE(f.Edit("meTransferringCreditSum")->text(), u"0"_qs);
    QCOMPARE(f.Edit("meAppZ")->text(), u"4"_qs);
    QCOMPARE(f.context.Changes(), 0);
    Retype(f.Edit("meObjectNaim"), u" Дом "_qs);
    Retype(f.Edit("meConfirmedCreditSum"), u"12,34"_qs);
    Retype(f.Edit("meAppZ"), QString());
    f.Get<QDateEdit>("dtpRegRightDate")->setDate(QDate(2002, 2, 1));
    f.frame->StoreData();
    QCOMPARE(f.Record().ObjectNaim, cp1251::FromUtf8(" Дом "));  // as typed
    QCOMPARE(f.Record().ConfirmedCreditSum, Rub("12.34"));
    QCOMPARE(f.Record().RegRightDate, Day(2002, 2, 1));
    // The year field was not touched, so the stored date stays 1 January 2001 even though the
    // registration date moved to 2002.
    QCOMPARE(f.Record().BeginningUsePrivilegeDate, Day(2001, 1, 1));
    QCOMPARE(f.Doc().DocumentsZ(), 0u);
    // Three retypes and one setDate each count as at least one change.
    QVERIFY(f.context.Changes() >= 4);
  }

  // Unticking asks first (the saved file keeps the flag alone), then greys
  // everything and empties the count; storing keeps the record and the
  // count. Ticking again within the visit keeps what is shown.
  void TickAndUntickWithinAVisit() {
    // The Yes answer is queued before the click because unticking asks its question at once.
    TFixture f(Granted());
    f.prompter.Answer(TPrompter::TAnswer::Yes);
    f.Granting()->click();
    QCOMPARE(f.prompter.Texts(TScriptedPrompter::TKind::Question),
             QStringList{u"Удалить сведения об имущественном вычете по объекту «Квартира»?"_qs});
    QVERIFY(!f.Edit("meObjectNaim")->isEnabled());
    QCOMPARE(f.Edit("meObjectNaim")->text(), u"Квартира"_qs);
    // The count is emptied on screen only; storing while unticked still keeps 4 in the document
    // (checked below).
    QVERIFY(f.Edit("meAppZ")->text().isEmpty());
    f.frame->StoreData();
    QVERIFY(!f.Record().GrantingDeduct);
    QCOMPARE(f.Record().PostIndex, "101000");
    QCOMPARE(f.Doc().DocumentsZ(), 4u);
    // Ticking again in the same visit enables the fields with their shown text, and storing now
    // writes the emptied count as 0.
    f.Granting()->click();
    QVERIFY(f.Edit("meObjectNaim")->isEnabled());
    QCOMPARE(f.Edit("meObjectNaim")->text(), u"Квартира"_qs);
    f.frame->StoreData();
    QVERIFY(f.Record().GrantingDeduct);
    QCOMPARE(f.Doc().DocumentsZ(), 0u);  // the emptied count
    QVERIFY(f.context.Changes() >= 2);
  }

  // Coming back to a deduction stored unticked shows the form; ticking and
  // storing writes the form's values over the record.
  void StoredUntickedShowsTheFormValues() {
    // The record holds values but is unticked, so the form shows the defaults instead of the
    // record's values.
    auto d = Granted();
    d->ConstructionDeduct.GrantingDeduct = false;
    TFixture f(std::move(d));
    QVERIFY(f.Edit("meObjectNaim")->text().isEmpty());
    QCOMPARE(f.Get<QDateEdit>("dtpBayDate")->date(), QDate(2002, 1, 1));
    QCOMPARE(f.Year()->text(), u"1999"_qs);
    // Ticking and storing writes the defaults over the record: an empty name, 1 January 2002, the
    // year 1999 and a zero sum.
    f.Granting()->click();
    f.frame->StoreData();
    QVERIFY(f.Record().ObjectNaim.empty());
    QCOMPARE(f.Record().BayDate, Day(2002, 1, 1));
    QCOMPARE(f.Record().BeginningUsePrivilegeDate, Day(1999, 1, 1));
    QCOMPARE(f.Record().ConfirmedChargeSum, Money());
  }

  // Each row sets a start year, types keys, then clicks the up-down; the text is what is shown and
  // storedYear is what StoreData writes.
  void YearField_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");  // typed into the year field
    QTest::addColumn<int>("steps");     // then clicks on the up-down (+ up, - down)
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("storedYear");
    // 2000 plus five up clicks gives 2001, then 2002, and stays at 2002 for the remaining three.
    QTest::newRow("up stops at 2002") << u"2000"_qs << QString() << 5 << u"2002"_qs << 2002;
    QTest::newRow("down stops at 1999") << u"2001"_qs << QString() << -4 << u"1999"_qs << 1999;
    QTest::newRow("Delete and arrows do nothing")
        << u"2001"_qs << u"←←\x7f"_qs << 0 << u"2001"_qs << 2001;
    QTest::newRow("Backspace and digits edit")
        << u"2001"_qs << u"\b\b02"_qs << 0 << u"2002"_qs << 2002;
    QTest::newRow("letters are refused") << u"2001"_qs << u"x"_qs << 0 << u"2001"_qs << 2001;
    QTest::newRow("a typed year out of range is kept")
        << u"2001"_qs << u"\b\b\b\b2005"_qs << 0 << u"2005"_qs << 2005;
    // 2005 is typed out of range; one down click brings it to 2002, not 2004.
    QTest::newRow("stepping a typed year comes into range")
        << u"2001"_qs << u"\b\b\b\b2005"_qs << -1 << u"2002"_qs << 2002;
    // An empty or zero year is stored as 1997, while the field keeps its text.
    QTest::newRow("empty is 1997") << u"2001"_qs << u"\b\b\b\b"_qs << 0 << QString() << 1997;
    QTest::newRow("0 is 1997") << u"2001"_qs << u"\b\b\b\b0"_qs << 0 << u"0"_qs << 1997;
  }
  void YearField() {
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(int, steps);
    QFETCH(QString, shown);
    QFETCH(int, storedYear);
    auto d = Granted();
    // The start year is placed at 1 January, as the field stores it.
    d->ConstructionDeduct.BeginningUsePrivilegeDate = Day(start.toInt(), 1, 1);
    TFixture f(std::move(d));
    // The cursor goes after the four digits, so each backspace erases from the right.
    f.Year()->setFocus();
    f.Year()->setCursorPosition(4);
    // '\x7f' in the data marks the Delete key, sent as a key event with no text; every other
    // character goes through TypeKeys.
    for (QChar k : keys) {
      if (k == u'\x7f')
        SendKey(f.Year(), Qt::Key_Delete, Qt::NoModifier, QString());
      else
        TypeKeys(f.Year(), QString(k));
    }
    // The sign of steps picks the button and its absolute value gives the number of clicks; zero
    // clicks nothing.
    for (int i = 0; i < std::abs(steps); ++i)
      (steps > 0 ? f.UpDown()->UpButton() : f.UpDown()->DownButton())->click();
    QCOMPARE(f.Year()->text(), shown);
    f.frame->StoreData();
    // Only the year is compared, because the field stores 1 January of the year it shows.
    QCOMPARE(dates::YearOf(f.Record().BeginningUsePrivilegeDate), storedYear);
  }

  // Up moves 2001 to 2002 and then stops at the top; after Home, Down still steps to 2001, so the
  // arrow keys step the year wherever the cursor is.
  void YearKeysUpAndDownStep() {
    TFixture f(Granted());
    SendKey(f.Year(), Qt::Key_Up, Qt::NoModifier, QString());
    QCOMPARE(f.Year()->text(), u"2002"_qs);
    SendKey(f.Year(), Qt::Key_Up, Qt::NoModifier, QString());
    QCOMPARE(f.Year()->text(), u"2002"_qs);
    SendKey(f.Year(), Qt::Key_Home, Qt::NoModifier, QString());
    SendKey(f.Year(), Qt::Key_Down, Qt::NoModifier, QString());
    QCOMPARE(f.Year()->text(), u"2001"_qs);
    QVERIFY(f.context.Changes() >= 2);
    QCOMPARE(f.UpDown()->UpButton()->accessibleName(), u"Год начала пользования льготой больше"_qs);
  }

  // The tests in order; the first fault ends the check whatever the answer.
  void Check_data() {
    // The change column is a small script read by Check: name, post and address blank their
    // fields; reg, bay and year each take the following word as their value.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    QTest::newRow("passes") << QString() << QString() << 0;
    QTest::newRow("blank name") << u"name"_qs << u"Не введено наименование объекта"_qs << 1;
    QTest::newRow("blank postcode") << u"post"_qs << u"Не введен почтовый индекс"_qs << 2;
    QTest::newRow("blank address") << u"address"_qs << u"Не введен адрес объекта"_qs << 3;
    // Registration on 10.05.2002 comes before the purchase on 01.06.2002, so focus code 4 leads to
    // the registration picker.
    QTest::newRow("registered 10.05.2002, bought 01.06.2002")
        << u"reg 2002-05-10 bay 2002-06-01 year 2002"_qs
        << u"Дата регистрации прав собственности меньше даты приобретения"_qs << 4;
    // Registration on the day of purchase is accepted.
    QTest::newRow("registered and bought the same day")
        << u"reg 2002-06-01 bay 2002-06-01 year 2002"_qs << QString() << 0;
    // Both 0 and 2005 fall outside 1999–2002 and give focus code 5, the year field.
    QTest::newRow("year 0")
        << u"year 0"_qs
        << u"Год начала пользования льготой должен быть в пределах от 1999 до 2002"_qs << 5;
    QTest::newRow("year 2005")
        << u"year 2005"_qs
        << u"Год начала пользования льготой должен быть в пределах от 1999 до 2002"_qs << 5;
    QTest::newRow("2001 with registration in 2002")
        << u"reg 2002-02-01 bay 2001-03-15 year 2001"_qs
        << u"Год начала пользования льготой меньше даты регистрации прав собственности"_qs << 5;
    QTest::newRow("2000 with registration and purchase in 2001")
        << u"reg 2001-05-20 bay 2001-03-15 year 2000"_qs
        << u"Год начала пользования льготой меньше даты приобретения"_qs << 5;
    QTest::newRow("2000 with registration in 2001, bought in 2000")
        << u"reg 2001-05-20 bay 2000-03-15 year 2000"_qs << QString() << 0;
    // Three blank fields give only the first message and its focus code 1.
    QTest::newRow("first fault only")
        << u"name post address"_qs << u"Не введено наименование объекта"_qs << 1;
  }
  void Check() {
    QFETCH(QString, change);
    QFETCH(QString, message);
    QFETCH(int, focus);
    TFixture f(Granted());
    // Each keyword that takes a value consumes the next word with ++i, so a keyword must always be
    // followed by its value.
    const QStringList words = change.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
      const QString& w = words[i];
      if (w == u"name") Retype(f.Edit("meObjectNaim"), u"   "_qs);
      if (w == u"post") Retype(f.Edit("mePostIndex"), QString());
      if (w == u"address") Retype(f.Edit("meObjectAdress"), u" "_qs);
      if (w == u"reg")
        f.Get<QDateEdit>("dtpRegRightDate")->setDate(QDate::fromString(words[++i], Qt::ISODate));
      if (w == u"bay")
        f.Get<QDateEdit>("dtpBayDate")->setDate(QDate::fromString(words[++i], Qt::ISODate));
      if (w == u"year") {
        // Select-all is no key of the year field: erase and type.
        f.Year()->setFocus();
        f.Year()->setCursorPosition(4);
        // Four backspaces clear the four digits before the new year is typed.
        TypeKeys(f.Year(), u"\b\b\b\b"_qs + words[++i]);
      }
    }
    // StoreData runs before CheckData, so the record holds what was typed.
    f.frame->StoreData();
    // Fix answers the first fault; skipping it must not show a second one.
    for (int answer : {check_answer::kFix, check_answer::kSkip}) {
      f.prompter.Clear();
      // An answer is queued only when a fault is expected; Fix returns the focus code, and Skip
      // returns 0 with the same single message.
      if (!message.isEmpty()) f.prompter.Check(answer);
      QCOMPARE(int(f.frame->CheckData()), answer == check_answer::kFix ? focus : 0);
      const QStringList asked = f.prompter.Texts(TKind::CheckError);
      QCOMPARE(asked, message.isEmpty() ? QStringList{} : QStringList{message});
      // The fault is reported under the section title of the property deduction.
      if (!message.isEmpty())
        QCOMPARE(f.prompter.Events().back().Section, u"Имущественный налоговый вычет"_qs);
    }
  }

  // A screen reader's toggle action (no click) enables the fields as well.
  void ToggleActionActsLikeAClick() {
    // toggle() changes the state without a click, and the fields and the up-down still follow it,
    // counting as a change.
    TFixture f;
    f.Granting()->toggle();
    QVERIFY(f.Edit("meObjectNaim")->isEnabled());
    QVERIFY(f.UpDown()->isEnabled());
    QVERIFY(f.context.Changes() > 0);
    f.Granting()->toggle();
    QVERIFY(!f.Edit("meObjectNaim")->isEnabled());
  }

  void NothingIsCheckedWhenNotGranted() {
    // Without an object name, the unticking question is asked in its general form.
    auto d = Granted();
    d->ConstructionDeduct.ObjectNaim.clear();
    TFixture f(std::move(d));
    f.prompter.Answer(TPrompter::TAnswer::Yes);
    f.Granting()->click();  // the sums go: a question without an object's name
    f.frame->StoreData();
    // An unticked deduction is not tested, so the check returns 0, and the one question is the
    // only recorded event.
    QCOMPARE(int(f.frame->CheckData()), 0);
    QCOMPARE(f.prompter.Texts(TScriptedPrompter::TKind::Question),
             QStringList{u"Удалить сведения об имущественном вычете?"_qs});
    QCOMPARE(f.prompter.Events().size(), size_t(1));
  }

  void FocusCodes() {
    TFixture f(Granted());
    // Focus only lands in an active window, so the test waits for it before asking for focus
    // codes.
    QVERIFY(QTest::qWaitForWindowActive(f.frame));
    const std::pair<int, const char*> codes[] = {{1, "meObjectNaim"},
                                                 {2, "mePostIndex"},
                                                 {3, "meObjectAdress"},
                                                 {4, "dtpRegRightDate"},
                                                 {5, "meBeginningUsePrivilegeDate"}};
    // A date picker may give the focus to its inner edit, so a focused child of the expected
    // control also passes.
    for (auto [code, name] : codes) {
      f.frame->FocusError(uint16_t(code));
      QWidget* focused = QApplication::focusWidget();
      QWidget* expected = f.Get<QWidget>(name);
      QVERIFY2(focused == expected || (focused && focused->parentWidget() == expected), name);
    }
  }

  // The host: starts on the standard sub-frame; a failing property check
  // keeps the property sub-frame ("Исправить" presses its button again and
  // focuses the field), "Пропустить" lets the switch go on.
  void HostSwitchesOnlyPastTheCheck() {
    TScriptedPrompter prompter;
    TLocalFrameContext context(prompter, Russian());
    std::unique_ptr<TThinkingFrame> frame(
        CreateSectionFrame(TSection::Deduction, nullptr, context));
    auto* host = qobject_cast<THostFrame*>(frame.get());
    QVERIFY(host);
    host->resize(760, 640);
    host->show();
    QVERIFY(QTest::qWaitForWindowActive(host));
    QCOMPARE(host->objectName(), u"frFrameDeductData"_qs);
    QVERIFY(qobject_cast<TfrFrameStandartDeduct*>(host->ActiveFrame()));
    // The host opens on the standard sub-frame, with its button held down.
    QVERIFY(host->Button(0)->Down());

    // Switching while the property deduction is unticked runs no check and asks nothing.
    host->Button(1)->Click();
    auto* property = qobject_cast<TfrConstructionDeduct*>(host->ActiveFrame());
    QVERIFY(property);
    QVERIFY(host->Button(1)->Down());
    QVERIFY(prompter.Events().empty());
    // Ticking with every field blank makes the next check fail first on the object name.
    property->findChild<QCheckBox*>(u"chbGrantingDeduct"_qs)->click();

    // With Fix, the click on the standard button is refused: the property sub-frame stays active
    // and its button stays down, and the focus goes to the name.
    prompter.Check(check_answer::kFix);
    host->Button(0)->Click();
    QCOMPARE(host->ActiveFrame(), property);
    QVERIFY(host->Button(1)->Down());
    QVERIFY(!host->Button(0)->Down());
    QCOMPARE(prompter.Texts(TKind::CheckError), QStringList{u"Не введено наименование объекта"_qs});
    QCOMPARE(QApplication::focusWidget(), property->findChild<QWidget*>(u"meObjectNaim"_qs));
    QVERIFY(context.Document().ConstructionDeduct.GrantingDeduct);  // stored before the check

    // With Skip, the same click goes through to the standard sub-frame.
    prompter.Check(check_answer::kSkip);
    host->Button(0)->Click();
    QVERIFY(qobject_cast<TfrFrameStandartDeduct*>(host->ActiveFrame()));
    QVERIFY(host->Button(0)->Down());
    // Done confirms that every queued answer was used.
    QVERIFY(prompter.Done());
  }

  // The whole check's faults in the deductions lead to their controls
  // through the host, as the main window does after "Исправить".
  void WholeCheckLeadsToTheControls_data() {
    // section and focus are the two parts that CheckSectionOf and CheckFocusOf take from the whole
    // check's result; control is the object name that should hold the focus afterwards.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("control");
    QTest::newRow("social") << u"social"_qs
                            << u"Не введены данные по социальным налоговым вычетам"_qs << 9 << 1
                            << u"meCharitySum"_qs;
    QTest::newRow("several workplaces")
        << u"workplaces"_qs
        << u"Вы не могли получать стандартные вычеты, работая в нескольких местах ОДНОВРЕМЕННО. Напишите заявление на перерасчет."_qs
        << 9 << 2 << u"chbZayava"_qs;
    QTest::newRow("postcode") << u"post"_qs << u"Не введен почтовый индекс"_qs << 10 << 2
                              << u"mePostIndex"_qs;
    QTest::newRow("year against purchase")
        << u"year"_qs << u"Год начала пользования льготой меньше даты приобретения"_qs << 10 << 5
        << u"meBeginningUsePrivilegeDate"_qs;
  }
  void WholeCheckLeadsToTheControls() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(int, section);
    QFETCH(int, focus);
    QFETCH(QString, control);
    TScriptedPrompter prompter;
    auto d = Granted();
    // The person and inspection data are filled in so that the whole check gets past them to the
    // deduction faults.
    d->InspectionNumber = "7701";
    mTPersonInformation& p = d->PersonInformation;
    p.SurName = "A";
    p.Name = "B";
    p.Patronymic = "C";
    p.DocType = 21;
    p.Serial = "1";
    p.BirthDate = Day(1960, 1, 1);
    p.RegDate = Day(2000, 1, 1);
    p.RegionCode = 77;
    p.Street = "S";
    p.Sex = "0";  // a new person has none chosen, and the check would stop there first
    if (fault == u"social") d->SocialDeduct.GrantingSocDeduct = true;
    if (fault == u"workplaces") {
      // Two entries in the thirteen-percent list, each with 100 in the same month, make the
      // several-workplaces fault.
      auto* list = d->ThirteenPercentList();
      for (int i = 0; i < 2; ++i) list->Get(list->Add()).SetMonth(2, Rub("100"));
    }
    // A postcode of one space counts as not entered.
    if (fault == u"post") d->ConstructionDeduct.PostIndex = " ";
    if (fault == u"year") {
      // A year of 2000 against Granted's purchase and registration in 2001 fails the purchase
      // test.
      d->ConstructionDeduct.BeginningUsePrivilegeDate =
          Day(2000, 1, 1);  // registered and bought in 2001
    }
    TLocalFrameContext context(prompter, std::move(d));
    // The Fix answer is queued so the whole check returns its first fault with a section and a
    // focus code.
    prompter.CheckAll(check_answer::kFix);
    const uint32_t result = CheckDeclaration(prompter, nullptr, context.Document());
    QCOMPARE(prompter.Texts(TKind::CheckAllError), QStringList{message});
    QCOMPARE(int(CheckSectionOf(result)), section);
    QCOMPARE(int(CheckFocusOf(result)), focus);

    // Lead there as the main window does.
    const std::optional<TCheckTarget> target = CheckTarget(CheckSectionOf(result));
    QVERIFY(target && target->Section == TSection::Deduction);
    std::unique_ptr<TThinkingFrame> frame(
        CreateSectionFrame(TSection::Deduction, nullptr, context));
    auto* host = qobject_cast<THostFrame*>(frame.get());
    host->resize(760, 640);
    host->show();
    QVERIFY(QTest::qWaitForWindowActive(host));
    // Only the several-workplaces row leads to chbZayava; showing that control opens a TfmZayava
    // dialog, answered here with OK, and Done at the end confirms it was shown.
    if (focus == 2 && section == 9)
      prompter.Dialog([](QDialog& z) {
        static_cast<TfmZayava&>(z).OkButton()->click();
        return z.result();
      });
    // The sub-frame is chosen from the check target and the focus code from the result, as the
    // main window does after "Исправить".
    host->ShowSubFrame(target->SubIndex, CheckFocusOf(result));
    QCOMPARE(host->ActiveIndex(), target->SubIndex);
    QVERIFY(host->Button(target->SubIndex)->Down());
    QWidget* expected = host->ActiveFrame()->findChild<QWidget*>(control);
    QVERIFY(expected);
    QCOMPARE(QApplication::focusWidget(), expected);
    QVERIFY(prompter.Done());
  }
};

QTEST_MAIN(FrameConstructionDeductTest)
#include "frame_construction_deduct_test.moc"
