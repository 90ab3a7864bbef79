// The taxpayer's section: the name-and-document sub-frame and the address
// sub-frame, filled from the model, edited as a user would (keys, clicks,
// the pickers through the dialog seam), stored back and checked.

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "base/cp1251.h"
#include "base/date_time.h"
#include "entry/code_picker.h"
#include "entry/frame_context.h"
#include "entry/frame_person_address.h"
#include "entry/frame_person_naim.h"
#include "entry/masked_doc_edit.h"
#include "entry/masked_edit.h"
#include "entry/prompter.h"
#include "model/declaration.h"
#include "scripted_prompter.h"
#include "type_keys.h"

namespace {
using TKind = TScriptedPrompter::TKind;
// The model's stored dates are day numbers counted from day 0, which fillAndStore shows as 30
// December 1899, the lowest date the date edits allow.
constexpr double kToday = 37712;  // 1 April 2003

// Turns a UTF-8 QString into the cp1251 bytes that the model's string fields hold, so Cyrillic
// test values are stored in the same form the frames store.
std::string W(const QString& text) { return cp1251::FromUtf8(text.toStdString()); }
// The reverse of W, used to compare stored model strings with what a control shows.
QString U(const std::string& text) { return QString::fromStdString(cp1251::ToUtf8(text)); }
// Expected stored dates are computed with the same encoder, so BirthDate and RegDate can be
// compared with exact double equality.
double Day(int y, int m, int d) { return dates::EncodeDate(y, m, d); }

// A complete, correct Russian passport holder: every test of both
// sub-frames passes.
std::unique_ptr<mTDeclaration> Complete() {
  auto d = std::make_unique<mTDeclaration>(kToday);
  mTPersonInformation& p = d->PersonInformation;
  p.SurName = W(u"Иванов"_qs);
  p.Name = W(u"Иван"_qs);
  p.Patronymic = W(u"Иванович"_qs);
  // The INN and StrSv here pass the frame's checks. naimCheck's "INN check digit" row changes a
  // single digit of this INN and fails.
  p.INN = "123456789047";
  p.StrSv = "11223344595";
  p.Sex = "0";
  p.DocType = 21;
  p.DocTypeName = W(u"Паспорт гражданина РФ"_qs);
  // The series is already in the 2+2+6 layout of kind 21, which serialLayoutFollowsTheKind expects
  // typed digits to produce.
  p.Serial = "45 01 123456";
  p.BirthDate = Day(1970, 3, 15);
  p.RegDate = Day(2001, 6, 1);
  // The region code and its name go together. regionPicker shows that the picker replaces both as
  // a pair.
  p.RegionCode = 77;
  p.RegionName = W(u"г. Москва"_qs);
  p.PostIndex = "101000";
  p.City = W(u"Москва"_qs);
  p.Street = W(u"Тверская"_qs);
  p.House = "1";
  return d;
}

// A script step that picks the row with code in a picker and closes it with
// OK, as a user pressing Enter on it would.
std::function<int(QDialog&)> PickRow(const QString& code) {
  // The code is captured by value because the step runs later, when the prompter hands it the
  // dialog. The cast assumes that dialog is a TfmCodePicker.
  return [code](QDialog& dialog) {
    auto& picker = static_cast<TfmCodePicker&>(dialog);
    // Scans every top-level row, comparing column 0. If several rows match, the last one becomes
    // current. If none match, Return confirms whatever row the picker already had current.
    for (int i = 0; i < picker.List()->topLevelItemCount(); ++i)
      if (picker.List()->topLevelItem(i)->text(0) == code) picker.List()->setCurrentItem(picker.List()->topLevelItem(i));
    // Pressing Return on the list closes the dialog, and its result() goes back to the prompter,
    // so the frame sees an ordinary accepted choice.
    QTest::keyClick(picker.List(), Qt::Key_Return);
    return dialog.result();
  };
}

// The default type argument lets callers that need only QWidget members, such as isEnabled, write
// Child(frame, name).
template <class W = QWidget>
W* Child(QWidget& frame, const char* name) {
  W* w = frame.findChild<W*>(QString::fromLatin1(name));
  // A renamed or missing control aborts the whole run here, instead of failing later on a null
  // pointer.
  if (!w) qFatal("no control %s", name);
  return w;
}

// Returns an empty string when nothing in the frame has focus, so the comparison stays defined.
QString FocusedName(QWidget& frame) { return frame.focusWidget() ? frame.focusWidget()->objectName() : QString(); }

// A mutation of the complete declaration for one check case.
using TChange = std::function<void(mTPersonInformation&)>;
}  // namespace
// Registers the mutation type with Qt's metatype system, so addColumn<TChange> and QFETCH can
// carry lambdas as row data.
Q_DECLARE_METATYPE(TChange)

