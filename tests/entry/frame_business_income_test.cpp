// The business section on a frame context of its own: activities named in
// their dialog (answered through the dialog seam), income by month or for the
// period, expenses by month, for the period or by norm, the totals that
// follow the typing, what is stored, and the check with its way back to the
// faulty activity.

#include "entry/frame_business_income.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "base/cp1251.h"
#include "entry/expense_month_grid.h"
#include "entry/flash_button.h"
#include "entry/frame_context.h"
#include "entry/input_business_income.h"
#include "entry/list_panel.h"
#include "entry/masked_edit.h"
#include "entry/month_grid.h"
#include "entry/section_table.h"
#include "entry/widget_values.h"
#include "model/declaration.h"
#include "scripted_prompter.h"
#include "type_keys.h"

namespace {

std::unique_ptr<mTDeclaration> Business() {
  auto d = std::make_unique<mTDeclaration>();
  d->SetSections(mTDeclaration::kSectionBusiness);
  return d;
}

// An activity as the frame adds it: by month, expenses confirmed by month,
// nothing entered.
mTBusinessIncome& AddActivity(mTDeclaration& d, const std::string& name) {
  auto* list = d.BusinessIncomeList();
  mTBusinessIncome& b = list->Get(list->Add());
  b.ActivityType = cp1251::FromUtf8(name);
  b.IncomeMonths = 0;
  b.ExpenseMonths = 0;
  return b;
}

Money Rub(int64_t roubles) {
  return Money::FromRoubles(roubles);
}

template <class W>
W* Find(QWidget* frame, const char* name) {
  W* w = frame->findChild<W*>(QString::fromLatin1(name));
  if (!w) qFatal("no control %s", name);
  return w;
}

// A dialog step that types the kind of activity and answers "Да" (or "Нет").
std::function<int(QDialog&)> ActivityDialog(const QString& text, bool ok = true) {
  return [=](QDialog& d) {
    auto& dialog = static_cast<TfmInputBusinessIncome&>(d);
    dialog.SetActivityType(text);
    (ok ? dialog.OkButton() : dialog.CancelButton())->click();
    return dialog.result();
  };
}

struct TFixture {
  explicit TFixture(std::unique_ptr<mTDeclaration> d = Business())
      : context(prompter, std::move(d)), frame(new TfrBusinessIncome(nullptr, context)) {
    frame->resize(900, 620);
    frame->show();
    QApplication::setActiveWindow(frame);
  }
  ~TFixture() { delete frame; }
  mTDeclaration& Doc() { return context.Document(); }
  mTBusinessIncome& Record(int i = 0) { return Doc().BusinessIncomeList()->Get(i); }
  TMonthGrid* Income() { return frame->IncomeMonths(); }
  TExpenseMonthGrid* Expenses() { return frame->ExpenseMonths(); }
  TMaskedEdit* Field(const char* name) { return Find<TMaskedEdit>(frame, name); }
  QCheckBox* Box(const char* name) { return Find<QCheckBox>(frame, name); }
  QWidget* Panel(const char* name) { return Find<QWidget>(frame, name); }
  QString Total() { return Find<QLineEdit>(frame, "pnlResultExpense")->text(); }
  QTreeWidget* Sources() { return frame->Sourses()->List(); }
  uint16_t Check(int answer = check_answer::kFix) {
    prompter.Check(answer);
    return frame->CheckData();
  }

  TScriptedPrompter prompter;
  TLocalFrameContext context{prompter};
  TfrBusinessIncome* frame;
};

}  // namespace

