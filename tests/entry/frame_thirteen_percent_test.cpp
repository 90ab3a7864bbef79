// The 13 % sub-frame on a frame context of its own: sources and incomes
// entered through their dialogs (answered through the dialog seam), the
// month grid, the tax and the document counts, what is stored, and the
// frame's own check.

#include "entry/frame_thirteen_percent.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "base/cp1251.h"
#include "entry/dictionary_picker.h"
#include "entry/flash_button.h"
#include "entry/frame_context.h"
#include "entry/input_13_income.h"
#include "entry/input_13_sourse_income.h"
#include "entry/list_panel.h"
#include "entry/masked_edit.h"
#include "entry/month_grid.h"
#include "model/declaration.h"
#include "scripted_prompter.h"
#include "type_keys.h"

namespace {

// Starts every fixture from a declaration with only the Russian section set.
std::unique_ptr<mTDeclaration> Russian() {
  auto d = std::make_unique<mTDeclaration>();
  d->SetSections(mTDeclaration::kSectionRussian);
  return d;
}

// Sums are whole roubles. A deduction code and sum of 0 leave the income without a deduction.
mTSourseIncome Income(uint32_t code, int64_t sum, uint32_t deduct = 0, int64_t deductSum = 0) {
  mTSourseIncome e;
  e.IncomeCode = code;
  e.IncomeSum = Money::FromRoubles(sum);
  e.SubtractCode = deduct;
  e.SubtractSum = Money::FromRoubles(deductSum);
  return e;
}

// The name is converted to cp1251, the encoding the model stores, so later comparisons must
// convert the same way.
mTThirteenPercent& AddSource(mTDeclaration& d, const std::string& name, bool primary) {
  auto* list = d.ThirteenPercentList();
  mTThirteenPercent& s = list->Get(list->Add());
  s.SourseName = cp1251::FromUtf8(name);
  s.PrimaryWorkplace = primary;
  return s;
}

template <class W>
W* Find(QWidget* frame, const char* name) {
  // Looks a control up by objectName and aborts the run when none matches.
  W* w = frame->findChild<W*>(QString::fromLatin1(name));
  if (!w) qFatal("no control %s", name);
  return w;
}

// A dialog step that fills the source dialog and presses "Да".
std::function<int(QDialog&)> SourceDialog(const QString& name, const QString& inn, bool primary) {
  return [=](QDialog& d) {
    auto& dialog = static_cast<TfmInput13SourseIncome&>(d);
    dialog.Fields()->SetSourseName(name);
    dialog.Fields()->SetINN(inn);
    dialog.SetPrimaryWorkplace(primary);
    dialog.OkButton()->click();
    return dialog.result();
  };
}

// A picker step choosing code.
std::function<int(QDialog&)> Pick(const QString& code) {
  return [code](QDialog& d) {
    auto& picker = static_cast<TDictionaryPicker&>(d);
    // An exact match on the code text; a code not in the list makes the picker step return
    // Rejected.
    const auto rows = picker.List()->findItems(code, Qt::MatchExactly);
    if (rows.isEmpty()) return int(QDialog::Rejected);
    // Only sets the current item and returns Accepted, leaving the dialog result for the income
    // dialog to read.
    picker.List()->setCurrentItem(rows.first());
    return int(QDialog::Accepted);
  };
}

// Steps for the income dialog: pick the income, type its sum, pick the
// deduction (and type its sum), press "Да".
void IncomeDialog(TScriptedPrompter& p, const QString& code, const QString& sum,
                  const QString& deduct = {}, const QString& deductSum = {}) {
  // The picker steps are queued from inside the income step, just before the button that opens
  // each picker. The prompter's queue therefore matches the order in which the dialogs open. p is
  // captured by reference because the step pushes onto that same prompter.
  p.Dialog([=, &p](QDialog& d) {
    auto& dialog = static_cast<TfmInput13Income&>(d);
    p.Dialog(Pick(code));
    dialog.IncomeCodeButton()->click();
    Retype(dialog.IncomeSumField(), sum);
    if (!deduct.isEmpty()) {
      p.Dialog(Pick(deduct));
      dialog.DeductionCodeButton()->click();
      // Without a typed sum the dialog fills the deduction itself. For example, code 501 on 5 000
      // shows 2 000,00 in EnterAStatement.
      if (!deductSum.isEmpty()) Retype(dialog.DeductionSumField(), deductSum);
    }
    dialog.OkButton()->click();
    return dialog.result();
  });
}

QStringList Row(const QTreeWidget* list, int row) {
  QStringList out;
  // Reads every column of the row: code, sum, deduction code, deduction sum.
  for (int c = 0; c < list->columnCount(); ++c) out << list->topLevelItem(row)->text(c);
  return out;
}

// Which columns of a row, and of the captions, stand at the right: the sums
// do, so that figures of different lengths line up.
QList<bool> AtRight(const QTreeWidgetItem* item) {
  QList<bool> out;
  for (int c = 0; c < item->columnCount(); ++c)
    out << bool(item->textAlignment(c) & Qt::AlignRight);
  return out;
}

struct TFixture {
  explicit TFixture(std::unique_ptr<mTDeclaration> d = Russian())
      : context(prompter, std::move(d)), frame(new TfrThirteenPercent(nullptr, context)) {
    frame->resize(700, 520);
    frame->show();
  }
  ~TFixture() { delete frame; }
  mTDeclaration& Doc() { return context.Document(); }
  TMonthGrid* Months() { return frame->Months(); }
  TMaskedEdit* Field(const char* name) { return Find<TMaskedEdit>(frame, name); }
  // Sourses is the frame's own spelling for the source list panel.
  QTreeWidget* Sources() { return frame->Sourses()->List(); }
  QTreeWidget* IncomeList() { return frame->Incomes()->List(); }