class TPersonDataTest : public QObject {
  Q_OBJECT
 private slots:
  void serialLayoutFollowsTheKind_data();
  void serialLayoutFollowsTheKind();
  void anotherKindEmptiesTheSeries();
  void fillAndStore();
  void newDocumentLeavesSexAndDatesToTheUser();
  void foreignPersonBlock();
  void documentChangedMarks();
  void textsRefuseTheStreamMark();
  void naimCheck_data();
  void naimCheck();
  void checkGoesOnAfterSkip();
  void focusCodeFiveOpensTheKindPicker();
  void addressCheck_data();
  void addressCheck();
  void regionPicker();
};

// Each row pairs a kind code with raw keystrokes and the series the mask must make of them:
// dropping extra input, inserting group spaces and upper-casing letters. For example, under kind
// 21 the twelve typed digits 123456789012 keep only ten, giving "12 34 567890".
void TPersonDataTest::serialLayoutFollowsTheKind_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("series");
  QTest::newRow("21 passport: 2+2+6 digits") << u"21"_qs << u"123456789012"_qs << u"12 34 567890"_qs;
  QTest::newRow("10 foreign passport: 20 free") << u"10"_qs << u"AB-12/345 678 901 234 5"_qs << u"AB-12/345 678 901 23"_qs;
  // The lower-case "xiv" comes out upper-cased, and of the seven typed digits only six are kept.
  QTest::newRow("01 USSR passport: roman-letters number") << u"01"_qs << u"xiv-аб1234567"_qs << u"XIV-АБ 123456"_qs;
  QTest::newRow("03 birth certificate: roman too") << u"03"_qs << u"1у-жз12"_qs << u"IV-ЖЗ 12"_qs;
  QTest::newRow("07 soldier's card: letters and 7 digits") << u"07"_qs << u"аб12345678"_qs << u"АБ 1234567"_qs;
  QTest::newRow("04 officer: letters and 6 digits") << u"04"_qs << u"аб1234567"_qs << u"АБ 123456"_qs;
  QTest::newRow("22 foreign RF passport: 2+7 digits") << u"22"_qs << u"1234567890"_qs << u"12 3456789"_qs;
  QTest::newRow("91 other: 14 free") << u"91"_qs << u"123456789012345"_qs << u"12345678901234"_qs;
}

// The test starts from an empty declaration, so the series edit is disabled until a kind is
// chosen. A kind can only arrive through the picker dialog.
void TPersonDataTest::serialLayoutFollowsTheKind() {
  QFETCH(QString, kind);
  QFETCH(QString, keys);
  QFETCH(QString, series);
  TScriptedPrompter prompter;
  TLocalFrameContext context(prompter, std::make_unique<mTDeclaration>(kToday));
  TfrPersonNaim frame(nullptr, context);
  auto* serial = Child<TMaskedDocEdit>(frame, "meSerial");
  QVERIFY(!serial->isEnabled());

  // The script step must be queued before the click, because the click opens the picker and the
  // prompter runs the queued step on it.
  prompter.Dialog(PickRow(kind));
  QTest::mouseClick(Child<QAbstractButton>(frame, "bnDocType"), Qt::LeftButton);
  // Done shows the queued step was consumed, so the button really did open a picker.
  QVERIFY(prompter.Done());
  QVERIFY(serial->isEnabled());
  QCOMPARE(frame.DocKind(), kind.toInt());
  // Keys are sent one at a time, so the mask filters them as it would a user's typing.
  TypeKeys(serial, keys);
  QCOMPARE(serial->text(), series);

  // After storing, DocTypeName must equal the text the picker put into pnlDocType, not a
  // separately derived name.
  frame.StoreData();
  const mTPersonInformation& p = context.Document().PersonInformation;
  QCOMPARE(int(p.DocType), kind.toInt());
  QCOMPARE(U(p.Serial), series);
  QCOMPARE(U(p.DocTypeName), Child<QLineEdit>(frame, "pnlDocType")->text());
}