class FrameBusinessIncomeTest : public QObject {
  Q_OBJECT
 private slots:
  // A new declaration has nothing to edit; the first activity opens the
  // editor on income by month and documented expenses by month, nothing
  // ticked. A blank or cancelled name adds nothing.
  void FirstActivityOpensTheEditor() {
    TFixture f;
    QCOMPARE(f.Sources()->accessibleName(), u"Список источников выплат"_qs);
    for (const char* name : {"chbIncomeByMonth", "chbIsConfirmedExpensies",
                             "chbChargeSumEveryMonth", "chbIncomeSum1", "chbExpenseInfo1"})
      QVERIFY2(!f.Box(name)->isEnabled(), name);
    for (const char* name : {"meIncomeSum1", "meMatExpenses1", "meActualPrepayment", "meAppV"})
      QVERIFY2(!f.Field(name)->isEnabled(), name);
    QCOMPARE(f.context.Changes(), 0);

    f.prompter.Dialog(ActivityDialog(u"   "_qs)).Dialog(ActivityDialog(u"Такси"_qs, false));
    f.frame->Sourses()->AddButton()->Click();
    f.frame->Sourses()->AddButton()->Click();
    QCOMPARE(f.Doc().BusinessIncomeList()->Count(), 0);
    QVERIFY(!f.Box("chbIncomeByMonth")->isEnabled());

    f.prompter.Dialog(ActivityDialog(u"Розничная торговля"_qs));
    f.frame->Sourses()->AddButton()->Click();
    QVERIFY(f.prompter.Done());
    QCOMPARE(f.Sources()->topLevelItem(0)->text(0), u"Розничная торговля"_qs);
    QCOMPARE(f.frame->CurrentSource(), 0);
    QVERIFY(f.context.Changes() > 0);
    QVERIFY(f.Box("chbIncomeByMonth")->isEnabled() && f.Box("chbIncomeByMonth")->isChecked());
    QVERIFY(f.Box("chbIsConfirmedExpensies")->isChecked() &&
            f.Box("chbChargeSumEveryMonth")->isChecked());
    QVERIFY(f.Box("chbChargeSumEveryMonth")->isEnabled());
    QVERIFY(f.Panel("pnlIncomeMonth")->isVisible() && !f.Panel("pnlIncomePeriod")->isVisible());
    QVERIFY(f.Panel("pnlExpensesMonth")->isVisible() && !f.Panel("pnlExpenseRes")->isVisible());
    for (int m = 0; m < 12; ++m) {
      QVERIFY(f.Income()->Box(m)->isEnabled() && !f.Income()->Box(m)->isChecked());
      QVERIFY(f.Expenses()->Box(m)->isEnabled() && !f.Expenses()->Box(m)->isChecked());
    }
    QVERIFY(f.Field("meActualPrepayment")->isEnabled());
    const mTBusinessIncome& b = f.Record();
    QCOMPARE(b.ActivityType, cp1251::FromUtf8("Розничная торговля"));
    QVERIFY(b.IncomeByMonth() && b.ExpensesConfirmed() && b.ExpensesByMonth());
    QCOMPARE(b.IncomeMonths, uint16_t{0});
    QCOMPARE(b.ExpenseMonths, uint16_t{0});
  }