  TScriptedPrompter prompter;
  TLocalFrameContext context{prompter};
  TfrThirteenPercent* frame;
};

}  // namespace

class FrameThirteenPercentTest : public QObject {
  Q_OBJECT
 private slots:
  void EmptyDeclarationHasNothingToEdit() {
    TFixture f;
    QCOMPARE(f.Sources()->topLevelItemCount(), 0);
    // With no source there is nowhere to add an income, and the tax, document and month fields
    // stay closed.
    QVERIFY(!f.frame->Incomes()->AddButton()->isEnabled());
    QVERIFY(!f.Field("meHoldSum")->isEnabled());
    QVERIFY(!f.Field("meAppG")->isEnabled());
    QVERIFY(!f.Months()->Box(0)->isEnabled());
    QCOMPARE(f.context.Changes(), 0);
    // The accessible name announces the source list.
    QCOMPARE(f.Sources()->accessibleName(), u"Список источников выплат"_qs);
  }

  // A new user copies an income statement: the source, two incomes, the
  // months and the tax; everything lands in the model.
  void EnterAStatement() {
    TFixture f;
    f.prompter.Dialog(SourceDialog(u"ООО Ромашка"_qs, u"1234567894"_qs, true));
    f.prompter.Check(check_answer::kSkip);  // the source check asks for the КПП; skip it
    f.frame->Sourses()->AddButton()->Click();
    QCOMPARE(f.Sources()->topLevelItemCount(), 1);
    // The new source is selected, and its months open because it is the primary workplace.
    QCOMPARE(f.frame->CurrentSource(), 0);
    QVERIFY(f.Months()->Box(0)->isEnabled());
    QVERIFY(f.context.Changes() > 0);

    IncomeDialog(f.prompter, u"2000"_qs, u"10000"_qs);
    f.frame->Incomes()->AddButton()->Click();
    // Code 2720 with deduction 501 and no typed deduction sum.
    IncomeDialog(f.prompter, u"2720"_qs, u"5000"_qs, u"501"_qs);
    f.frame->Incomes()->AddButton()->Click();
    // On failure, lists the prompter steps that went unused or unexpected.
    QVERIFY2(f.prompter.Done(), qPrintable(f.prompter.Unexpected().join(u',')));
    QCOMPARE(f.IncomeList()->topLevelItemCount(), 2);
    QCOMPARE(Row(f.IncomeList(), 0),
             (QStringList{u"2000"_qs, u"10 000,00"_qs, u"Нет"_qs, u"-"_qs}));
    QCOMPARE(Row(f.IncomeList(), 1),
             (QStringList{u"2720"_qs, u"5 000,00"_qs, u"501"_qs, u"2 000,00"_qs}));
    const QList<bool> sumsAtRight{false, true, false, true};
    QCOMPARE(AtRight(f.IncomeList()->headerItem()), sumsAtRight);
    QCOMPARE(AtRight(f.IncomeList()->topLevelItem(0)), sumsAtRight);
    QCOMPARE(AtRight(f.IncomeList()->topLevelItem(1)), sumsAtRight);
    // The income added last is the one selected.
    QCOMPARE(f.IncomeList()->selectedItems().value(0), f.IncomeList()->topLevelItem(1));
    QCOMPARE(Find<QLineEdit>(f.frame, "pnlItogIncomeSum")->text(), u"15 000,00"_qs);

    // Two months of 6 500 make 13 000, which is 15 000 less the 2 000 deduction. The tax typed is
    // 1 690, 13 % of 13 000.
    Retype(f.Months()->Field(0), u"6500"_qs);
    Retype(f.Months()->Field(1), u"6500"_qs);
    Retype(f.Field("meHoldSum"), u"1690"_qs);
    Retype(f.Field("meAppG"), u"2"_qs);
    f.frame->StoreData();
    const mTThirteenPercent& s = f.Doc().ThirteenPercentList()->Get(0);
    QCOMPARE(s.SourseName, cp1251::FromUtf8("ООО Ромашка"));
    QCOMPARE(s.INN, std::string("1234567894"));
    QVERIFY(s.PrimaryWorkplace);
    QCOMPARE(s.IncomeCount(), 2);
    QCOMPARE(s.GetIncome(1).SubtractSum, Money::FromRoubles(2000));
    // The income's name is stored from the code picked, in cp1251.
    QCOMPARE(s.GetIncome(1).IncomeName,
             cp1251::FromUtf8(
                 "Подарки от организаций или индивидуальных предпринимателей (п.28 ст.217 НК)"));
    QCOMPARE(s.IncomeSum, Money::FromRoubles(15000));
    // Bits 0 and 1 stand for January and February.
    QCOMPARE(s.MonthsSet(), uint16_t{0b11});
    QCOMPARE(s.GetMonth(1), Money::FromRoubles(6500));
    QCOMPARE(s.HoldSum, Money::FromRoubles(1690));
    QCOMPARE(f.Doc().DocumentsG(), 2u);
    QCOMPARE(f.frame->CheckData(), uint16_t{0});  // 13 000 = 10 000 + 5 000 − 2 000
  }