// Complete gives kind 21, so the series is filled and the edit starts in the edt99_ layout.
void TPersonDataTest::anotherKindEmptiesTheSeries() {
  TScriptedPrompter prompter;
  TLocalFrameContext context(prompter, Complete());
  TfrPersonNaim frame(nullptr, context);
  auto* serial = Child<TMaskedDocEdit>(frame, "meSerial");
  QCOMPARE(serial->text(), u"45 01 123456"_qs);
  QCOMPARE(serial->EditType(), TMaskedDocEdit::edt99_);

  // The same kind again changes nothing.
  prompter.Dialog(PickRow(u"21"_qs));
  QTest::mouseClick(Child<QAbstractButton>(frame, "bnDocType"), Qt::LeftButton);
  QCOMPARE(serial->text(), u"45 01 123456"_qs);
  // Picking the current kind again must neither clear the series nor count as an edit.
  QCOMPARE(context.Changes(), 0);

  // A cancelled picker neither.
  prompter.Dialog([](QDialog& d) {
    QTest::keyClick(static_cast<TfmCodePicker&>(d).List(), Qt::Key_Escape);
    return d.result();
  });
  QTest::mouseClick(Child<QAbstractButton>(frame, "bnDocType"), Qt::LeftButton);
  QCOMPARE(serial->text(), u"45 01 123456"_qs);
  QCOMPARE(frame.DocKind(), 21);

  // A different kind empties the series, since old text may not fit the new layout, and the
  // document counts as changed.
  prompter.Dialog(PickRow(u"10"_qs));
  QTest::mouseClick(Child<QAbstractButton>(frame, "bnDocType"), Qt::LeftButton);
  QVERIFY(prompter.Done());
  QCOMPARE(serial->text(), QString());
  QCOMPARE(Child<QLineEdit>(frame, "pnlDocType")->text(), u"Иностранный паспорт"_qs);
  QVERIFY(context.Changes() > 0);
  // Kind 10 allows 20 free characters. Of the 22 typed (10 letters, a space, 11 letters), the
  // space is kept as a character and the final "tu" is refused.
  TypeKeys(serial, u"abcdefghij klmnopqrstu"_qs);
  QCOMPARE(serial->text(), u"abcdefghij klmnopqrs"_qs);
}

// A new document chooses no sex and gives no dates: the screen shows none,
// a visit keeps them so (the check asks for them), and a choice is stored.
void TPersonDataTest::newDocumentLeavesSexAndDatesToTheUser() {
  TScriptedPrompter prompter;
  // Without a day argument the declaration holds an empty Sex and zero dates. These are asserted
  // before the frame opens, so the later checks show the frame did not invent values.
  TLocalFrameContext context(prompter, std::make_unique<mTDeclaration>());
  const mTPersonInformation& stored = context.Document().PersonInformation;
  QCOMPARE(stored.Sex, std::string());
  QCOMPARE(stored.RegDate, 0.0);
  QCOMPARE(stored.BirthDate, 0.0);
  TfrPersonNaim frame(nullptr, context);
  QVERIFY(!Child<QRadioButton>(frame, "rbM")->isChecked());
  QVERIFY(!Child<QRadioButton>(frame, "rbZh")->isChecked());
  // Day 0 is shown as the words "не указана" rather than as a calendar date.
  for (const char* name : {"dtRegDate", "dtBirthDate"})
    QCOMPARE(Child<QDateEdit>(frame, name)->text(), u"не указана"_qs);
  // Storing an untouched frame must leave Sex empty and the dates at zero. A default value here
  // would hide the gap from the check.
  frame.StoreData();
  QCOMPARE(stored.Sex, std::string());
  QCOMPARE(stored.RegDate, 0.0);
  QCOMPARE(stored.BirthDate, 0.0);
  // Only the birth date is set, and RegDate stays 0, which shows each date is stored
  // independently. rbZh stores "1", and fillAndStore shows that rbM stores "0".
  QTest::mouseClick(Child<QRadioButton>(frame, "rbZh"), Qt::LeftButton);
  Child<QDateEdit>(frame, "dtBirthDate")->setDate(QDate(1970, 3, 15));
  frame.StoreData();
  QCOMPARE(stored.Sex, std::string("1"));
  QCOMPARE(stored.BirthDate, Day(1970, 3, 15));
  QCOMPARE(stored.RegDate, 0.0);
}

