// The standard and social deductions sub-frame on a frame context of its
// own: what a new or stored declaration shows, the children constant or by
// month, the application dialog, the list of child-education sums through
// their dialog (answered through the dialog seam), what is stored, and the
// frame's own check.

#include "entry/frame_standart_deduct.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "entry/child_edu_sum.h"
#include "entry/flash_button.h"
#include "entry/frame_context.h"
#include "entry/list_panel.h"
#include "entry/masked_edit.h"
#include "entry/month_grid.h"
#include "entry/up_down.h"
#include "entry/zayava.h"
#include "model/declaration.h"
#include "scripted_prompter.h"
#include "type_keys.h"

namespace {

// Parses with '.' as the decimal point and dereferences the result without a check, so every
// literal passed here must be one Money::Parse accepts. For example, "2000.5" is two thousand
// roubles fifty kopecks, which the list shows as "2 000,50".
Money Rub(const char* text) {
  return *Money::Parse(text, '.');
}

// Starts every fixture from a declaration with only the Russian section set.
std::unique_ptr<mTDeclaration> Russian() {
  auto d = std::make_unique<mTDeclaration>();
  d->SetSections(mTDeclaration::kSectionRussian);
  return d;
}

// A step for the sum dialog: type text (a null text: cancel) and press a button.
std::function<int(QDialog&)> SumDialog(const QString& text, bool ok = true) {
  // The lambda captures by value, so the text and flag outlive the call that built the step. Its
  // int return is what the prompter hands back as the dialog's result: Accepted after OK, Rejected
  // after Cancel.
  return [=](QDialog& d) {
    auto& dialog = static_cast<TfmChildEduSum&>(d);
    Retype(dialog.SumField(), text);
    (ok ? dialog.OkButton() : dialog.CancelButton())->click();
    return dialog.result();
  };
}

// Members are built in declaration order: prompter, context, then frame as nullptr. The
// constructor's initializer replaces context's default one, and Open runs only after all three
// exist.
struct TFixture {
  explicit TFixture(std::unique_ptr<mTDeclaration> d = Russian())
      : context(prompter, std::move(d)) {
    Open();
  }
  // Deletes the frame in the destructor body, before context and prompter are destroyed, because
  // the frame was built on the context.
  ~TFixture() { delete frame; }
  // Rebuilds the frame on the same context, so the new frame reads again whatever the document now
  // holds. The old frame is deleted first, and the initial nullptr makes the first delete a no-op.
  void Open() {
    delete frame;
    frame = new TfrFrameStandartDeduct(nullptr, context);
    frame->resize(700, 600);
    // Showing is needed for the focus tests, which wait for the window to become active.
    frame->show();
  }
  mTDeclaration& Doc() { return context.Document(); }
  template <class W>
  W* Get(const char* name) {
    // Looks a control up by objectName and aborts the whole run with qFatal when none matches, so
    // a renamed control fails loudly instead of dereferencing null.
    W* w = frame->findChild<W*>(QString::fromLatin1(name));
    if (!w) qFatal("no control %s", name);
    return w;
  }
  TMaskedEdit* Edit(const char* name) { return Get<TMaskedEdit>(name); }
  QCheckBox* Box(const char* name) { return Get<QCheckBox>(name); }
  QStringList MonthTexts() {
    QStringList out;
    // Index 0 is January and index 11 is December.
    for (int m = 0; m < 12; ++m) out << frame->Months()->Field(m)->text();
    return out;
  }
  // True only when all twelve fields are enabled. Together with MonthsDisabled, a half-enabled
  // grid fails both checks rather than passing one.
  bool MonthsEnabled() {
    bool all = true;
    for (int m = 0; m < 12; ++m) all &= frame->Months()->Field(m)->isEnabled();
    return all;
  }
  bool MonthsDisabled() {
    bool none = true;
    for (int m = 0; m < 12; ++m) none &= !frame->Months()->Field(m)->isEnabled();
    return none;
  }
  QStringList Rows() {
    QStringList out;
    const QTreeWidget* list = frame->SumList()->List();
    // Column 0 text as the list formats it, with a space for thousands and a comma for kopecks,
    // e.g. "1 000,00".
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
    return out;
  }
  // Reads the sums from the model, not the widget, so tests can compare what is shown with what is
  // stored.
  QList<Money> Sums() {
    QList<Money> out;
    for (int i = 0; i < Doc().SocialDeduct.ChildEduCount(); ++i)
      out << Doc().SocialDeduct.GetChildEduSum(i);
    return out;
  }

  TScriptedPrompter prompter;
  // This default initializer is used only if no constructor sets context, which TFixture's
  // constructor always does.
  TLocalFrameContext context{prompter};
  TfrFrameStandartDeduct* frame = nullptr;
};

QStringList Twelve(const QString& text) {
  QStringList out;
  for (int m = 0; m < 12; ++m) out << text;
  return out;
}

// Ticks social deductions so the sum list's buttons work, then adds the sums in the given order.
// For example, {"1000", "2000.5", "300"} gives rows "1 000,00", "2 000,50", "300,00".
std::unique_ptr<mTDeclaration> WithSums(std::initializer_list<const char*> sums) {
  auto d = Russian();
  d->SocialDeduct.GrantingSocDeduct = true;
  for (const char* s : sums) d->SocialDeduct.AddChildEduSum(Rub(s));
  return d;
}

// What a row enters before a group is unticked.
using TEnter = std::function<void(TFixture&)>;

}  // namespace