  // Without documents the total is the norm, 20 % of the income shown,
  // rounded to kopecks; typing into a month ticks it.
  void NormFollowsTheIncome_data() {
    QTest::addColumn<bool>("byMonth");
    QTest::addColumn<QStringList>("typed");  // month fields from January, or the period field
    QTest::addColumn<QString>("norm");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<uint16_t>("months");
    QTest::newRow("1000 in March")
        << true << QStringList{{}, {}, u"1000"_qs} << u"200"_qs << u"200,00"_qs << uint16_t{0b100};
    QTest::newRow("100,05 twice") << true << QStringList{u"100,05"_qs, u"100,05"_qs} << u"40,02"_qs
                                  << u"40,02"_qs << uint16_t{0b11};
    QTest::newRow("period 333,33")
        << false << QStringList{u"333,33"_qs} << u"66,67"_qs << u"66,67"_qs << uint16_t{0};
  }
  void NormFollowsTheIncome() {
    QFETCH(bool, byMonth);
    QFETCH(QStringList, typed);
    QFETCH(QString, norm);
    QFETCH(QString, shown);
    QFETCH(uint16_t, months);
    auto d = Business();
    AddActivity(*d, "Ремонт обуви");
    TFixture f(std::move(d));
    f.frame->SelectFirstSource();
    f.Box("chbIsConfirmedExpensies")->click();
    QVERIFY(!f.Box("chbChargeSumEveryMonth")->isEnabled());
    QVERIFY(!f.Panel("pnlExpensesMonth")->isVisible() && !f.Panel("pnlExpensePeriod")->isVisible());
    QVERIFY(f.Panel("pnlExpenseRes")->isVisible());
    QCOMPARE(f.Total(), u"0,00"_qs);
    if (!byMonth) f.Box("chbIncomeByMonth")->click();
    for (int i = 0; i < typed.size(); ++i)
      if (!typed[i].isEmpty())
        Retype(byMonth ? f.Income()->Field(i) : f.Field("meIncomeSum"), typed[i]);
    QCOMPARE(f.Total(), shown);
    for (int m = 0; m < 12; ++m)
      QCOMPARE(f.Income()->Box(m)->isChecked(), bool(months & (1u << m)));
    f.frame->StoreData();
    QVERIFY(!f.Record().ExpensesConfirmed());
    QCOMPARE(MoneyText(f.Record().ResultExpense), norm);
    QCOMPARE(f.Record().IncomeMonths, months);
    // Switching the income mode shows the other figure's norm at once.
    f.Box("chbIncomeByMonth")->click();
    QCOMPARE(f.Total(), u"0,00"_qs);
  }

  // Typing into a month's cell ticks that month and leaves the focus where
  // the user types; the total adds every cell. Ticking by hand moves the focus
  // to the month's first cell; a ticked month left empty is not stored.
  void ExpenseCellsTickTheirMonth() {
    auto d = Business();
    AddActivity(*d, "Перевозки");
    TFixture f(std::move(d));
    f.frame->SelectFirstSource();
    TMaskedEdit* depreciation = f.Expenses()->Cell(4, 1);
    QCOMPARE(depreciation->objectName(), u"meAmortizationDeduct5"_qs);
    QCOMPARE(depreciation->accessibleName(), u"Май, Аморт-е от-я"_qs);
    Retype(depreciation, u"150"_qs);
    QVERIFY(f.Expenses()->Box(4)->isChecked());
    QVERIFY(depreciation->hasFocus());
    Retype(f.Expenses()->Cell(0, 0), u"100,5"_qs);
    Retype(f.Expenses()->Cell(11, 3), u"49,5"_qs);
    QCOMPARE(f.Total(), u"300,00"_qs);
    f.Expenses()->Box(6)->click();
    QVERIFY(f.Expenses()->Cell(6, 0)->hasFocus());
    f.Expenses()->Box(11)->click();  // clearing a month empties its cells
    QCOMPARE(f.Expenses()->Cell(11, 3)->text(), QString());
    QCOMPARE(f.Total(), u"250,50"_qs);
    f.frame->StoreData();
    const mTBusinessIncome& b = f.Record();
    QVERIFY(b.ExpensesByMonth());
    QCOMPARE(b.ExpenseMonths, uint16_t{0b10001});
    QCOMPARE(b.GetMonthExpenses(4), (mTExpenseGroup{Money(), Rub(150), Money(), Money()}));
    QCOMPARE(b.GetMonthExpenses(0).MatExpenses, Money::FromKopecks(10050));
    QCOMPARE(b.GetMonthExpenses(11), mTExpenseGroup{});
    QCOMPARE(b.ResultExpense, Money::FromKopecks(25050));
  }