// Complete is extended with phones and optional address parts so every address control has a value
// to show. Both frames use one context and one record, and each block destroys its frame before
// the next one opens.
void TPersonDataTest::fillAndStore() {
  auto doc = Complete();
  mTPersonInformation& p = doc->PersonInformation;
  p.Sex = "1";
  p.HomeCode = "095";
  p.HomePhone = "1234567";
  p.WorkCode = "812";
  p.WorkPhone = "7654321";
  p.District = W(u"Центральный"_qs);
  p.Area = W(u"пос. Лесной"_qs);
  p.Building = "2";
  p.Flat = "15";
  TScriptedPrompter prompter;
  TLocalFrameContext context(prompter, std::move(doc));
  const mTPersonInformation& stored = context.Document().PersonInformation;
  {
    TfrPersonNaim frame(nullptr, context);
    QCOMPARE(Child<QLineEdit>(frame, "meSurName")->text(), u"Иванов"_qs);
    QCOMPARE(Child<QLineEdit>(frame, "meINN")->text(), u"123456789047"_qs);
    QCOMPARE(Child<QLineEdit>(frame, "meStrSv")->text(), u"11223344595"_qs);
    // The record's Sex "1" shows up as rbZh checked.
    QVERIFY(Child<QRadioButton>(frame, "rbZh")->isChecked());
    QCOMPARE(Child<QLineEdit>(frame, "pnlDocType")->text(), u"Паспорт гражданина РФ"_qs);
    QCOMPARE(Child<QDateEdit>(frame, "dtBirthDate")->date(), QDate(1970, 3, 15));
    QCOMPARE(Child<QDateEdit>(frame, "dtRegDate")->date(), QDate(2001, 6, 1));
    // The upper bound is the real clock's date, not kToday.
    QCOMPARE(Child<QDateEdit>(frame, "dtRegDate")->maximumDate(), QDate::currentDate());
    // The lowest date is day 0, "not given", shown as a word.
    QCOMPARE(Child<QDateEdit>(frame, "dtBirthDate")->minimumDate(), QDate(1899, 12, 30));
    QCOMPARE(context.Changes(), 0);  // filling is no edit

    // The key string ends with the patronymic replaced by Петрович, as the stored value confirms.
    TypeKeys(Child<QLineEdit>(frame, "mePatronymic"), u"Ⓐ\bПетрович"_qs);
    QTest::mouseClick(Child<QRadioButton>(frame, "rbM"), Qt::LeftButton);
    Child<QDateEdit>(frame, "dtBirthDate")->setDate(QDate(1971, 4, 16));
    // Fields that were not touched, such as surname, kind and series, must come back from the
    // round trip unchanged.
    frame.StoreData();
    QCOMPARE(U(stored.Patronymic), u"Петрович"_qs);
    QCOMPARE(stored.Sex, std::string("0"));
    QCOMPARE(stored.BirthDate, Day(1971, 4, 16));
    QCOMPARE(stored.DocType, uint16_t(21));
    QCOMPARE(stored.Serial, std::string("45 01 123456"));
    QCOMPARE(U(stored.SurName), u"Иванов"_qs);
  }
  {
    // The address frame reads the same record, so it shows the values set above.
    TfrPersonAddress frame(nullptr, context);
    const struct {
      const char* Control;
      QString Text;
    } shown[] = {{"mePostIndex", u"101000"_qs}, {"pnlRegion", u"г. Москва"_qs},  {"meDistrict", u"Центральный"_qs},
                 {"meCity", u"Москва"_qs},      {"meArea", u"пос. Лесной"_qs},    {"meStreet", u"Тверская"_qs},
                 {"meHouse", u"1"_qs},          {"meBuilding", u"2"_qs},          {"meFlat", u"15"_qs},
                 {"meHomeCode", u"095"_qs},     {"meHomePhone", u"1234567"_qs},   {"meWorkCode", u"812"_qs},
                 {"meWorkPhone", u"7654321"_qs}};
    // Each control listed in the table must show the matching field of the record.
    for (const auto& s : shown) QCOMPARE(Child<QLineEdit>(frame, s.Control)->text(), s.Text);
    QCOMPARE(frame.RegionKind(), 77);
    TypeKeys(Child<QLineEdit>(frame, "meFlat"), u"Ⓐ123456"_qs);  // four at most
    TypeKeys(Child<QLineEdit>(frame, "meHomePhone"), u"Ⓐ\b12-34"_qs);  // digits only
    frame.StoreData();
    QCOMPARE(stored.Flat, std::string("1234"));
    QCOMPARE(stored.HomePhone, std::string("1234"));
    // After storing, the region keeps both its code and its name from the record.
    QCOMPARE(stored.RegionCode, uint16_t(77));
    QCOMPARE(U(stored.RegionName), u"г. Москва"_qs);
    QCOMPARE(U(stored.Area), u"пос. Лесной"_qs);
  }
}