  // Moving between sources stores the one left and loads the one chosen.
  void SwitchingSourcesStoresAndLoads() {
    auto d = Russian();
    mTThirteenPercent& a = AddSource(*d, "Первый", true);
    a.AddIncome(Income(2000, 3000));
    a.SetMonth(4, Money::FromRoubles(3000));
    AddSource(*d, "Второй", false).AddIncome(Income(2201, 1000, 405, 200));
    TFixture f(std::move(d));
    // Selecting the first source moves focus to the source list.
    f.frame->SelectFirstSource();
    QCOMPARE(f.frame->focusWidget(), f.Sources());
    QCOMPARE(f.Months()->Field(4)->text(), u"3000"_qs);
    QVERIFY(f.Months()->Box(4)->isChecked());
    // These edits belong to the first source and are not yet stored.
    Retype(f.Months()->Field(5), u"700"_qs);
    Retype(f.Field("meHoldSum"), u"390"_qs);
    const int changes = f.context.Changes();
    // Switching sources stores the source left without counting a change.
    f.frame->Sourses()->SelectRow(1);
    QCOMPARE(f.context.Changes(), changes);  // loading the second is no edit
    const mTThirteenPercent& first = f.Doc().ThirteenPercentList()->Get(0);
    QCOMPARE(first.GetMonth(5), Money::FromRoubles(700));
    QCOMPARE(first.HoldSum, Money::FromRoubles(390));
    // The second granted no standard deductions: its months are grey and empty.
    QCOMPARE(Row(f.IncomeList(), 0),
             (QStringList{u"2201"_qs, u"1 000,00"_qs, u"405"_qs, u"200,00"_qs}));
    // The second source holds no tax, and its tax field shows empty.
    QCOMPARE(f.Field("meHoldSum")->text(), QString());
    for (int m = 0; m < 12; ++m) {
      QVERIFY(!f.Months()->Box(m)->isEnabled());
      QCOMPARE(f.Months()->Field(m)->text(), QString());
    }
    // Returning shows what switching stored for the first source.
    f.frame->Sourses()->SelectRow(0);
    QCOMPARE(f.Field("meHoldSum")->text(), u"390"_qs);
    QCOMPARE(f.Months()->Field(5)->text(), u"700"_qs);
  }

