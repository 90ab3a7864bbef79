// The field bindings of the entry kit, kind by kind, as a table of
// fill -> change -> store round trips on a frame of their own. Each case runs
// twice: bound as usual (one document change per edit) and Silent() (none).
// Filling never counts as an edit.
#include "entry/bound_frame.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "base/cp1251.h"
#include "base/date_time.h"
#include "entry/masked_edit.h"
#include "model/declaration.h"
#include "scripted_prompter.h"

namespace {

// Declaration text fields are compared as Windows-1251 bytes, so expected names are converted from
// UTF-8 literals.
std::string Win(const char* utf8) {
  return cp1251::FromUtf8(utf8);
}

// One control of every binding kind, bound to fields of the declaration.
class TProbeFrame : public TBoundFrame {
 public:
  // Creates one control per binding kind and binds each one, optionally marks every binding
  // Silent, and registers the focus map. Filling comes last, once every binding exists.
  TProbeFrame(QWidget* owner, TFrameContext& context, bool silent)
      : TBoundFrame(owner, context, 0) {
    auto* layout = new QVBoxLayout(this);
    // Returns the widget with its own type, so each member keeps its concrete pointer type.
    auto add = [&](auto* w) {
      layout->addWidget(w);
      return w;
    };
    meSurName = add(new TMaskedEdit(TMaskedEdit::edtNone, 33, 0, this));
    edName = add(new QLineEdit(this));
    meSum = add(new TMaskedEdit(TMaskedEdit::edtCurrency, 8, 2, this));
    meRegion = add(new TMaskedEdit(TMaskedEdit::edtDigital, 2, 0, this));
    meTotal = add(new TMaskedEdit(TMaskedEdit::edtDigital, 3, 0, this));
    dtRegDate = add(new QDateEdit(this));
    // The range covers every date the cases set or show.
    dtRegDate->setDateRange(QDate(1900, 1, 1), QDate(2100, 1, 1));
    chbForeigner = add(new QCheckBox(this));
    // Pointers to the members let one loop create the four buttons.
    for (auto** rb : {&rb0, &rb1, &rb2, &rb3}) *rb = add(new QRadioButton(this));
    // This is the checked button a row expects when the stored value matches no button.
    rb0->setChecked(true);  // the design state
    bnDocType = add(new QPushButton(this));
    pnlDocType = add(new QLabel(this));

    using D = mTDeclaration;
    using P = mTPersonInformation;
    // Every binding is collected so one loop can make them all Silent. The picker is also kept in
    // docType for Open and Code.
    std::vector<TBinding*> all;
    all.push_back(&Bind().Text(meSurName, Field(&D::PersonInformation, &P::SurName)));
    all.push_back(&Bind().Text(edName, Field(&D::PersonInformation, &P::Name)));
    all.push_back(&Bind().Sum(meSum, Field(&D::SupposeIncome)));
    all.push_back(&Bind().Integer(meRegion, Field(&D::PersonInformation, &P::RegionCode)));
    // DocumentsTotal is reached only through methods, so the field is a getter and setter pair,
    // widened to int64_t on the way out and narrowed to uint32_t on store. StoreIf reads
    // storeTotal at store time, so a case may switch it off after construction.
    all.push_back(
        &Bind()
             .Integer(meTotal,
                      TField<int64_t>(
                          [this] { return int64_t{Document().DocumentsTotal()}; },
                          [this](const int64_t& n) { Document().SetDocumentsTotal(uint32_t(n)); }))
             .StoreIf([this] { return storeTotal; }));
    all.push_back(&Bind().Date(dtRegDate, Field(&D::PersonInformation, &P::RegDate)));
    all.push_back(&Bind().Check(chbForeigner, Field(&D::PersonInformation, &P::IsForeigner)));
    all.push_back(&Bind().Radio({rb0, rb1, rb2, rb3}, Field(&D::FilingWay)));
    // The picker callback records the code and name it was opened with and returns answer. An
    // empty answer acts as a cancel, as the cancelled row expects.
    docType =
        &Bind().Picker(bnDocType, pnlDocType, Field(&D::PersonInformation, &P::DocType),
                       Field(&D::PersonInformation, &P::DocTypeName), [this](const TPicked& now) {
                         asked.push_back(now);
                         return answer;
                       });
    all.push_back(docType);
    if (silent)
      for (TBinding* b : all) b->Silent();
    // Error 1 only focuses meSum. Error 2 also runs an action that opens the picker, as focusMap
    // checks.
    FocusOn(1, meSum);
    FocusOn(2, bnDocType, [this] { docType->Open(); });
    FillFromDocument();
  }