  // Unticking a month with income empties it; stored, the month is 0 and
  // the check counts only the months left: 300 of income against 400 of
  // expenses fails where 500 passed.
  void UntickedMonthLeavesTheIncome() {
    auto d = Business();
    mTBusinessIncome& b = AddActivity(*d, "Кафе");
    b.IncomeMonths = 0b101;
    b.SetMonthIncome(0, Rub(300));
    b.SetMonthIncome(2, Rub(200));
    b.SetExpensesByMonth(false);
    b.SetPeriodExpenses(mTExpenseGroup{Rub(400), {}, {}, {}});
    b.ResultExpense = Rub(400);
    TFixture f(std::move(d));
    f.frame->SelectFirstSource();
    QCOMPARE(f.Income()->Field(2)->text(), u"200"_qs);
    QCOMPARE(f.Check(), uint16_t{0});
    f.Income()->Box(2)->click();
    QCOMPARE(f.Income()->Field(2)->text(), QString());
    f.frame->StoreData();
    QCOMPARE(f.Record().GetMonthIncome(2), Money());
    QCOMPARE(f.Record().IncomeMonths, uint16_t{0b1});
    QCOMPARE(f.Check(), uint16_t{1});
    QCOMPARE(f.prompter.Texts(TScriptedPrompter::TKind::CheckError).last(),
             u"По данному источнику выплаты сумма расходов превышает сумму доходов"_qs);
  }

  // The check on what the user typed: no income, expenses above the income,
  // expenses equal to it.
  void CheckOfAnActivity_data() {
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("expenses");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty income") << QString() << QString()
                                  << u"По данному источнику выплаты не введены доходы"_qs;
    QTest::newRow("500 against 600")
        << u"500"_qs << u"600"_qs
        << u"По данному источнику выплаты сумма расходов превышает сумму доходов"_qs;
    QTest::newRow("equal") << u"600"_qs << u"600"_qs << QString();
  }
  void CheckOfAnActivity() {
    QFETCH(QString, income);
    QFETCH(QString, expenses);
    QFETCH(QString, message);
    auto d = Business();
    AddActivity(*d, "Адвокатский кабинет");
    TFixture f(std::move(d));
    f.frame->SelectFirstSource();
    if (!income.isEmpty()) Retype(f.Income()->Field(0), income);
    f.Box("chbChargeSumEveryMonth")->click();
    if (!expenses.isEmpty()) Retype(f.Field("meOtherExpenses"), expenses);
    f.frame->StoreData();
    const uint16_t code = f.Check();
    const QStringList shown = f.prompter.Texts(TScriptedPrompter::TKind::CheckError);
    if (message.isEmpty()) {
      QVERIFY(shown.isEmpty());
      QCOMPARE(code, uint16_t{0});
      return;
    }
    QCOMPARE(shown, QStringList{message});
    QCOMPARE(f.prompter.Events().back().Section, u"Доходы от предпринимательской деятельности"_qs);
    QCOMPARE(code, uint16_t{1});
    // "Пропустить" ends the check all the same.
    f.prompter.Clear();
    QCOMPARE(f.Check(check_answer::kSkip), uint16_t{0});
  }

  // A fault of the whole check leads through the section table to this
  // frame, which selects the activity and puts the focus on its income.
  void WholeCheckFaultSelectsTheActivity() {
    auto d = Business();
    AddActivity(*d, "Первая").SetMonthIncome(0, Rub(10));
    mTBusinessIncome& second = AddActivity(*d, "Вторая");
    second.SetIncomeByMonth(false);
    second.SetPeriodIncome(Rub(100));
    second.ResultExpense = Rub(150);
    TScriptedPrompter prompter;
    TLocalFrameContext context(prompter, std::move(d));
    const auto target = CheckTarget(check_section::kBusiness);
    QVERIFY(target && target->Section == TSection::BusinessIncome && target->SubIndex == -1);
    std::unique_ptr<TThinkingFrame> frame(CreateSectionFrame(target->Section, nullptr, context));
    frame->show();
    QApplication::setActiveWindow(frame.get());
    auto* business = qobject_cast<TfrBusinessIncome*>(frame.get());
    QVERIFY(business);
    prompter.Check(check_answer::kFix);
    const uint16_t code = frame->CheckData();
    QCOMPARE(code, uint16_t{2});
    frame->FocusError(code);
    QCOMPARE(business->Sourses()->SelectedRow(), 1);
    QCOMPARE(business->CurrentSource(), 1);
    QVERIFY(Find<QLineEdit>(frame.get(), "meIncomeSum")->hasFocus());
    QVERIFY(Find<QWidget>(frame.get(), "pnlIncomePeriod")->isVisible());
    QCOMPARE(Find<QLineEdit>(frame.get(), "pnlResultExpense")->text(), u"150,00"_qs);
  }