  // Without standard deductions every month stores 0 and the months are
  // not checked; with them they must add up to the incomes less deductions.
  void MonthsAgainstIncomes_data() {
    QTest::addColumn<bool>("primary");
    QTest::addColumn<QStringList>("months");  // typed into January, February, ...
    QTest::addColumn<bool>("fault");
    // 7 000 + 7 000 matches 10 000 + 5 000 − 1 000.
    QTest::newRow("14 000 in two months") << true << QStringList{u"7000"_qs, u"7000"_qs} << false;
    QTest::newRow("15 000 forgets the deduction")
        << true << QStringList{u"10000"_qs, u"5000"_qs} << true;
    // No months means 0 against 14 000.
    QTest::newRow("no months at all") << true << QStringList{} << true;
    // A source without standard deductions has its months left unchecked, so nothing is wrong.
    QTest::newRow("no standard deductions") << false << QStringList{} << false;
  }
  void MonthsAgainstIncomes() {
    QFETCH(bool, primary);
    QFETCH(QStringList, months);
    QFETCH(bool, fault);
    auto d = Russian();
    mTThirteenPercent& s = AddSource(*d, "Завод", primary);
    s.AddIncome(Income(2000, 10000));
    s.AddIncome(Income(2720, 5000, 501, 1000));
    // A month a source without deductions does not show: storing an edited
    // source drops it, a mere visit keeps it.
    s.SetMonth(11, Money::FromRoubles(99));
    TFixture f(std::move(d));
    f.frame->SelectFirstSource();
    // For the primary source, December's box clears its 99 before the months are typed.
    if (primary) f.Months()->Box(11)->click();  // clear December
    for (int m = 0; m < months.size(); ++m) Retype(f.Months()->Field(m), months[m]);
    f.frame->StoreData();
    const mTThirteenPercent& stored = f.Doc().ThirteenPercentList()->Get(0);
    // A non-primary source that was only visited keeps its hidden 99.
    QCOMPARE(stored.GetMonth(11), primary ? Money() : Money::FromRoubles(99));
    if (!primary) {
      // Editing the tax makes the source edited, so storing drops the hidden month.
      Retype(f.Field("meHoldSum"), u"100"_qs);
      f.frame->StoreData();
      QCOMPARE(stored.GetMonth(11), Money());
      QCOMPARE(stored.MonthsSet(), uint16_t{0});
    }
    // "Исправить" is queued for the rows that fault and is unused for the others.
    f.prompter.Check(check_answer::kFix);
    const uint16_t code = f.frame->CheckData();
    const QStringList shown = f.prompter.Texts(TScriptedPrompter::TKind::CheckError);
    if (!fault) {
      QVERIFY(shown.isEmpty());
      QCOMPARE(code, uint16_t{0});
      return;
    }
    QCOMPARE(
        shown,
        QStringList{
            u"Общая сумма дохода отличается от суммы доходов по месяцам (возможно, Вы забыли "
            u"разнести по месяцам доходы от продажи имущества и ценных бумаг (7-й пункт справки "
            u"о доходах))"_qs});
    QCOMPARE(f.prompter.Events().back().Section, u"Доходы, облагаемые по ставке 13%"_qs);
    // Code 1 marks the months fault.
    QCOMPARE(code, uint16_t{1});
  }