  TMaskedEdit *meSurName, *meSum, *meRegion, *meTotal;
  QLineEdit* edName;
  QDateEdit* dtRegDate;
  QCheckBox* chbForeigner;
  QRadioButton *rb0, *rb1, *rb2, *rb3;
  QPushButton* bnDocType;
  QLabel* pnlDocType;
  TPickerBinding* docType;
  // When false, StoreData leaves DocumentsTotal untouched.
  bool storeTotal = true;
  std::optional<TPicked> answer;  // what the picker answers
  std::vector<TPicked> asked;     // what it was opened with
};

// Preset writes the declaration before the frame exists. Shown reads the control after filling and
// is compared with ExpectShown. Change edits the control, and Stored checks the declaration after
// StoreData.
struct TCase {
  std::function<void(mTDeclaration&)> Preset;
  std::function<QString(TProbeFrame&)> Shown;  // the control after filling
  QString ExpectShown;
  std::function<void(TProbeFrame&)> Change;
  std::function<bool(const mTDeclaration&)> Stored;
  int Changes = 1;  // document changes of the edit when bound (Silent: 0)
};

}  // namespace

// QTest::addColumn<TCase> needs TCase registered as a metatype so data rows can carry it.
Q_DECLARE_METATYPE(TCase)

class TBoundFrameTest : public QObject {
  Q_OBJECT
 private slots:
  void roundTrip_data();
  void roundTrip();
  void fillFollowsTheContext();
  void focusMap();
};