// Lets TEnter be a QTest data column, so the rows of UntickingAsksWhatGoes can carry setup code
// that QFETCH hands back.
Q_DECLARE_METATYPE(TEnter)

class FrameStandartDeductTest : public QObject {
  Q_OBJECT
 private slots:
  // A new declaration ticks standard deductions, code 103, two parents and constant children, with
  // social deductions unticked. The constant box keeps the twelve month fields showing 0 but
  // disabled. Merely opening the frame must count no change.
  void NewDeclarationShowsTheDefaults() {
    TFixture f;
    QVERIFY(f.Box("chbGrantingStanDeduct")->isChecked());
    QVERIFY(f.Get<QRadioButton>("rb103")->isChecked());
    QVERIFY(f.Get<QRadioButton>("rbTowParents")->isChecked());
    QVERIFY(f.Box("chbConstChildrens")->isChecked());
    QVERIFY(!f.Box("chbZayava")->isChecked());
    QVERIFY(f.Box("chbZayava")->isEnabled());
    QCOMPARE(f.Edit("meChildrens")->text(), u"0"_qs);
    QVERIFY(f.Edit("meChildrens")->isEnabled());
    QVERIFY(f.Get<TUpDown>("UpDChildrens")->isEnabled());
    // Constant children is ticked, so the months mirror the constant and take no input.
    QCOMPARE(f.MonthTexts(), Twelve(u"0"_qs));
    QVERIFY(f.MonthsDisabled());
    // The month labels follow the standard group, not the constant box: they stay enabled here and
    // go grey only when standard deductions are unticked.
    QVERIFY(f.Get<QLabel>("lbJan")->isEnabled());
    QVERIFY(!f.Box("chbGrantingSocDeduct")->isChecked());
    for (const char* sum :
         {"meCharitySum", "meSelfEducationSum", "meMedicalSum", "meExpensiveMedicalSum"}) {
      // The social sums stay empty and disabled while social deductions are unticked.
      QVERIFY2(f.Edit(sum)->text().isEmpty() && !f.Edit(sum)->isEnabled(), sum);
    }
    QVERIFY(!f.frame->SumList()->AddButton()->isEnabled());
    QVERIFY(!f.frame->SumList()->DeleteButton()->isEnabled());
    // The document count is open while either group is ticked. Here only standard is ticked.
    QCOMPARE(f.Edit("meAppE")->text(), u"0"_qs);
    QVERIFY(f.Edit("meAppE")->isEnabled());
    // -1 means no child-education sum is selected.
    QCOMPARE(f.frame->CurrentSum(), -1);
    QCOMPARE(f.context.Changes(), 0);
  }