  void TypingAndClearingAMonth() {
    auto d = Russian();
    AddSource(*d, "Завод", true);
    TFixture f(std::move(d));
    f.frame->SelectFirstSource();
    // Clears the count so the typing below is the only change measured.
    f.context.ResetChanges();
    Retype(f.Months()->Field(2), u"12500"_qs);
    // Typing a sum ticks that month's box.
    QVERIFY(f.Months()->Box(2)->isChecked());
    QVERIFY(f.context.Changes() > 0);
    f.frame->StoreData();
    QCOMPARE(f.Doc().ThirteenPercentList()->Get(0).GetMonth(2), Money::FromRoubles(12500));
    // Clicking the box clears the field, and storing then leaves no month set.
    f.Months()->Box(2)->click();
    QCOMPARE(f.Months()->Field(2)->text(), QString());
    f.frame->StoreData();
    QCOMPARE(f.Doc().ThirteenPercentList()->Get(0).GetMonth(2), Money());
    QCOMPARE(f.Doc().ThirteenPercentList()->Get(0).MonthsSet(), uint16_t{0});
  }

  // The second source withheld more than it paid: the check names it, and
  // "Исправить" selects it.
  void TaxAboveIncomeSelectsThatSource() {
    auto d = Russian();
    AddSource(*d, "Первый", false).AddIncome(Income(2000, 1000));
    mTThirteenPercent& second = AddSource(*d, "Второй", false);
    second.AddIncome(Income(2000, 1000));
    // The tax of 1 001 is above the income of 1 000.
    second.HoldSum = Money::FromRoubles(1001);
    TFixture f(std::move(d));
    f.frame->SelectFirstSource();
    f.prompter.Check(check_answer::kFix);
    const uint16_t code = f.frame->CheckData();
    QCOMPARE(
        f.prompter.Texts(TScriptedPrompter::TKind::CheckError),
        QStringList{u"По данному источнику выплаты общая сумма дохода меньше удержанной суммы"_qs});
    // Code 2 marks a tax above income, and FocusError with that code selects the source at fault.
    QCOMPARE(code, uint16_t{2});
    f.frame->FocusError(code);
    QCOMPARE(f.frame->Sourses()->SelectedRow(), 1);
    QCOMPARE(f.frame->focusWidget(), f.Sources());
    QCOMPARE(f.frame->CurrentSource(), 1);
    // The tax field takes whole roubles only: the comma is refused.
    Retype(f.Field("meHoldSum"), u"12,5"_qs);
    QCOMPARE(f.Field("meHoldSum")->text(), u"125"_qs);
  }