void TBoundFrameTest::roundTrip_data() {
  QTest::addColumn<TCase>("c");
  // Captured by value, since the lambda runs after this function returns.
  const double may1 = dates::EncodeDate(2001, 5, 1);
  QTest::newRow("text, project edit, Windows-1251 both ways")
      << TCase{[](mTDeclaration& d) { d.PersonInformation.SurName = Win("Иванов"); },
               [](TProbeFrame& f) { return f.meSurName->text(); }, u"Иванов"_qs,
               [](TProbeFrame& f) { f.meSurName->setText(u"Петров"_qs); },
               [](const mTDeclaration& d) { return d.PersonInformation.SurName == Win("Петров"); }};
  QTest::newRow("text, plain line edit: what the user types")
      << TCase{[](mTDeclaration& d) { d.PersonInformation.Name = "A"; },
               [](TProbeFrame& f) { return f.edName->text(); }, u"A"_qs,
               [](TProbeFrame& f) { QTest::keyClicks(f.edName, u"B"_qs); },
               [](const mTDeclaration& d) { return d.PersonInformation.Name == "AB"; }};
  // 12345000 ten-thousandths is 1234.5 and shows "1234,5". Typing 99999999,99 stores 999999999900.
  QTest::newRow("money with a decimal comma") << TCase{
      [](mTDeclaration& d) { d.SupposeIncome = Money::FromRaw(12345000); },
      [](TProbeFrame& f) { return f.meSum->text(); }, u"1234,5"_qs,
      [](TProbeFrame& f) { f.meSum->setText(u"99999999,99"_qs); },
      [](const mTDeclaration& d) { return d.SupposeIncome == Money::FromRaw(999999999900); }};
  QTest::newRow("money emptied stores 0")
      << TCase{[](mTDeclaration& d) { d.SupposeIncome = Money::FromRoubles(5); },
               [](TProbeFrame& f) { return f.meSum->text(); }, u"5"_qs,
               [](TProbeFrame& f) { f.meSum->clear(); },
               [](const mTDeclaration& d) { return d.SupposeIncome.IsZero(); }};
  QTest::newRow("integer into a 16-bit field")
      << TCase{[](mTDeclaration& d) { d.PersonInformation.RegionCode = 7; },
               [](TProbeFrame& f) { return f.meRegion->text(); }, u"7"_qs,
               [](TProbeFrame& f) { f.meRegion->setText(u"77"_qs); },
               [](const mTDeclaration& d) { return d.PersonInformation.RegionCode == 77; }};
  QTest::newRow("integer through a setter")
      << TCase{[](mTDeclaration& d) { d.SetDocumentsTotal(4); },
               [](TProbeFrame& f) { return f.meTotal->text(); }, u"4"_qs,
               [](TProbeFrame& f) { f.meTotal->setText(u"12"_qs); },
               [](const mTDeclaration& d) { return d.DocumentsTotal() == 12; }};
  // The edit still counts as one change, but with its condition off the store leaves 4.
  QTest::newRow("integer not stored while its condition is off")
      << TCase{[](mTDeclaration& d) { d.SetDocumentsTotal(4); },
               [](TProbeFrame& f) { return f.meTotal->text(); }, u"4"_qs,
               [](TProbeFrame& f) {
                 f.storeTotal = false;
                 f.meTotal->setText(u"12"_qs);
               },
               [](const mTDeclaration& d) { return d.DocumentsTotal() == 4; }};
  QTest::newRow("date") << TCase{
      [may1](mTDeclaration& d) { d.PersonInformation.RegDate = may1; },
      [](TProbeFrame& f) { return f.dtRegDate->date().toString(Qt::ISODate); }, u"2001-05-01"_qs,
      [](TProbeFrame& f) { f.dtRegDate->setDate(QDate(1999, 12, 31)); },
      [](const mTDeclaration& d) {
        return d.PersonInformation.RegDate == dates::EncodeDate(1999, 12, 31);
      }};
  QTest::newRow("check box") << TCase{
      [](mTDeclaration& d) { d.PersonInformation.IsForeigner = false; },
      [](TProbeFrame& f) { return QString::number(f.chbForeigner->isChecked()); }, u"0"_qs,
      [](TProbeFrame& f) { f.chbForeigner->click(); },
      [](const mTDeclaration& d) { return d.PersonInformation.IsForeigner; }};
  // A screen reader's toggle action switches a box without a click.
  QTest::newRow("check box toggled without a click")
      << TCase{[](mTDeclaration& d) { d.PersonInformation.IsForeigner = false; },
               [](TProbeFrame& f) { return QString::number(f.chbForeigner->isChecked()); }, u"0"_qs,
               [](TProbeFrame& f) { f.chbForeigner->toggle(); },
               [](const mTDeclaration& d) { return d.PersonInformation.IsForeigner; }};
  // setChecked fires no click, yet the choice must still be stored and counted.
  QTest::newRow("radio button chosen without a click")
      << TCase{[](mTDeclaration& d) { d.FilingWay = 2; },
               [](TProbeFrame& f) { return QString::number(f.rb2->isChecked()); }, u"1"_qs,
               [](TProbeFrame& f) { f.rb3->setChecked(true); },
               [](const mTDeclaration& d) { return d.FilingWay == 3; }};
  QTest::newRow("radio group") << TCase{
      [](mTDeclaration& d) { d.FilingWay = 2; },
      [](TProbeFrame& f) { return QString::number(f.rb2->isChecked()); }, u"1"_qs,
      [](TProbeFrame& f) { f.rb3->click(); },
      [](const mTDeclaration& d) { return d.FilingWay == 3; }};
  // 9 matches no button, so rb0 shows. With no edit there is no change, and storing keeps 9
  // instead of writing the design button's value.
  QTest::newRow("radio group: a value out of range shows the design state, a visit keeps it")
      << TCase{[](mTDeclaration& d) { d.FilingWay = 9; },
               [](TProbeFrame& f) { return QString::number(f.rb0->isChecked()); },
               u"1"_qs,
               [](TProbeFrame&) {},
               [](const mTDeclaration& d) { return d.FilingWay == 9; },
               0};
  QTest::newRow("radio group: a value out of range, another button chosen")
      << TCase{[](mTDeclaration& d) { d.FilingWay = 9; },
               [](TProbeFrame& f) { return QString::number(f.rb0->isChecked()); },
               u"1"_qs,
               [](TProbeFrame& f) { f.rb1->click(); },
               [](const mTDeclaration& d) { return d.FilingWay == 1; },
               1};
  // Change checks that the picker was opened with the current code 3. The answer then replaces
  // both code and name, and Shown joins the label text with Code().
  QTest::newRow("picker: a different choice takes code and name") << TCase{
      [](mTDeclaration& d) {
        d.PersonInformation.DocType = 3;
        d.PersonInformation.DocTypeName = Win("Свидетельство");
      },
      [](TProbeFrame& f) { return f.pnlDocType->text() + QString::number(f.docType->Code()); },
      u"Свидетельство3"_qs,
      [](TProbeFrame& f) {
        f.answer = TPicked{21, u"Паспорт"_qs};
        f.bnDocType->click();
        QCOMPARE(f.asked.size(), size_t(1));
        QCOMPARE(f.asked[0].Code, 3);
      },
      [](const mTDeclaration& d) {
        return d.PersonInformation.DocType == 21 &&
               d.PersonInformation.DocTypeName == Win("Паспорт");
      }};
  // The answer has a new code but the same name, and the row expects no change and code 3 kept.
  QTest::newRow("picker: the same name again changes nothing")
      << TCase{[](mTDeclaration& d) {
                 d.PersonInformation.DocType = 3;
                 d.PersonInformation.DocTypeName = "X";
               },
               [](TProbeFrame& f) { return f.pnlDocType->text(); },
               u"X"_qs,
               [](TProbeFrame& f) {
                 f.answer = TPicked{5, u"X"_qs};
                 f.bnDocType->click();
               },
               [](const mTDeclaration& d) { return d.PersonInformation.DocType == 3; },
               0};
  QTest::newRow("picker: cancelled")
      << TCase{[](mTDeclaration& d) {
                 d.PersonInformation.DocType = 3;
                 d.PersonInformation.DocTypeName = "X";
               },
               [](TProbeFrame& f) { return f.pnlDocType->text(); },
               u"X"_qs,
               [](TProbeFrame& f) {
                 f.answer.reset();
                 f.bnDocType->click();
               },
               [](const mTDeclaration& d) { return d.PersonInformation.DocType == 3; },
               0};
}