// The foreign-person edits stay disabled until the box is ticked.
void TPersonDataTest::foreignPersonBlock() {
  auto doc = Complete();
  TScriptedPrompter prompter;
  TLocalFrameContext context(prompter, std::move(doc));
  mTPersonInformation& stored = context.Document().PersonInformation;
  TfrPersonNaim frame(nullptr, context);
  auto* box = Child<QCheckBox>(frame, "chbIsForeighner");
  const char* fields[] = {"meInnerDays", "meCitizenship", "meAdr"};
  for (const char* f : fields) QVERIFY(!Child(frame, f)->isEnabled());

  QTest::mouseClick(box, Qt::LeftButton);
  // Ticking the box counts exactly one change.
  QCOMPARE(context.Changes(), 1);
  for (const char* f : fields) QVERIFY(Child(frame, f)->isEnabled());
  // "2a001" becomes "200": the letter is dropped, the digits 2, 0 and 0 fill the three places, and
  // the final 1 is refused.
  TypeKeys(Child<QLineEdit>(frame, "meInnerDays"), u"2a001"_qs);  // three digits at most
  TypeKeys(Child<QLineEdit>(frame, "meCitizenship"), u"Украина"_qs);
  TypeKeys(Child<QLineEdit>(frame, "meAdr"), u"Киев, ул. Крещатик, 1"_qs);
  QCOMPARE(Child<QLineEdit>(frame, "meInnerDays")->text(), u"200"_qs);
  frame.StoreData();
  QVERIFY(stored.IsForeigner);
  QCOMPARE(stored.InnerDays, std::string("200"));
  QCOMPARE(U(stored.Citizenship), u"Украина"_qs);
  QCOMPARE(U(stored.ForeignAddress), u"Киев, ул. Крещатик, 1"_qs);

  // Cleared: greyed, contents kept on screen, the record keeps its texts.
  QTest::mouseClick(box, Qt::LeftButton);
  for (const char* f : fields) QVERIFY(!Child(frame, f)->isEnabled());
  QCOMPARE(Child<QLineEdit>(frame, "meCitizenship")->text(), u"Украина"_qs);
  // Writing the record directly shows whether StoreData still copies the greyed edit back over it.
  stored.Citizenship = W(u"Польша"_qs);
  frame.StoreData();
  QVERIFY(!stored.IsForeigner);
  QCOMPARE(U(stored.Citizenship), u"Польша"_qs);  // not stored while cleared
}

void TPersonDataTest::documentChangedMarks() {
  // Every kind of control marks the document changed once the user uses it;
  // choosing the sex does too (a user who changed only that expects to be
  // asked to save).
  struct {
    const char* Name;
    std::function<void(QWidget&)> Edit;
  } const edits[] = {
      {"text", [](QWidget& f) { TypeKeys(Child(f, "meName"), u"а"_qs); }},
      {"sex", [](QWidget& f) { QTest::mouseClick(Child<QRadioButton>(f, "rbZh"), Qt::LeftButton); }},
      {"date", [](QWidget& f) { Child<QDateEdit>(f, "dtRegDate")->setDate(QDate(2002, 1, 2)); }},
      {"foreign box", [](QWidget& f) { QTest::mouseClick(Child<QCheckBox>(f, "chbIsForeighner"), Qt::LeftButton); }},
      {"series", [](QWidget& f) { TypeKeys(Child(f, "meSerial"), u"\b"_qs); }},
  };
  // Each edit gets a fresh context and frame, so one edit's change count cannot carry over into
  // the next.
  for (const auto& e : edits) {
    TScriptedPrompter prompter;
    TLocalFrameContext context(prompter, Complete());
    TfrPersonNaim frame(nullptr, context);
    QCOMPARE(context.Changes(), 0);
    e.Edit(frame);
    QVERIFY2(context.Changes() > 0, e.Name);
  }
}

void TPersonDataTest::textsRefuseTheStreamMark() {
  TScriptedPrompter prompter;
  TLocalFrameContext context(prompter, Complete());
  TfrPersonNaim naim(nullptr, context);
  TfrPersonAddress address(nullptr, context);
  // Every TMaskedLineEdit in both frames is found by type, so new controls are covered without
  // being listed.
  for (TMaskedLineEdit* edit : naim.findChildren<TMaskedLineEdit*>() + address.findChildren<TMaskedLineEdit*>()) {
    const QString before = edit->text();
    // setText with an "@" in it is refused as a whole, and the old text stays.
    edit->setText(u"@PersonAddress"_qs);
    QVERIFY2(edit->text() == before, qPrintable(edit->objectName()));
  }
  // When typed, each "@" key is dropped on its own and the letters around it are kept.
  TypeKeys(Child(naim, "meSurName"), u"Ⓐ\b@Петров@"_qs);
  QCOMPARE(Child<QLineEdit>(naim, "meSurName")->text(), u"Петров"_qs);
}