  void DeletingTheOnlySource() {
    auto d = Russian();
    AddSource(*d, "Единственный", true).AddIncome(Income(2000, 1000));
    // Documents G and K are stored so the test can see them dropped with the last source.
    d->SetDocumentsG(3);
    d->SetDocumentsK(1);
    TFixture f(std::move(d));
    f.frame->SelectFirstSource();
    QCOMPARE(f.Field("meAppG")->text(), u"3"_qs);
    // Clears the count so exactly the deletion is measured.
    f.context.ResetChanges();
    f.prompter.Answer(TPrompter::TAnswer::Yes);  // "Да" to the removal question
    f.frame->Sourses()->DeleteButton()->Click();
    QCOMPARE(f.context.Changes(), 1);
    QCOMPARE(f.Sources()->topLevelItemCount(), 0);
    QCOMPARE(f.IncomeList()->topLevelItemCount(), 0);
    QVERIFY(!f.frame->Incomes()->AddButton()->isEnabled());
    // All tax and document fields close and go blank once no source is left.
    for (const char* name : {"meHoldSum", "meAppG", "meAppD", "meAppK"}) {
      QVERIFY(!f.Field(name)->isEnabled());
      QCOMPARE(f.Field(name)->text(), QString());
    }
    QCOMPARE(Find<QLineEdit>(f.frame, "pnlItogIncomeSum")->text(), QString());
    QVERIFY(!f.Months()->Box(0)->isEnabled());
    f.frame->StoreData();
    QCOMPARE(f.Doc().ThirteenPercentList()->Count(), 0);
    // Storing without sources writes 0 for documents G and K.
    QCOMPARE(f.Doc().DocumentsG(), 0u);
    QCOMPARE(f.Doc().DocumentsK(), 0u);
  }

  // Deleting selects the row before (the first when the first went).
  void DeletingSelectsTheRowBefore_data() {
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("selected");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("middle") << 1 << 0;
    QTest::newRow("last") << 2 << 1;
  }
  void DeletingSelectsTheRowBefore() {
    QFETCH(int, deleted);
    QFETCH(int, selected);
    auto d = Russian();
    // Three sources of one 100-rouble income each. The first then gets 200 and 300 more, so its
    // incomes are 100, 200 and 300.
    for (const char* name : {"А", "Б", "В"})
      AddSource(*d, name, false).AddIncome(Income(2000, 100));
    mTThirteenPercent& withIncomes = d->ThirteenPercentList()->Get(0);
    withIncomes.AddIncome(Income(2300, 200));
    withIncomes.AddIncome(Income(2400, 300));
    TFixture f(std::move(d));
    f.frame->Sourses()->SelectRow(deleted);
    f.prompter.Answer(TPrompter::TAnswer::Yes);  // "Да" to the removal question
    f.frame->Sourses()->DeleteButton()->Click();
    QCOMPARE(f.frame->Sourses()->SelectedRow(), selected);
    QCOMPARE(f.frame->CurrentSource(), selected);
    QCOMPARE(f.Doc().ThirteenPercentList()->Count(), 2);

    // Incomes of the first source the same way.
    f.frame->Sourses()->SelectRow(0);
    if (deleted == 0) return;  // the first source is gone
    f.frame->Incomes()->SelectRow(deleted);
    f.prompter.Answer(TPrompter::TAnswer::Yes);  // "Да" to the removal question
    f.frame->Incomes()->DeleteButton()->Click();
    QCOMPARE(f.frame->Incomes()->SelectedRow(), selected);
    QCOMPARE(f.frame->CurrentIncome(), selected);
    QCOMPARE(f.Doc().ThirteenPercentList()->Get(0).IncomeCount(), 2);
    // Deleting 200 leaves 100 + 300 = 400; deleting 300 leaves 100 + 200 = 300.
    QCOMPARE(Find<QLineEdit>(f.frame, "pnlItogIncomeSum")->text(),
             deleted == 1 ? u"400,00"_qs : u"300,00"_qs);
  }