// Each row runs bound and then silent, each time on a fresh declaration owned by the context.
// Filling must count no change and leave frame switching off. After the edit comes the change
// count, then StoreData, then the check of the stored fields.
void TBoundFrameTest::roundTrip() {
  QFETCH(TCase, c);
  for (const bool silent : {false, true}) {
    auto declaration = std::make_unique<mTDeclaration>();
    c.Preset(*declaration);
    TScriptedPrompter prompter;
    TLocalFrameContext context(prompter, std::move(declaration));
    TProbeFrame frame(nullptr, context, silent);
    QCOMPARE(c.Shown(frame), c.ExpectShown);
    QCOMPARE(context.Changes(), 0);  // filling is no edit
    QVERIFY(!context.FrameSwitching());
    c.Change(frame);
    QCOMPARE(context.Changes(), silent ? 0 : c.Changes);
    frame.StoreData();
    QVERIFY(c.Stored(context.Document()));
  }
}

void TBoundFrameTest::fillFollowsTheContext() {
  // Bindings reach the declaration through the context at every call: a
  // replaced document is what the next store writes into.
  TScriptedPrompter prompter;
  // Frame switching is already on when the frame is built, so the frame's construction must not
  // switch it off.
  TLocalFrameContext context{prompter};
  context.SetFrameSwitching(true);  // an outer bracket survives the frame's own
  TProbeFrame frame(nullptr, context, false);
  QVERIFY(context.FrameSwitching());
  frame.meSurName->setText(u"Сидоров"_qs);
  // While switching is on, the edit counts no change, but the text is still stored below.
  QCOMPARE(context.Changes(), 0);
  context.SetFrameSwitching(false);
  frame.StoreData();
  QCOMPARE(context.Document().PersonInformation.SurName, Win("Сидоров"));
  // The next store writes into this new declaration, not the one it replaced.
  context.Document() = mTDeclaration();
  frame.meSurName->setText(u"Петров"_qs);
  frame.StoreData();
  QCOMPARE(context.Document().PersonInformation.SurName, Win("Петров"));
}

void TBoundFrameTest::focusMap() {
  TScriptedPrompter prompter;
  TLocalFrameContext context(prompter);
  TProbeFrame frame(nullptr, context, false);
  // focusWidget reports a widget only in an active window, so the frame is shown and activated
  // first.
  frame.show();
  QApplication::setActiveWindow(&frame);
  QVERIFY(QTest::qWaitForWindowActive(&frame));
  frame.FocusError(1);
  QCOMPARE(QApplication::focusWidget(), frame.meSum);
  frame.answer = TPicked{1, u"Паспорт"_qs};
  frame.FocusError(2);  // an action: opens the picker
  QCOMPARE(frame.asked.size(), size_t(1));
  QCOMPARE(frame.pnlDocType->text(), u"Паспорт"_qs);
  frame.FocusError(3);  // not in the map: nothing
  QCOMPARE(frame.asked.size(), size_t(1));
  // No prompter events means nothing was shown to the user during any of these calls.
  QCOMPARE(frame.CheckData(), uint16_t(0));  // no check section
  QVERIFY(prompter.Events().empty());
}

QTEST_MAIN(TBoundFrameTest)
#include "bound_frame_test.moc"