// Each row mutates the complete record. An empty message means CheckData returns 0. Otherwise the
// row gives the code it must return and the control that FocusError must focus.
void TPersonDataTest::naimCheck_data() {
  QTest::addColumn<TChange>("change");
  QTest::addColumn<QString>("message");  // empty: passes
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("focused");
  auto row = [](const char* name, TChange c, const QString& message, int code, const char* focused) {
    QTest::newRow(name) << c << message << code << QString::fromLatin1(focused);
  };
  // Sets birth date, issue date and kind together for the age rule. The kind defaults to 21.
  const auto dates = [](int by, int bm, int bd, int ry, int rm, int rd, uint16_t kind = 21) {
    return [=](mTPersonInformation& p) {
      p.BirthDate = Day(by, bm, bd);
      p.RegDate = Day(ry, rm, rd);
      p.DocType = kind;
    };
  };
  const QString fourteen = u"Дата выдачи документа должна быть больше даты рождения как минимум на 14 лет"_qs;
  const QString days = u"Число дней пребывания для резидента должно быть в пределах от 183 до 365"_qs;
  // The citizenship defaults to a non-empty value, so the rows vary only the number of days.
  const auto foreign = [](const char* innerDays, const char* citizenship = "UA") {
    return [=](mTPersonInformation& p) {
      p.IsForeigner = true;
      p.InnerDays = innerDays;
      p.Citizenship = citizenship;
    };
  };
  row("complete", [](auto&) {}, {}, 0, "");
  row("no surname", [](auto& p) { p.SurName.clear(); }, u"Не введена фамилия"_qs, 1, "meSurName");
  row("no name", [](auto& p) { p.Name.clear(); }, u"Не введено имя"_qs, 2, "meName");
  row("no patronymic", [](auto& p) { p.Patronymic.clear(); }, u"Не введено отчество"_qs, 3, "mePatronymic");
  row(
      "INN of 10 digits", [](auto& p) { p.INN = "1234567894"; },
      u"Длина ИНН должна быть равна 12 цифрам"_qs, 4, "meINN");
  row(
      "INN check digit", [](auto& p) { p.INN = "123456789057"; },
      u"Номер ИНН налогоплательщика введен неверно"_qs, 4, "meINN");
  row("no INN passes", [](auto& p) { p.INN.clear(); }, {}, 0, "");
  row("no series", [](auto& p) { p.Serial.clear(); }, u"Не указаны серия и номер документа, удостоверяющего личность"_qs, 6, "meSerial");
  row("issued before birth", dates(1980, 5, 10, 1980, 5, 9), u"Дата выдачи документа не может быть меньше даты рождения"_qs, 7, "dtRegDate");
  row("issued before birth, certificate", dates(1980, 5, 10, 1980, 5, 9, 3), u"Дата выдачи документа не может быть меньше даты рождения"_qs, 7, "dtRegDate");
  // Issue on the 14th birthday itself fails while the next day passes, so the issue date must be
  // strictly later than the date 14 years on.
  row("14th birthday itself", dates(1980, 5, 10, 1994, 5, 10), fourteen, 7, "dtRegDate");
  row("day after the 14th birthday", dates(1980, 5, 10, 1994, 5, 11), {}, 0, "");
  // Kinds 3 and 91 are exempt from the 14-year rule, though row "issued before birth, certificate"
  // shows kind 3 is still checked against the birth date.
  row("birth certificate at 14", dates(1980, 5, 10, 1994, 5, 10, 3), {}, 0, "");
  row("other document (91) at 14", dates(1980, 5, 10, 1994, 5, 10, 91), {}, 0, "");
  // For a birth on 29 February, 28 February fourteen years on still fails and 1 March passes.
  row("29 February: 28 February 14 years on", dates(1980, 2, 29, 1994, 2, 28), fourteen, 7, "dtRegDate");
  row("29 February: 1 March 14 years on", dates(1980, 2, 29, 1994, 3, 1), {}, 0, "");
  row("foreign, no days", foreign(""), u"Не указано число дней пребывания на территории РФ"_qs, 9, "meInnerDays");
  // The accepted range is inclusive: 182 and 366 fail, while 183 and 365 pass.
  row("foreign, 182 days", foreign("182"), days, 9, "meInnerDays");
  row("foreign, 183 days", foreign("183"), {}, 0, "");
  row("foreign, 365 days", foreign("365"), {}, 0, "");
  row("foreign, 366 days", foreign("366"), days, 9, "meInnerDays");
  row("foreign, no citizenship", foreign("200", ""), u"Не указано гражданство"_qs, 10, "meCitizenship");
  // Without the foreign flag, neither the days nor the citizenship are checked, even when they are
  // odd or empty.
  row("not foreign: days not asked", [](auto& p) { p.InnerDays = "5"; p.Citizenship.clear(); }, {}, 0, "");
}