  void EditingAnIncomeAndASource() {
    auto d = Russian();
    // A 10 000 fee with deduction 405 of 2 000, which is 20 %.
    AddSource(*d, "Издательство", false).AddIncome(Income(2201, 10000, 405, 2000));
    TFixture f(std::move(d));
    f.frame->SelectFirstSource();
    f.context.ResetChanges();
    // Re-open the fee and raise it: the normative deduction follows.
    f.prompter.Dialog([](QDialog& dialog) {
      auto& income = static_cast<TfmInput13Income&>(dialog);
      Retype(income.IncomeSumField(), u"20000"_qs);
      income.OkButton()->click();
      return income.result();
    });
    // Enter in the income list opens the selected income for editing.
    TypeKeys(f.IncomeList(), u"\r"_qs);  // Enter in the list edits
    const mTSourseIncome& e = f.Doc().ThirteenPercentList()->Get(0).GetIncome(0);
    // The deduction is recomputed at 20 %: 20 000 gives 4 000.
    QCOMPARE(e.SubtractSum, Money::FromRoubles(4000));
    QCOMPARE(e.SubtractPercent, 20u);
    QCOMPARE(Row(f.IncomeList(), 0),
             (QStringList{u"2201"_qs, u"20 000,00"_qs, u"405"_qs, u"4 000,00"_qs}));
    QCOMPARE(AtRight(f.IncomeList()->topLevelItem(0)), (QList<bool>{false, true, false, true}));
    QCOMPARE(Find<QLineEdit>(f.frame, "pnlItogIncomeSum")->text(), u"20 000,00"_qs);
    QVERIFY(f.context.Changes() > 0);

    // The source gains standard deductions: its months open.
    f.prompter.Dialog([](QDialog& dialog) {
      auto& source = static_cast<TfmInput13SourseIncome&>(dialog);
      // Guillemets in the name show as typed in the source list.
      source.Fields()->SetSourseName(u"Издательство «Мир»"_qs);
      source.SetPrimaryWorkplace(true);
      source.OkButton()->click();
      return source.result();
    });
    f.frame->Sourses()->EditButton()->Click();
    QCOMPARE(f.Sources()->topLevelItem(0)->text(0), u"Издательство «Мир»"_qs);
    // Setting the primary workplace opens the months of that source.
    QVERIFY(f.Doc().ThirteenPercentList()->Get(0).PrimaryWorkplace);
    QVERIFY(f.Months()->Box(0)->isEnabled());
    // A cancelled dialog changes nothing.
    f.prompter.Dialog([](QDialog&) { return int(QDialog::Rejected); });
    f.frame->Sourses()->EditButton()->Click();
    QCOMPARE(f.Sources()->topLevelItem(0)->text(0), u"Издательство «Мир»"_qs);
  }

  // Incomes without a code are never added (all faults skipped), and no
  // income goes anywhere while no source is selected.
  void IncomesThatAreNotAdded() {
    auto d = Russian();
    AddSource(*d, "Завод", false);
    TFixture f(std::move(d));
    f.frame->SelectFirstSource();
    f.prompter.Dialog([](QDialog& dialog) {
      // OK without picking an income.
      static_cast<TfmInput13Income&>(dialog).OkButton()->click();
      return dialog.result();
    });
    // Skipping every fault still adds nothing, because the income has no code.
    f.prompter.Check(check_answer::kSkipAll);
    f.frame->Incomes()->AddButton()->Click();
    QCOMPARE(f.prompter.Texts(TScriptedPrompter::TKind::CheckError),
             QStringList{u"Не выбран доход"_qs});
    QCOMPARE(f.Doc().ThirteenPercentList()->Get(0).IncomeCount(), 0);
    QCOMPARE(f.IncomeList()->topLevelItemCount(), 0);

    // Clearing the selection leaves no current source.
    f.frame->Sourses()->SelectRow(-1);
    QCOMPARE(f.frame->CurrentSource(), -1);
    f.prompter.Clear();
    f.frame->Incomes()->AddButton()->Click();
    // With no source selected, add opens no dialog and records nothing.
    QVERIFY(f.prompter.Events().empty());  // no dialog at all
  }
};

// Builds the application object and runs every private slot as a test.
QTEST_MAIN(FrameThirteenPercentTest)
#include "frame_thirteen_percent_test.moc"