  // The mode boxes show the panels they name; the period's total shows
  // only while expenses are entered for the period or not documented.
  void ModesShowTheirPanels() {
    auto d = Business();
    AddActivity(*d, "Фотоателье");
    TFixture f(std::move(d));
    f.frame->SelectFirstSource();
    f.context.ResetChanges();
    Retype(f.Expenses()->Cell(0, 2), u"70"_qs);
    f.Box("chbChargeSumEveryMonth")->click();
    QVERIFY(!f.Panel("pnlExpensesMonth")->isVisible());
    QVERIFY(f.Panel("pnlExpensePeriod")->isVisible() && f.Panel("pnlExpenseRes")->isVisible());
    QCOMPARE(f.Total(), u"0,00"_qs);
    Retype(f.Field("meMatExpenses"), u"1000"_qs);
    Retype(f.Field("meAmortizationDeduct"), u"2000"_qs);
    Retype(f.Field("meWorkPayExpenses"), u"3000"_qs);
    Retype(f.Field("meOtherExpenses"), u"4000,01"_qs);
    QCOMPARE(f.Total(), u"10 000,01"_qs);
    f.Box("chbChargeSumEveryMonth")->click();
    QVERIFY(f.Panel("pnlExpensesMonth")->isVisible());
    QVERIFY(!f.Panel("pnlExpensePeriod")->isVisible() && !f.Panel("pnlExpenseRes")->isVisible());
    QCOMPARE(f.Total(), u"70,00"_qs);
    f.Box("chbIncomeByMonth")->click();
    QVERIFY(f.Panel("pnlIncomePeriod")->isVisible() && !f.Panel("pnlIncomeMonth")->isVisible());
    QVERIFY(f.context.Changes() > 0);
    // Stored for the period, the activity comes back for the period.
    f.Box("chbChargeSumEveryMonth")->click();
    Retype(f.Field("meIncomeSum"), u"20000"_qs);
    f.frame->StoreData();
    const mTBusinessIncome& b = f.Record();
    QVERIFY(!b.IncomeByMonth() && !b.ExpensesByMonth());
    QCOMPARE(b.PeriodIncome(), Rub(20000));
    QCOMPARE(b.GetPeriodExpenses().OtherExpenses, Money::FromKopecks(400001));
    QCOMPARE(b.ResultExpense, Money::FromKopecks(1000001));
    // A screen reader toggles a box without clicking it: the modes follow.
    f.context.ResetChanges();
    f.Box("chbIsConfirmedExpensies")->setChecked(false);
    QVERIFY(!f.Panel("pnlExpensePeriod")->isVisible() && f.Panel("pnlExpenseRes")->isVisible());
    QCOMPARE(f.Total(), u"4 000,00"_qs);
    QCOMPARE(f.context.Changes(), 1);
  }