// Each fault answered "Исправить": the code comes back and FocusError puts
// the focus on its control.
void TPersonDataTest::naimCheck() {
  QFETCH(TChange, change);
  QFETCH(QString, message);
  QFETCH(int, code);
  QFETCH(QString, focused);
  auto doc = Complete();
  change(doc->PersonInformation);
  TScriptedPrompter prompter;
  TLocalFrameContext context(prompter, std::move(doc));
  TfrPersonNaim frame(nullptr, context);
  // A fix answer is queued only when a fault is expected. Any prompt the script does not cover
  // ends up in Unexpected().
  if (!message.isEmpty()) prompter.Check(check_answer::kFix);
  frame.StoreData();
  // CheckData returns the code of the fault answered with a fix, and 0 when nothing is wrong.
  QCOMPARE(int(frame.CheckData()), code);
  QCOMPARE(prompter.Texts(TKind::CheckError), message.isEmpty() ? QStringList() : QStringList{message});
  if (!message.isEmpty()) {
    QCOMPARE(prompter.Events().front().Section, u"Сведения о декларанте"_qs);
    // The box stands beside the control the fix leads to.
    QCOMPARE(prompter.Events().front().Near, focused);
    // FocusError takes the same code and moves focus to the control named in the event.
    frame.FocusError(uint16_t(code));
    QCOMPARE(FocusedName(frame), focused);
  }
  QVERIFY(prompter.Unexpected().isEmpty());
}

// Three faults are set: no name, no patronymic, and a two-digit INN, checked in that order.
void TPersonDataTest::checkGoesOnAfterSkip() {
  auto doc = Complete();
  doc->PersonInformation.Name.clear();
  doc->PersonInformation.Patronymic.clear();
  doc->PersonInformation.INN = "12";
  TScriptedPrompter prompter;
  TLocalFrameContext context(prompter, std::move(doc));
  TfrPersonNaim frame(nullptr, context);
  frame.StoreData();
  prompter.Check(check_answer::kSkip).Check(check_answer::kFix);
  // The name is skipped and the patronymic fixed, so its code 3 is returned and the INN fault is
  // never reached.
  QCOMPARE(int(frame.CheckData()), 3);
  QCOMPARE(prompter.Texts(TKind::CheckError), (QStringList{u"Не введено имя"_qs, u"Не введено отчество"_qs}));
  // Clearing the recorded prompts lets each pass count only its own messages.
  prompter.Clear();
  prompter.Check(check_answer::kSkip).Check(check_answer::kSkipAll);
  // Skip-all after the second fault stops the check with 0, so the INN fault is never shown.
  QCOMPARE(int(frame.CheckData()), 0);
  QCOMPARE(prompter.Texts(TKind::CheckError).size(), 2);
  prompter.Clear();
  prompter.Check(check_answer::kSkip).Check(check_answer::kSkip).Check(check_answer::kSkip);
  // Skipping all three faults returns 0, and the INN length message comes last.
  QCOMPARE(int(frame.CheckData()), 0);
  QCOMPARE(prompter.Texts(TKind::CheckError).last(), u"Длина ИНН должна быть равна 12 цифрам"_qs);
}

void TPersonDataTest::focusCodeFiveOpensTheKindPicker() {
  // Only the names are filled, so the first faults are the missing kind and then the missing
  // series.
  auto doc = std::make_unique<mTDeclaration>(kToday);  // no kind, no series
  doc->PersonInformation.SurName = doc->PersonInformation.Name = doc->PersonInformation.Patronymic = "x";
  TScriptedPrompter prompter;
  TLocalFrameContext context(prompter, std::move(doc));
  TfrPersonNaim frame(nullptr, context);
  frame.StoreData();
  prompter.Check(check_answer::kSkip).Check(check_answer::kFix);
  QCOMPARE(int(frame.CheckData()), 5);  // the missing series of no kind leads to the kind
  QCOMPARE(prompter.Texts(TKind::CheckError),
           (QStringList{u"Не указан документ, удостоверяющий личность"_qs,
                        u"Не указаны серия и номер документа, удостоверяющего личность"_qs}));
  QString preselected;
  // The step records which row the picker had selected on opening, then chooses kind 21.
  prompter.Dialog([&](QDialog& d) {
    const auto rows = static_cast<TfmCodePicker&>(d).List()->selectedItems();
    preselected = rows.isEmpty() ? QString() : rows.constFirst()->text(0);
    return PickRow(u"21"_qs)(d);
  });
  // Code 5 does more than move focus: it opens the kind picker, and the chosen kind enables the
  // series edit.
  frame.FocusError(5);
  QVERIFY(prompter.Done());
  QCOMPARE(preselected, u"01"_qs);  // no kind yet opens on 01
  QCOMPARE(FocusedName(frame), u"meDocTypeCode"_qs);
  QCOMPARE(frame.DocKind(), 21);
  QVERIFY(Child(frame, "meSerial")->isEnabled());
}