  // What a screen reader announces: every control names itself by its caption.
  void EveryControlCarriesItsCaption() {
    TFixture f;
    const QList<QWidget*> controls = f.frame->findChildren<QWidget*>();
    int named = 0;
    for (QWidget* w : controls) {
      // Only line edits, buttons, flash buttons and trees must be named; labels and layout widgets
      // are skipped.
      if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractButton*>(w) &&
          !qobject_cast<TFlashButton*>(w) && !qobject_cast<QTreeWidget*>(w))
        continue;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
      ++named;
    }
    // A lower bound on the count, so that a findChildren that found almost nothing cannot pass the
    // loop vacuously.
    QVERIFY(named > 30);
    // The accessible name is the caption's text as shown, colon included.
    QCOMPARE(QAccessible::queryAccessibleInterface(f.Edit("meCharitySum"))->text(QAccessible::Name),
             u"благотворительность:"_qs);
    // Each month field is named by the month it stands for.
    QCOMPARE(QAccessible::queryAccessibleInterface(f.Edit("meMar"))->text(QAccessible::Name),
             u"Март"_qs);
    QCOMPARE(QAccessible::queryAccessibleInterface(f.frame->SumList()->AddButton())->role(),
             QAccessible::Button);
  }

  void StoredDeductionsAreShownAndStoredBack_data() {
    QTest::addColumn<uint32_t>("code");
    QTest::addColumn<uint32_t>("childCode");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("childRadio");
    QTest::newRow("104, one parent") << 104u << 102u << u"rb104"_qs << u"rbOneParent"_qs;
    QTest::newRow("105, two parents") << 105u << 101u << u"rb105"_qs << u"rbTowParents"_qs;
    // Code 107 matches no radio: rb103 shows, but a store without any click writes 107 back
    // unchanged.
    QTest::newRow("unknown code shows 103, kept as it is")
        << 107u << 101u << u"rb103"_qs << u"rbTowParents"_qs;
  }
  void StoredDeductionsAreShownAndStoredBack() {
    QFETCH(uint32_t, code);
    QFETCH(uint32_t, childCode);
    QFETCH(QString, radio);
    QFETCH(QString, childRadio);
    auto d = Russian();
    d->StandartDeduct.StanDeductCode = code;
    d->StandartDeduct.ChildDeductCode = childCode;
    TFixture f(std::move(d));
    QVERIFY(f.Get<QRadioButton>(qPrintable(radio))->isChecked());
    QVERIFY(f.Get<QRadioButton>(qPrintable(childRadio))->isChecked());
    f.frame->StoreData();
    QCOMPARE(f.Doc().StandartDeduct.StanDeductCode, code);  // a visit keeps even an unknown code
    QCOMPARE(f.Doc().StandartDeduct.ChildDeductCode, childCode);
    f.Get<QRadioButton>("rb105")->click();
    f.Get<QRadioButton>("rbOneParent")->click();
    // Each radio click counts at least one change.
    QVERIFY(f.context.Changes() >= 2);
    f.frame->StoreData();
    QCOMPARE(f.Doc().StandartDeduct.StanDeductCode, 105u);
    QCOMPARE(f.Doc().StandartDeduct.ChildDeductCode, 102u);
  }

  void ConstantChildrenAreCopiedIntoTheMonths() {
    TFixture f;
    // Typing into the constant field copies the number into all twelve months at once.
    Retype(f.Edit("meChildrens"), u"3"_qs);
    QCOMPARE(f.MonthTexts(), Twelve(u"3"_qs));
    QVERIFY(f.context.Changes() > 0);
    f.Box("chbConstChildrens")->click();  // untick: the months keep 3 and take input
    QVERIFY(f.MonthsEnabled());
    QVERIFY(!f.Edit("meChildrens")->isEnabled());
    QVERIFY(!f.Get<TUpDown>("UpDChildrens")->isEnabled());
    QCOMPARE(f.MonthTexts(), Twelve(u"3"_qs));
    Retype(f.Edit("meDec"), u"4"_qs);
    // Emptying January stores it as 0.
    Retype(f.Edit("meJan"), QString());
    f.frame->StoreData();
    const mTStandartDeduct& st = f.Doc().StandartDeduct;
    QVERIFY(!st.ConstChildrens());
    QCOMPARE(st.GetChildrenInMonth(0), 0u);  // emptied: 0
    QCOMPARE(st.GetChildrenInMonth(5), 3u);
    QCOMPARE(st.GetChildrenInMonth(11), 4u);

    // Ticking again copies the number shown into every month and stores it
    // as constant; the monthly numbers stay in the record.
    Retype(f.Edit("meChildrens"), u"5"_qs);  // disabled: typing does nothing
    // Ticking shows 3 and not 5, because typing into the disabled constant field changed nothing.
    // The months then copy the constant still shown.
    f.Box("chbConstChildrens")->click();
    QCOMPARE(f.MonthTexts(), Twelve(u"3"_qs));
    QVERIFY(f.MonthsDisabled());
    f.frame->StoreData();
    QVERIFY(f.Doc().StandartDeduct.ConstChildrens());
    // The constant is stored as 3, while December's own 4 from the earlier store stays in the
    // month record.
    QCOMPARE(f.Doc().StandartDeduct.Childrens(), 3u);
    QCOMPARE(f.Doc().StandartDeduct.GetChildrenInMonth(11), 4u);
  }

  void StoredConstantTwoChildren() {
    auto d = Russian();
    d->StandartDeduct.SetChildrenInMonth(4, 7);
    // May gets 7 before the constant 2 is set; what follows checks what the frame shows and stores
    // for May.
    d->StandartDeduct.SetChildrens(2);
    TFixture f(std::move(d));
    QCOMPARE(f.Edit("meChildrens")->text(), u"2"_qs);
    // The months show 0 rather than the constant 2 or May's 7.
    QCOMPARE(f.MonthTexts(), Twelve(u"0"_qs));
    QVERIFY(f.MonthsDisabled());
    f.Box("chbConstChildrens")->click();
    QVERIFY(f.MonthsEnabled());
    QCOMPARE(f.MonthTexts(), Twelve(u"0"_qs));
    f.frame->StoreData();
    QVERIFY(!f.Doc().StandartDeduct.ConstChildrens());
    // Storing after unticking writes the 0 shown into May.
    QCOMPARE(f.Doc().StandartDeduct.GetChildrenInMonth(4), 0u);
  }

  void StoredChildrenByMonth() {
    auto d = Russian();
    // January to June hold 1 child and July to December hold 2.
    for (int m = 0; m < 12; ++m) d->StandartDeduct.SetChildrenInMonth(m, m < 6 ? 1 : 2);
    TFixture f(std::move(d));
    QVERIFY(!f.Box("chbConstChildrens")->isChecked());
    QCOMPARE(f.Edit("meChildrens")->text(), u"0"_qs);
    QVERIFY(!f.Edit("meChildrens")->isEnabled());
    QVERIFY(f.MonthsEnabled());
    // mid(4, 4) covers May to August, where the count moves from 1 to 2.
    QCOMPARE(f.MonthTexts().mid(4, 4), (QStringList{u"1"_qs, u"1"_qs, u"2"_qs, u"2"_qs}));
    QCOMPARE(f.context.Changes(), 0);
  }

  // The up-down steps the children within 0..999 and the months follow.
  void UpDownStepsTheChildren() {
    TFixture f;
    auto* up = f.Get<TUpDown>("UpDChildrens");
    QCOMPARE(up->UpButton()->accessibleName(), u"Число детей больше"_qs);
    // Down at 0 stays at 0.
    up->DownButton()->click();
    QCOMPARE(f.Edit("meChildrens")->text(), u"0"_qs);  // stops at 0
    up->UpButton()->click();
    up->UpButton()->click();
    QCOMPARE(f.Edit("meChildrens")->text(), u"2"_qs);
    QCOMPARE(f.MonthTexts(), Twelve(u"2"_qs));
    // The Up key in the edit steps the count just like the up button does.
    SendKey(f.Edit("meChildrens"), Qt::Key_Up, Qt::NoModifier, QString());
    QCOMPARE(f.Edit("meChildrens")->text(), u"3"_qs);
    Retype(f.Edit("meChildrens"), u"999"_qs);
    // Up at 999 stays at 999.
    up->UpButton()->click();
    QCOMPARE(f.Edit("meChildrens")->text(), u"999"_qs);
    QVERIFY(f.context.Changes() > 0);
  }

  void UntickingStandardClearsTheApplicationAtOnce() {
    auto d = Russian();
    d->StandartDeduct.SetChildrens(2);
    d->StandartDeduct.Zayava = true;
    d->StandartDeduct.SetZayavaMonth(1, Rub("1000"));
    // Three documents are stored, to check that unticking the last ticked group drops the count.
    d->SetDocumentsE(3);
    TFixture f(std::move(d));
    QVERIFY(f.Box("chbZayava")->isChecked());
    // The question is asked inside click(), so the answer must be queued before it.
    f.prompter.Answer(TPrompter::TAnswer::Yes);
    f.Box("chbGrantingStanDeduct")->click();
    QVERIFY(f.prompter.Done());
    QVERIFY(!f.Box("chbZayava")->isChecked());
    QVERIFY(!f.Box("chbZayava")->isEnabled());
    QVERIFY(!f.Doc().StandartDeduct.Zayava);  // before any store
    // Withdrawing the application keeps its monthly sums in the record.
    QCOMPARE(f.Doc().StandartDeduct.GetZayavaMonth(1), Rub("1000"));
    // With standard unticked, the children field and every month go blank.
    QVERIFY(f.Edit("meChildrens")->text().isEmpty());
    QCOMPARE(f.MonthTexts(), Twelve(QString()));
    QVERIFY(!f.Get<QRadioButton>("rb104")->isEnabled());
    QVERIFY(!f.Box("chbConstChildrens")->isEnabled());
    QVERIFY(!f.Get<QLabel>("lbJan")->isEnabled());
    QVERIFY(!f.Edit("meChildrens")->isEnabled());
    // Social deductions are not claimed either: no documents to count.
    QVERIFY(f.Edit("meAppE")->text().isEmpty());
    QVERIFY(!f.Edit("meAppE")->isEnabled());
    QVERIFY(f.context.Changes() > 0);
    f.frame->StoreData();
    QVERIFY(!f.Doc().StandartDeduct.GrantingStanDeduct);
    QCOMPARE(f.Doc().StandartDeduct.Childrens(), 2u);  // nothing else of the record changes
    // Neither group is claimed, so the stored document count is 0, not the earlier 3.
    QCOMPARE(f.Doc().DocumentsE(), 0u);

    // Ticking social again gives the count its field back.
    f.Box("chbGrantingSocDeduct")->click();
    QVERIFY(f.Edit("meAppE")->isEnabled());
  }

  void StoredWithoutStandardShowsTheForm() {
    auto d = Russian();
    d->StandartDeduct.GrantingStanDeduct = false;
    // Code 105 and four children are stored, but the standard group is off.
    d->StandartDeduct.StanDeductCode = 105;
    d->StandartDeduct.SetChildrens(4);
    TFixture f(std::move(d));
    QVERIFY(!f.Box("chbGrantingStanDeduct")->isChecked());
    // With the group off, the form shows the default radio rb103, disabled, rather than the stored
    // 105.
    QVERIFY(f.Get<QRadioButton>("rb103")->isChecked());
    QVERIFY(!f.Get<QRadioButton>("rb103")->isEnabled());
    // The stored four children are not shown, and with social also off the document count is
    // closed.
    QVERIFY(f.Edit("meChildrens")->text().isEmpty());
    QVERIFY(!f.Edit("meAppE")->isEnabled());
    QCOMPARE(f.context.Changes(), 0);
  }

  void ApplicationDialog_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("emptied");  // month field emptied before OK, 0: none
    QTest::addColumn<bool>("zayava");
    QTest::newRow("cancel") << false << 0 << false;
    QTest::newRow("ok") << true << 0 << true;
    QTest::newRow("ok with an emptied field") << true << 4 << true;
  }
  void ApplicationDialog() {
    QFETCH(bool, ok);
    QFETCH(int, emptied);
    QFETCH(bool, zayava);
    auto d = Russian();
    // Only January holds a sum before the dialog opens.
    d->StandartDeduct.SetZayavaMonth(1, Rub("700"));  // kept from an earlier application
    TFixture f(std::move(d));
    QStringList shown;
    // Records all twelve months as the dialog opens, then types n*1000 plus ",5" into February to
    // December. For example, month 12 gets "12000,5", stored as 12000.5. January keeps its 700.
    f.prompter.Dialog([&](QDialog& dlg) {
      auto& z = static_cast<TfmZayava&>(dlg);
      for (int n = 1; n <= 12; ++n) shown << z.MonthField(n)->text();
      for (int n = 2; n <= 12; ++n) Retype(z.MonthField(n), QString::number(n * 1000) + u",5"_qs);
      // An emptied month field is stored as zero Money.
      if (emptied) Retype(z.MonthField(emptied), QString());
      (ok ? z.OkButton() : z.CancelButton())->click();
      return z.result();
    });
    f.Box("chbZayava")->click();
    QVERIFY(f.prompter.Done());
    // The prompter records the dialog under its object name "fmZayava".
    QCOMPARE(f.prompter.Texts(TScriptedPrompter::TKind::Dialog), QStringList{u"fmZayava"_qs});
    QCOMPARE(shown.first(), u"700"_qs);
    // The dialog shows stored sums: January's 700, and 0 for December, which holds nothing.
    QCOMPARE(shown.last(), u"0"_qs);
    QCOMPARE(f.Box("chbZayava")->isChecked(), zayava);
    const mTStandartDeduct& st = f.Doc().StandartDeduct;
    QCOMPARE(st.Zayava, zayava);
    // Even a cancelled dialog counts a change.
    QVERIFY(f.context.Changes() > 0);
    if (!ok) {
      // On cancel, the sums typed in the dialog never reach the model.
      QCOMPARE(st.GetZayavaMonth(12), Money());
      return;
    }
    QCOMPARE(st.GetZayavaMonth(1), Rub("700"));
    QCOMPARE(st.GetZayavaMonth(12), Rub("12000.5"));
    QCOMPARE(st.GetZayavaMonth(4), emptied == 4 ? Money() : Rub("4000.5"));

    // Unticking withdraws the application; the sums stay in the record.
    f.Box("chbZayava")->click();
    QVERIFY(!f.Doc().StandartDeduct.Zayava);
    QCOMPARE(f.Doc().StandartDeduct.GetZayavaMonth(12), Rub("12000.5"));
    QVERIFY(f.prompter.Done());
  }

  void AddingSums_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("cancelled") << u"100"_qs << false << QStringList{u"1 000,00"_qs};
    // A zero sum and an empty sum both add nothing, just like a cancel.
    QTest::newRow("zero") << u"0"_qs << true << QStringList{u"1 000,00"_qs};
    QTest::newRow("empty") << QString() << true << QStringList{u"1 000,00"_qs};
    QTest::newRow("250,5") << u"250,5"_qs << true << QStringList{u"1 000,00"_qs, u"250,50"_qs};
  }
  void AddingSums() {
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QStringList, rows);
    TFixture f(WithSums({"1000"}));
    f.prompter.Dialog(SumDialog(typed, ok));
    // This is TFlashButton's Click, not QAbstractButton::click.
    f.frame->SumList()->AddButton()->Click();
    QVERIFY(f.prompter.Done());
    QCOMPARE(f.prompter.Texts(TScriptedPrompter::TKind::Dialog), QStringList{u"fmChildEduSum"_qs});
    QCOMPARE(f.Rows(), rows);
    QCOMPARE(f.Sums().size(), rows.size());
    // The selection ends on the last row: the new one, or the old single row when nothing was
    // added.
    const int last = int(rows.size()) - 1;
    QCOMPARE(f.frame->SumList()->SelectedRow(), last);
    QCOMPARE(f.frame->CurrentSum(), last);
    if (rows.size() == 2) QCOMPARE(f.Sums().last(), Rub("250.5"));
  }

  void DeletingSums_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("selected");
    // The selection moves to the row before the deleted one, or to row 0 when the first goes. It
    // becomes -1 when the list empties.
    QTest::newRow("the only one") << 1 << 0 << QStringList{} << -1;
    // Deleting the first of three leaves 2 000,50 and 300,00, with row 0 selected.
    QTest::newRow("the first of three") << 3 << 0 << QStringList{u"2 000,50"_qs, u"300,00"_qs} << 0;
    QTest::newRow("the last of three")
        << 3 << 2 << QStringList{u"1 000,00"_qs, u"2 000,50"_qs} << 1;
    QTest::newRow("the middle of three")
        << 3 << 1 << QStringList{u"1 000,00"_qs, u"300,00"_qs} << 0;
  }
  void DeletingSums() {
    QFETCH(int, count);
    QFETCH(int, deleted);
    QFETCH(QStringList, rows);
    QFETCH(int, selected);
    TFixture f(count == 1 ? WithSums({"1000"}) : WithSums({"1000", "2000.5", "300"}));
    QCOMPARE(f.frame->SumList()->SelectedRow(), 0);  // the first is chosen on opening
    f.frame->SumList()->SelectRow(deleted);
    f.prompter.Answer(TPrompter::TAnswer::Yes);  // "Да" to the removal question
    f.frame->SumList()->DeleteButton()->Click();
    QCOMPARE(f.Rows(), rows);
    QCOMPARE(f.Sums().size(), rows.size());
    QCOMPARE(f.frame->SumList()->SelectedRow(), selected);
    QCOMPARE(f.frame->CurrentSum(), selected);
    QVERIFY(f.context.Changes() > 0);
    QVERIFY(f.prompter.Done());  // deleting asked once
  }

  void EditAndDeleteActOnTheFirstSumAtOnce() {
    TFixture f(WithSums({"1000", "2000.5", "300"}));
    f.prompter.Dialog([](QDialog& d) {
      auto& dialog = static_cast<TfmChildEduSum&>(d);
      // Rejects unless the dialog opened showing the selected sum "1000", which proves edit fills
      // the dialog from the first row selected on opening.
      if (dialog.SumField()->text() != u"1000"_qs) return int(QDialog::Rejected);
      Retype(dialog.SumField(), u"1500"_qs);
      dialog.OkButton()->click();
      return dialog.result();
    });
    f.frame->SumList()->EditButton()->Click();
    QCOMPARE(f.Rows(), (QStringList{u"1 500,00"_qs, u"2 000,50"_qs, u"300,00"_qs}));
    QCOMPARE(f.Sums().first(), Rub("1500"));
    QCOMPARE(f.frame->SumList()->SelectedRow(), 0);
    // Editing to 0 keeps the sum.
    f.prompter.Dialog(SumDialog(u"0"_qs));
    f.frame->SumList()->EditButton()->Click();
    QCOMPARE(f.Sums().first(), Rub("1500"));
    // With no row selected, edit and delete do nothing.
    f.frame->SumList()->SelectRow(-1);
    f.frame->SumList()->EditButton()->Click();
    f.frame->SumList()->DeleteButton()->Click();
    QCOMPARE(f.Sums().size(), 3);
    QVERIFY(f.prompter.Done());
    // Exactly two events, both edit dialogs: neither the edit nor the delete with no selection
    // asked anything.
    QCOMPARE(f.prompter.Events().size(), size_t(2));
  }

  void UntickingSocialRemovesTheSums() {
    TFixture f(WithSums({"1000", "2000.5"}));
    Retype(f.Edit("meMedicalSum"), u"500"_qs);
    f.prompter.Answer(TPrompter::TAnswer::Yes);
    f.Box("chbGrantingSocDeduct")->click();
    QVERIFY(f.prompter.Done());
    // The sums leave the model as soon as Yes is given, before any store.
    QCOMPARE(f.Doc().SocialDeduct.ChildEduCount(), 0);
    QVERIFY(f.Rows().isEmpty());
    QCOMPARE(f.frame->CurrentSum(), -1);
    QVERIFY(f.Edit("meMedicalSum")->text().isEmpty());
    QVERIFY(!f.frame->SumList()->AddButton()->isEnabled());
    f.frame->StoreData();
    QVERIFY(!f.Doc().SocialDeduct.GrantingSocDeduct);
    // The medical sum typed earlier is stored as zero.
    QCOMPARE(f.Doc().SocialDeduct.MedicalSum, Money());
    // Re-ticking social does not bring back the removed sums.
    f.Box("chbGrantingSocDeduct")->click();
    QVERIFY(f.Rows().isEmpty());
    QVERIFY(f.frame->SumList()->AddButton()->isEnabled());
    QVERIFY(f.Edit("meMedicalSum")->isEnabled());
  }

  // Unticking a group names what the user entered in it; a group holding
  // only what a new declaration starts with goes without a question. "Нет"
  // keeps the box, every field and the model, and counts no change.
  void UntickingAsksWhatGoes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<TEnter>("enter");
    QTest::addColumn<QString>("question");  // empty: none
    using F = TEnter;
    // An untouched standard group holds only the defaults, so unticking it asks nothing.
    QTest::newRow("standard as a new declaration has it")
        << u"chbGrantingStanDeduct"_qs << F([](TFixture&) {}) << QString();
    // Each thing entered is named in the question: the code, the monthly children and the
    // application, which the dialog's OK ticks.
    QTest::newRow("standard: code, children by month, application")
        << u"chbGrantingStanDeduct"_qs << F([](TFixture& f) {
             f.Get<QRadioButton>("rb105")->click();
             f.Box("chbConstChildrens")->click();
             Retype(f.frame->Months()->Field(5), u"1"_qs);
             f.prompter.Dialog([](QDialog& d) {
               static_cast<TfmZayava&>(d).OkButton()->click();
               return d.result();
             });
             f.Box("chbZayava")->click();
           })
        << u"Удалить сведения о стандартных вычетах: код 105, вычет на детей, заявление о пересчете?"_qs;
    // A zero sum counts as nothing entered.
    QTest::newRow("social with zero sums") << u"chbGrantingSocDeduct"_qs << F([](TFixture& f) {
      f.Box("chbGrantingSocDeduct")->click();
      Retype(f.Edit("meMedicalSum"), u"0"_qs);
    }) << QString();
    QTest::newRow("social: sums, child sums and the last group's documents")
        << u"chbGrantingSocDeduct"_qs << F([](TFixture& f) {
             // Standard goes off first, leaving social as the last ticked group, so its question
             // also names the document count. Unticking standard asks nothing because nothing was
             // entered in it.
             f.Box("chbGrantingStanDeduct")->click();
             f.Box("chbGrantingSocDeduct")->click();
             Retype(f.Edit("meCharitySum"), u"10"_qs);
             Retype(f.Edit("meSelfEducationSum"), u"20"_qs);
             Retype(f.Edit("meExpensiveMedicalSum"), u"30"_qs);
             Retype(f.Edit("meAppE"), u"2"_qs);
             for (const char* sum : {"100", "200", "300", "400", "500"}) {
               f.prompter.Dialog(SumDialog(QString::fromLatin1(sum)));
               f.frame->SumList()->AddButton()->Click();
             }
           })
        << u"Удалить сведения о социальных вычетах: суммы на благотворительность, свое обучение "
           u"и дорогостоящее лечение, 5 сумм за обучение детей, число документов?"_qs;
  }
  void UntickingAsksWhatGoes() {
    QFETCH(QString, box);
    QFETCH(TEnter, enter);
    QFETCH(QString, question);
    TFixture f;
    // Runs the row's setup. Every step it queued must be used up, and the log is then cleared so
    // that only the unticking question is recorded.
    enter(f);
    QVERIFY(f.prompter.Done());
    f.prompter.Clear();
    QCheckBox* group = f.Get<QCheckBox>(box.toLatin1().constData());
    // Snapshots the whole visible state: the sum rows, every line edit's name, text and disabled
    // marker, and every button's checked state.
    const auto shown = [&f] {
      QStringList all = f.Rows();
      for (auto* edit : f.frame->findChildren<QLineEdit*>())
        all << edit->objectName() + u'=' + edit->text() +
                   (edit->isEnabled() ? QString() : u" off"_qs);
      for (auto* button : f.frame->findChildren<QAbstractButton*>())
        all << button->objectName() + (button->isChecked() ? u":on"_qs : u":off"_qs);
      return all;
    };
    const QStringList before = shown();
    const int changes = f.context.Changes();
    const QList<Money> sums = f.Sums();
    const bool zayava = f.Doc().StandartDeduct.Zayava;

    // A "Нет" to the question must leave the box ticked and everything in the snapshot, the change
    // count, the sums and the application unchanged.
    f.prompter.Answer(TPrompter::TAnswer::No);
    group->click();
    if (question.isEmpty()) {
      // Without a question the prompter records nothing, and the queued "Нет" is left unused.
      QVERIFY(f.prompter.Events().empty());
      QVERIFY(!group->isChecked());
      QVERIFY(f.context.Changes() > changes);
      return;
    }
    QCOMPARE(f.prompter.Texts(TScriptedPrompter::TKind::Question), QStringList{question});
    QVERIFY(group->isChecked());
    QCOMPARE(shown(), before);
    QCOMPARE(f.context.Changes(), changes);
    QCOMPARE(f.Sums(), sums);
    QCOMPARE(f.Doc().StandartDeduct.Zayava, zayava);

    // "Да" then unticks the group and counts a change.
    f.prompter.Answer(TPrompter::TAnswer::Yes);
    group->click();
    QVERIFY(f.prompter.Done());
    QVERIFY(!group->isChecked());
    QVERIFY(f.context.Changes() > changes);
  }

  void SocialSumsAreStored() {
    TFixture f;
    f.Box("chbGrantingSocDeduct")->click();
    Retype(f.Edit("meCharitySum"), u"100,25"_qs);
    Retype(f.Edit("meSelfEducationSum"), u"2000"_qs);
    Retype(f.Edit("meExpensiveMedicalSum"), u"30000"_qs);
    Retype(f.Edit("meAppE"), u"4"_qs);
    f.frame->StoreData();
    const mTSocialDeduct& so = f.Doc().SocialDeduct;
    QVERIFY(so.GrantingSocDeduct);
    QCOMPARE(so.CharitySum, Rub("100.25"));
    QCOMPARE(so.SelfEducationSum, Rub("2000"));
    // The medical sum was never typed, so it is stored as zero.
    QCOMPARE(so.MedicalSum, Money());
    QCOMPARE(so.ExpensiveMedicalSum, Rub("30000"));
    // The typed document count of 4 is stored as the declaration's documents E.
    QCOMPARE(f.Doc().DocumentsE(), 4u);
    // Rebuilds the frame on the same document to show what was stored.
    f.Open();  // coming back shows what was stored
    QCOMPARE(f.Edit("meCharitySum")->text(), u"100,25"_qs);
    // After the group is ticked and stored, an untyped sum shows as "0", not empty.
    QCOMPARE(f.Edit("meMedicalSum")->text(), u"0"_qs);
    QCOMPARE(f.Edit("meAppE")->text(), u"4"_qs);
  }

  void CheckAsksForSocialData_data() {
    QTest::addColumn<bool>("granted");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("code");
    // "Исправить" makes the check return 1, while skipping returns 0.
    QTest::newRow("nothing entered, fix") << true << QString() << check_answer::kFix << 1;
    QTest::newRow("nothing entered, skip") << true << QString() << check_answer::kSkip << 0;
    // The smallest sum, 0,01, counts as data entered and avoids the question.
    QTest::newRow("a sum entered") << true << u"0,01"_qs << 0 << 0;
    QTest::newRow("not claimed") << false << QString() << 0 << 0;
  }
  void CheckAsksForSocialData() {
    QFETCH(bool, granted);
    QFETCH(QString, sum);
    QFETCH(int, answer);
    QFETCH(int, code);
    TFixture f;
    // Two sources with the same month: the whole check's advice is not the frame's.
    auto* list = f.Doc().ThirteenPercentList();
    // Two sources each set March. This concerns the declaration's whole check and must not change
    // what the frame's own CheckData reports.
    for (int i = 0; i < 2; ++i) list->Get(list->Add()).SetMonth(2, Rub("100"));
    if (granted) f.Box("chbGrantingSocDeduct")->click();
    if (!sum.isEmpty()) Retype(f.Edit("meSelfEducationSum"), sum);
    // An answer is queued only for rows where the question is expected.
    if (answer) f.prompter.Check(answer);
    // Storing first lets the check see the sum typed into the field.
    f.frame->StoreData();
    QCOMPARE(int(f.frame->CheckData()), code);
    const QStringList asked = f.prompter.Texts(TScriptedPrompter::TKind::CheckError);
    QCOMPARE(asked, answer ? QStringList{u"Не введены данные по социальным налоговым вычетам"_qs}
                           : QStringList{});
    // The error is filed under the social deductions section.
    if (answer) QCOMPARE(f.prompter.Events().back().Section, u"Социальные вычеты"_qs);
  }

  void FocusCodes() {
    TFixture f;
    // Focus can move only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(f.frame));
    // Social is ticked first, because a disabled field cannot take focus.
    f.Box("chbGrantingSocDeduct")->click();
    f.frame->FocusError(1);
    QCOMPARE(QApplication::focusWidget(), f.Edit("meCharitySum"));
    f.prompter.Dialog([](QDialog& d) {
      static_cast<TfmZayava&>(d).OkButton()->click();
      return d.result();
    });
    // Code 2 opens the application dialog, and its OK ticks the box and the model.
    f.frame->FocusError(2);
    QVERIFY(f.prompter.Done());
    QVERIFY(f.Box("chbZayava")->isChecked());
    QVERIFY(f.Doc().StandartDeduct.Zayava);
    f.frame->FocusError(7);  // unknown: nothing
    // The single event is the application dialog: code 1 and code 7 asked nothing.
    QCOMPARE(f.prompter.Events().size(), size_t(1));
  }

  // A screen reader switches a box with its toggle action, without a click:
  // the frame must follow all the same.
  void ToggleActionActsLikeAClick() {
    TFixture f;
    // A programmatic toggle must enable the social fields and count a change, just like a click.
    f.Box("chbGrantingSocDeduct")->toggle();
    QVERIFY(f.Edit("meCharitySum")->isEnabled());
    QVERIFY(f.frame->SumList()->AddButton()->isEnabled());
    QVERIFY(f.context.Changes() > 0);
    f.prompter.Dialog([](QDialog& d) {
      // The dialog opened by a toggle cancels just as it does after a click: the box falls back to
      // unticked.
      static_cast<TfmZayava&>(d).CancelButton()->click();
      return d.result();
    });
    f.Box("chbZayava")->toggle();
    QVERIFY(f.prompter.Done());
    QVERIFY(!f.Box("chbZayava")->isChecked());
    QVERIFY(!f.Doc().StandartDeduct.Zayava);
    f.Box("chbConstChildrens")->toggle();
    QVERIFY(f.MonthsEnabled());
    f.Box("chbGrantingStanDeduct")->toggle();
    // Unticking standard by toggle greys the code radios.
    QVERIFY(!f.Get<QRadioButton>("rb104")->isEnabled());
    const int before = f.context.Changes();
    f.Box("chbGrantingStanDeduct")->toggle();
    f.Get<QRadioButton>("rb105")->toggle();
    // Re-ticking and toggling rb105 each count at least one change.
    QVERIFY(f.context.Changes() >= before + 2);
    f.frame->StoreData();
    QCOMPARE(f.Doc().StandartDeduct.StanDeductCode, 105u);
    // Still only the one application dialog: unticking standard by toggle asked no question here.
    QCOMPARE(f.prompter.Events().size(), size_t(1));
  }

  void DialogsCloseWithEnterAndEscape() {
    for (bool enter : {true, false}) {
      // The dialog is built directly, without the prompter, to test its own keys.
      TfmChildEduSum dialog(nullptr, {});
      dialog.show();
      Retype(dialog.SumField(), u"12,5"_qs);
      SendKey(dialog.SumField(), enter ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier,
              QString());
      QCOMPARE(dialog.result(), enter ? int(QDialog::Accepted) : int(QDialog::Rejected));
      // Sum() reads the typed 12,5 after Escape too, even though the result is Rejected.
      QCOMPARE(dialog.Sum(), Rub("12.5"));
    }
    TfmZayava zayava(nullptr);
    zayava.show();
    // Key_Enter, the keypad key, in a month field accepts the application dialog, as Return does
    // in the sum dialog.
    SendKey(zayava.MonthField(7), Qt::Key_Enter, Qt::NoModifier, QString());
    QCOMPARE(zayava.result(), int(QDialog::Accepted));
  }
};

// Builds the application object and runs every private slot as a test.
QTEST_MAIN(FrameStandartDeductTest)
#include "frame_standart_deduct_test.moc"