  // The income months start right under "Ввод доходов по месяцам"; only
  // beside the expense months do they step down, so that their rows read
  // level with the expense rows of the same month.
  void IncomeMonthsUnderTheirCaption_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("expensesByMonth");
    QTest::newRow("expenses not documented") << false << true;
    QTest::newRow("expenses for the period") << true << false;
    QTest::newRow("expenses by month") << true << true;
  }
  void IncomeMonthsUnderTheirCaption() {
    QFETCH(bool, confirmed);
    QFETCH(bool, expensesByMonth);
    auto d = Business();
    mTBusinessIncome& b = AddActivity(*d, "Фотоателье");
    b.SetExpensesConfirmed(confirmed);
    b.SetExpensesByMonth(expensesByMonth);
    TFixture f(std::move(d));
    f.frame->SelectFirstSource();
    QCOMPARE(f.Box("chbIsConfirmedExpensies")->isChecked(), confirmed);
    QCOMPARE(f.Box("chbChargeSumEveryMonth")->isChecked(), expensesByMonth);
    QTest::qWait(0);  // the layout settles
    const auto top = [&f](QWidget* w) { return w->mapTo(f.frame, QPoint(0, 0)).y(); };
    TMaskedEdit* january = f.Income()->Field(0);
    QCheckBox* caption = f.Box("chbIncomeByMonth");
    const int gap = top(january) - (top(caption) + caption->height());
    if (confirmed && expensesByMonth) {
      QVERIFY(f.Expenses()->isVisible());
      QCOMPARE(top(january), top(f.Expenses()->Cell(0, 0)));
    } else {
      QVERIFY2(gap >= 0 && gap < january->height() / 2, qPrintable(QString::number(gap)));
    }
  }

  // The advance payments and the document count belong to the declaration:
  // they are stored with no activity selected.
  void AdvancePaymentsWithoutASelectedActivity() {
    auto d = Business();
    AddActivity(*d, "Нотариус").ResultExpense = Rub(5);
    d->ActualPrepayment = Rub(100);
    d->SetDocumentsV(2);
    TFixture f(std::move(d));
    QCOMPARE(f.frame->CurrentSource(), -1);
    QCOMPARE(f.Field("meActualPrepayment")->text(), u"100"_qs);
    QCOMPARE(f.Field("meAppV")->text(), u"2"_qs);
    Retype(f.Field("meActualPrepayment"), u"2500,5"_qs);
    Retype(f.Field("meAppV"), u"14"_qs);
    QVERIFY(f.context.Changes() > 0);
    f.frame->StoreData();
    QCOMPARE(f.Doc().ActualPrepayment, Money::FromKopecks(250050));
    QCOMPARE(f.Doc().DocumentsV(), 14u);
    QCOMPARE(f.Record().ResultExpense, Rub(5));  // no activity was touched
  }

  // Moving between activities stores the one left and loads the next;
  // loading is no edit.
  void SwitchingActivities() {
    auto d = Business();
    mTBusinessIncome& a = AddActivity(*d, "Швейная мастерская");
    a.IncomeMonths = 0b10;
    a.SetMonthIncome(1, Rub(5000));
    a.ExpenseMonths = 0b10;
    a.SetMonthExpenses(1, mTExpenseGroup{Rub(1), Rub(2), Rub(3), Rub(4)});
    a.ResultExpense = Rub(10);
    mTBusinessIncome& b = AddActivity(*d, "Репетитор");
    b.SetIncomeByMonth(false);
    b.SetPeriodIncome(Rub(1000));
    b.SetExpensesConfirmed(false);
    b.ResultExpense = Rub(200);
    TFixture f(std::move(d));
    f.frame->SelectFirstSource();
    QCOMPARE(f.Expenses()->Cell(1, 3)->text(), u"4"_qs);
    QCOMPARE(f.Total(), u"10,00"_qs);
    Retype(f.Income()->Field(3), u"700"_qs);
    const int changes = f.context.Changes();
    f.frame->Sourses()->SelectRow(1);
    QCOMPARE(f.context.Changes(), changes);
    QCOMPARE(f.Record(0).GetMonthIncome(3), Rub(700));
    QCOMPARE(f.Record(0).IncomeMonths, uint16_t{0b1010});
    QVERIFY(!f.Box("chbIsConfirmedExpensies")->isChecked());
    QCOMPARE(f.Field("meIncomeSum")->text(), u"1000"_qs);
    QCOMPARE(f.Total(), u"200,00"_qs);
    Retype(f.Field("meIncomeSum"), u"1500"_qs);
    QCOMPARE(f.Total(), u"300,00"_qs);
    f.frame->Sourses()->SelectRow(0);
    QCOMPARE(f.Record(1).ResultExpense, Rub(300));
    QVERIFY(f.Box("chbIsConfirmedExpensies")->isChecked());
    QCOMPARE(f.Income()->Field(3)->text(), u"700"_qs);

    // Renaming through Enter in the list.
    f.prompter.Dialog(ActivityDialog(u"Ателье"_qs));
    TypeKeys(f.Sources(), u"\r"_qs);
    QCOMPARE(f.Sources()->topLevelItem(0)->text(0), u"Ателье"_qs);
    QCOMPARE(f.Record(0).ActivityType, cp1251::FromUtf8("Ателье"));
  }

  void DeletingTheLastActivityResetsTheEditor() {
    auto d = Business();
    mTBusinessIncome& b = AddActivity(*d, "Единственная");
    b.SetIncomeByMonth(false);
    b.SetPeriodIncome(Rub(900));
    b.SetExpensesConfirmed(false);
    b.ResultExpense = Rub(180);
    d->ActualPrepayment = Rub(50);
    TFixture f(std::move(d));
    f.frame->SelectFirstSource();
    f.context.ResetChanges();
    f.prompter.Answer(TPrompter::TAnswer::Yes);  // "Да" to the removal question
    f.frame->Sourses()->DeleteButton()->Click();
    QCOMPARE(f.context.Changes(), 1);
    QCOMPARE(f.Sources()->topLevelItemCount(), 0);
    QCOMPARE(f.frame->CurrentSource(), -1);
    QVERIFY(f.Box("chbIncomeByMonth")->isChecked() && !f.Box("chbIncomeByMonth")->isEnabled());
    QVERIFY(f.Box("chbIsConfirmedExpensies")->isChecked() &&
            !f.Box("chbIsConfirmedExpensies")->isEnabled());
    QVERIFY(f.Box("chbChargeSumEveryMonth")->isChecked() &&
            !f.Box("chbChargeSumEveryMonth")->isEnabled());
    QVERIFY(f.Panel("pnlIncomeMonth")->isVisible() && f.Panel("pnlExpensesMonth")->isVisible());
    for (const char* name : {"meIncomeSum", "meActualPrepayment", "meAppV"}) {
      QVERIFY(!f.Field(name)->isEnabled());
      QCOMPARE(f.Field(name)->text(), QString());
    }
    QCOMPARE(f.Total(), QString());
    f.frame->StoreData();
    QCOMPARE(f.Doc().BusinessIncomeList()->Count(), 0);
    QCOMPARE(f.Doc().ActualPrepayment, Money());
  }

  // Deleting selects the activity before (the first when the first went).
  void DeletingSelectsTheOneBefore_data() {
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("selected");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 2 << 1;
  }
  void DeletingSelectsTheOneBefore() {
    QFETCH(int, deleted);
    QFETCH(int, selected);
    auto d = Business();
    for (const char* name : {"А", "Б", "В"}) AddActivity(*d, name);
    TFixture f(std::move(d));
    f.frame->Sourses()->SelectRow(deleted);
    f.prompter.Answer(TPrompter::TAnswer::Yes);  // "Да" to the removal question
    f.frame->Sourses()->DeleteButton()->Click();
    QCOMPARE(f.frame->Sourses()->SelectedRow(), selected);
    QCOMPARE(f.frame->CurrentSource(), selected);
    QCOMPARE(f.Doc().BusinessIncomeList()->Count(), 2);
  }

  // The dialog: its field carries its caption, holds 67 characters at most,
  // Enter takes it and Esc leaves it.
  void ActivityDialogKeys() {
    TfmInputBusinessIncome dialog(nullptr);
    QCOMPARE(dialog.objectName(), u"fmInputBusinessIncome"_qs);
    QCOMPARE(dialog.windowTitle(), u"Доход"_qs);
    QCOMPARE(dialog.findChild<QLabel*>(u"lbActivityType"_qs)->buddy(), dialog.ActivityEdit());
    dialog.show();
    Retype(dialog.ActivityEdit(), QString(70, u'ж'));
    QCOMPARE(dialog.ActivityType().size(), 67);
    TypeKeys(dialog.ActivityEdit(), u"\r"_qs);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.show();
    QTest::keyClick(dialog.OkButton(), Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }
};

QTEST_MAIN(FrameBusinessIncomeTest)
#include "frame_business_income_test.moc"