// Either a street or a settlement is enough. Only when both are missing does the check fail, with
// code 5, and a missing region fails with code 2.
void TPersonDataTest::addressCheck_data() {
  QTest::addColumn<TChange>("change");
  QTest::addColumn<QString>("message");
  QTest::addColumn<int>("code");
  QTest::newRow("complete") << TChange([](auto&) {}) << QString() << 0;
  QTest::newRow("street, no settlement") << TChange([](auto& p) { p.Area.clear(); }) << QString() << 0;
  QTest::newRow("settlement, no street") << TChange([](auto& p) { p.Street.clear(); p.Area = "x"; }) << QString() << 0;
  QTest::newRow("neither") << TChange([](auto& p) { p.Street.clear(); p.Area.clear(); })
                           << u"Не указан населенный пункт (село, поселок) или улица (проспект, переулок)"_qs << 5;
  QTest::newRow("no region") << TChange([](auto& p) { p.RegionCode = 0; p.RegionName.clear(); })
                             << u"Не указан регион постоянного местожительства"_qs << 2;
}

void TPersonDataTest::addressCheck() {
  QFETCH(TChange, change);
  QFETCH(QString, message);
  QFETCH(int, code);
  auto doc = Complete();
  change(doc->PersonInformation);
  TScriptedPrompter prompter;
  TLocalFrameContext context(prompter, std::move(doc));
  TfrPersonAddress frame(nullptr, context);
  if (!message.isEmpty()) prompter.Check(check_answer::kFix);
  frame.StoreData();
  QCOMPARE(int(frame.CheckData()), code);
  QCOMPARE(prompter.Texts(TKind::CheckError),
           message.isEmpty() ? QStringList() : QStringList{message});
  // The message box stands beside meArea for code 5 and beside meRegionCode for code 2.
  if (!message.isEmpty())
    QCOMPARE(prompter.Events().front().Near, code == 5 ? u"meArea"_qs : u"meRegionCode"_qs);
  if (code == 5) {
    frame.FocusError(5);
    QCOMPARE(FocusedName(frame), u"meArea"_qs);
    // The label beside the focused control must read as the settlement field the message names.
    QCOMPARE(Child<QLabel>(frame, "lbArea")->text(), u"Населенный пункт:"_qs);
  }
}

void TPersonDataTest::regionPicker() {
  auto doc = Complete();
  // The test starts from a region other than the one the picker will choose, so the change in both
  // code and name can be seen.
  doc->PersonInformation.RegionCode = 9901;
  doc->PersonInformation.RegionName = W(u"город и космодром Байконур"_qs);
  TScriptedPrompter prompter;
  TLocalFrameContext context(prompter, std::move(doc));
  TfrPersonAddress frame(nullptr, context);
  QString preselected;
  // Column 1 of the row the picker opened on must hold the record's region name.
  prompter.Dialog([&](QDialog& d) {
    const auto rows = static_cast<TfmCodePicker&>(d).List()->selectedItems();
    preselected = rows.isEmpty() ? QString() : rows.constFirst()->text(1);
    return PickRow(u"50"_qs)(d);
  });
  frame.FocusError(2);  // as the check's "Исправить" for a missing region does
  QVERIFY(prompter.Done());
  QCOMPARE(preselected, u"город и космодром Байконур"_qs);
  QCOMPARE(FocusedName(frame), u"meRegionCode"_qs);
  // Choosing a new region counts as exactly one change.
  QCOMPARE(context.Changes(), 1);
  frame.StoreData();
  // Both the code and the name come from the chosen row.
  QCOMPARE(context.Document().PersonInformation.RegionCode, uint16_t(50));
  QCOMPARE(U(context.Document().PersonInformation.RegionName), u"Московская область"_qs);
}

QTEST_MAIN(TPersonDataTest)
#include "frame_person_data_test.moc"
