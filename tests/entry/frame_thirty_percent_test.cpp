// The 30 % and 35 % sub-frames and their dialogs on a frame context of their
// own: sources added, edited and deleted through the dialogs (answered
// through the dialog seam), the value panels, the calculated tax, and every
// dialog test whose "Исправить" must land on its field.

#include "entry/frame_percent_sources.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "base/cp1251.h"
#include "entry/dictionary_picker.h"
#include "entry/flash_button.h"
#include "entry/frame_context.h"
#include "entry/input_30_sourse_income.h"
#include "entry/input_35_sourse_income.h"
#include "entry/list_panel.h"
#include "entry/masked_edit.h"
#include "entry/source_fields.h"
#include "model/declaration.h"
#include "scripted_prompter.h"
#include "type_keys.h"

namespace {

using TKind = TScriptedPrompter::TKind;

// Focuses the field and sends the prefix and then the text through TypeKeys, so the dialog reacts
// as it would to real keystrokes; an empty text sends only the prefix, which is how rows with an
// empty value leave a field blank.
void Type(QLineEdit* field, const QString& text) {
  field->setFocus();
  TypeKeys(field, u"Ⓐ\b"_qs + text);
}

// A picker step choosing code (rejected when the picker does not list it).
std::function<int(QDialog&)> Pick(const QString& code) {
  // The step returns Rejected without touching the selection when no row matches exactly, so
  // asking for a code the picker does not offer looks like a cancelled picker to the dialog under
  // test.
  return [code](QDialog& d) {
    auto& picker = static_cast<TDictionaryPicker&>(d);
    const auto rows = picker.List()->findItems(code, Qt::MatchExactly);
    if (rows.isEmpty()) return int(QDialog::Rejected);
    picker.List()->setCurrentItem(rows.first());
    return int(QDialog::Accepted);
  };
}

// Gives an empty name when nothing in the dialog has focus, so a comparison with an expected
// object name then fails instead of dereferencing null.
QString FocusedName(QWidget& dialog) {
  return dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
}

// The lists of incomes received in Russia exist once the declaration has them.
std::unique_ptr<mTDeclaration> Russian() {
  auto d = std::make_unique<mTDeclaration>();
  d->SetSections(mTDeclaration::kSectionRussian);
  return d;
}

// Builds one frame type over a fresh Russian-section declaration, shown at a fixed size, with a
// scripted prompter that answers its dialogs and questions.
template <class Frame>
struct TFixture {
  // The constructor's initialiser replaces the `{prompter}` default of `context`; `prompter` is
  // declared before `context`, so it is already built when the context receives it.
  TFixture() : context(prompter, Russian()), frame(new Frame(nullptr, context)) {
    frame->resize(700, 420);
    frame->show();
  }
  // The frame is owned here through a raw pointer and deleted in the body, before the context and
  // prompter it uses are destroyed; a test that swaps the frame must assign the new one to `frame`
  // so this deletes it.
  ~TFixture() { delete frame; }
  mTDeclaration& Doc() { return context.Document(); }
  // Precondition: the frame has a QLineEdit child with exactly this object name, as the result of
  // findChild is used without a check.
  QString Panel(const char* name) {
    return frame->template findChild<QLineEdit*>(QString::fromLatin1(name))->text();
  }
  QTreeWidget* List() { return frame->Sourses()->List(); }

  TScriptedPrompter prompter;
  TLocalFrameContext context{prompter};
  Frame* frame;
};

// Fills the dividend dialog and presses "Да".
std::function<int(QDialog&)> Dividends(const QString& name, const QString& dividends,
                                       const QString& tax) {
  // INN and KPP are always the same valid pair, so only name, sums and tax vary; returning
  // `result()` after the click hands the prompter whatever the dialog's own OK handling decided,
  // Accepted or not.
  return [=](QDialog& d) {
    auto& dialog = static_cast<TfmInput30SourseIncome&>(d);
    dialog.Fields()->SetSourseName(name);
    dialog.Fields()->SetINN(u"7707083893"_qs);
    dialog.Fields()->SetKPP(u"773601001"_qs);
    Type(dialog.IncomeSumField(), dividends);
    Type(dialog.HeldTaxField(), tax);
    dialog.OkButton()->click();
    return dialog.result();
  };
}

// Fills the 35 % dialog (picking the codes) and presses "Да".
void Prize(TScriptedPrompter& p, const QString& name, const QString& code, const QString& sum,
           const QString& deduction = {}, const QString& tax = {}) {
  // `p` is captured by reference because the outer step queues further steps on the same prompter
  // while it runs.
  p.Dialog([=, &p](QDialog& d) {
    auto& dialog = static_cast<TfmInput35SourseIncome&>(d);
    dialog.Fields()->SetSourseName(name);
    dialog.Fields()->SetINN(u"500100732259"_qs);
    dialog.Fields()->SetKPP(u"773601001"_qs);
    // The picker step is queued before the button click because the click opens the picker at once
    // and takes the next scripted step; choosing the income code also enables the sum field and
    // deduction button, so it must come before typing the sum.
    p.Dialog(Pick(code));
    dialog.IncomeCodeButton()->click();
    Type(dialog.IncomeSumField(), sum);
    if (!deduction.isEmpty()) {
      p.Dialog(Pick(deduction));
      dialog.DeductionCodeButton()->click();
    }
    if (!tax.isEmpty()) Type(dialog.HeldTaxField(), tax);
    dialog.OkButton()->click();
    return dialog.result();
  });
}

}  // namespace

// Each slot builds its own prompter and dialog or fixture, so no test depends on another's state.
class FrameThirtyPercentTest : public QObject {
  Q_OBJECT
 private slots:
  // Worked rows: 1000,50 × 30 % = 300,15, shown as 300; 1001,70 gives 300,51, shown as 301; 1,50
  // gives 0,45, shown as 0; 5 gives 1,50, shown as 2.
  void CalculatedTax_data() {
    QTest::addColumn<QString>("dividends");
    QTest::addColumn<QString>("tax");
    QTest::newRow("1 000,50 → 300,15") << u"1000,50"_qs << u"300"_qs;
    QTest::newRow("1 001,70 → 300,51") << u"1001,70"_qs << u"301"_qs;
    QTest::newRow("0,45 drops") << u"1,50"_qs << u"0"_qs;
    QTest::newRow("1,50 rounds up") << u"5"_qs << u"2"_qs;
    QTest::newRow("emptied") << QString() << QString();
  }
  void CalculatedTax() {
    QFETCH(QString, dividends);
    QFETCH(QString, tax);
    TScriptedPrompter prompter;
    TfmInput30SourseIncome dialog(nullptr, prompter);
    // Typing 99 first gives the calculated field a value, so the "emptied" row proves that
    // clearing the sum clears the tax instead of only leaving a field that was never filled.
    Type(dialog.IncomeSumField(), u"99"_qs);
    Type(dialog.IncomeSumField(), dividends);
    QCOMPARE(dialog.CalculatedTaxField()->text(), tax);
    // The calculated and credited tax fields are filled but kept hidden in this dialog.
    QVERIFY(!dialog.CalculatedTaxField()->isVisibleTo(&dialog));
    QVERIFY(!dialog.CreditedTaxField()->isVisibleTo(&dialog));
  }

  // A stored calculated tax survives opening the dialog for editing.
  void StoredCalculatedTaxKept() {
    TScriptedPrompter prompter;
    TfmInput30SourseIncome dialog(nullptr, prompter);
    // The sixth value is the stored tax discount (250 roubles), which the dialog must show and
    // return unchanged instead of recalculating 30 % of 1000.
    dialog.Fill(
        {u"АО"_qs, {}, {}, Money::FromRoubles(1000), Money(), Money::FromRoubles(250), Money()});
    QCOMPARE(dialog.CalculatedTaxField()->text(), u"250"_qs);
    QCOMPARE(dialog.Result().TaxDiscount, Money::FromRoubles(250));
  }

  // The tax fields show whole roubles; a stored tax with kopecks that the
  // user leaves as shown comes back whole, one retyped takes the new sum.
  void StoredKopecksKept() {
    TScriptedPrompter prompter;
    TfmInput30SourseIncome dividends(nullptr, prompter);
    const TDividendSource stored{u"АО"_qs,
                                 u"7707083893"_qs,
                                 u"773601001"_qs,
                                 Money::FromRoubles(1000),
                                 Money::FromKopecks(10040),
                                 Money::FromRoubles(300),
                                 Money::FromKopecks(5060)};
    // The fifth value, 100,40 roubles, is shown as 100; because the user leaves that field alone,
    // Result still equals the stored record to the kopeck.
    dividends.Fill(stored);
    QCOMPARE(dividends.HeldTaxField()->text(), u"100"_qs);
    QCOMPARE(dividends.Result(), stored);
    // Retyping the field replaces the held tax with exactly 120 roubles, while the untouched last
    // value (50,60) keeps its kopecks.
    Type(dividends.HeldTaxField(), u"120"_qs);
    QCOMPARE(dividends.Result().HoldSum, Money::FromRoubles(120));
    QCOMPARE(dividends.Result().EnrollTax, Money::FromKopecks(5060));

    TfmInput35SourseIncome prizes(nullptr, prompter);
    // 700,50 roubles is shown as 701, yet Result keeps 700,50 until the field is retyped.
    prizes.Fill({u"АО"_qs, {}, {}, 0, Money(), 0, Money(), Money::FromKopecks(70050)});
    QCOMPARE(prizes.HeldTaxField()->text(), u"701"_qs);
    QCOMPARE(prizes.Result().HoldSum, Money::FromKopecks(70050));
    Type(prizes.HeldTaxField(), u"700"_qs);
    QCOMPARE(prizes.Result().HoldSum, Money::FromRoubles(700));
  }

  // A dividend payer is an organisation: nine digits of ИНН are refused,
  // by "Да" and by Enter alike.
  void NineDigitINN_data() {
    QTest::addColumn<bool>("enter");
    QTest::newRow("Да") << false;
    QTest::newRow("Enter") << true;
  }
  // `meINN` is the object name the "Исправить" answer must move focus to; the same check runs when
  // the dialog is closed by OK or by Return in a sum field.
  void NineDigitINN() {
    QFETCH(bool, enter);
    TScriptedPrompter prompter;
    TfmInput30SourseIncome dialog(nullptr, prompter);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.Fields()->SetSourseName(u"ОАО Дивиденд"_qs);
    dialog.Fields()->SetINN(u"770708389"_qs);
    dialog.Fields()->SetKPP(u"773601001"_qs);
    // The kFix answer is queued before the action, since the check asks its question while the
    // click or key is being handled.
    prompter.Check(check_answer::kFix);
    if (enter) {
      dialog.IncomeSumField()->setFocus();
      QTest::keyClick(dialog.IncomeSumField(), Qt::Key_Return);
    } else {
      dialog.OkButton()->click();
    }
    QCOMPARE(prompter.Texts(TKind::CheckError),
             QStringList{u"Длина ИНН должна быть равна 10 цифрам"_qs});
    // Answering kFix keeps the dialog open, so the user is back at the field instead of losing the
    // entry.
    QVERIFY(dialog.isVisible());
    QCOMPARE(FocusedName(dialog), u"meINN"_qs);
  }

  // The tax must be covered by the dividends; with no dividends at all the
  // dividends are what "Исправить" leads to.
  void DividendTest_data() {
    QTest::addColumn<QString>("dividends");
    QTest::addColumn<QString>("tax");
    // An empty `focused` marks the rows that pass: CheckData returns 0 and no error is raised.
    QTest::addColumn<QString>("focused");  // empty: the dialog closes
    QTest::newRow("400 withheld on 300") << u"300"_qs << u"400"_qs << u"meHoldSum"_qs;
    QTest::newRow("tax without dividends") << QString() << u"10"_qs << u"meItogIncomeSum"_qs;
    QTest::newRow("90 on 300") << u"300"_qs << u"90"_qs << QString();
    QTest::newRow("neither") << QString() << QString() << QString();
  }
  void DividendTest() {
    QFETCH(QString, dividends);
    QFETCH(QString, tax);
    QFETCH(QString, focused);
    TScriptedPrompter prompter;
    TfmInput30SourseIncome dialog(nullptr, prompter);
    dialog.Fields()->SetSourseName(u"ОАО Дивиденд"_qs);
    dialog.Fields()->SetINN(u"7707083893"_qs);
    dialog.Fields()->SetKPP(u"773601001"_qs);
    Type(dialog.IncomeSumField(), dividends);
    Type(dialog.HeldTaxField(), tax);
    prompter.Check(check_answer::kFix);
    // CheckData runs the checks without showing the dialog; a non-zero code signals a failed
    // check.
    const uint16_t code = dialog.CheckData();
    if (focused.isEmpty()) {
      QCOMPARE(code, uint16_t{0});
      QVERIFY(prompter.Texts(TKind::CheckError).isEmpty());
      return;
    }
    QCOMPARE(prompter.Texts(TKind::CheckError),
             QStringList{u"Сумма дивидендов меньше суммы удержанного налога"_qs});
    // The error is filed under the 30 % section name, which the prompter records with each event.
    QCOMPARE(prompter.Events().back().Section, u"Доходы, облагаемые по ставке 30%"_qs);
    // Focus is compared only on a shown, exposed dialog, so the check is run again through OK with
    // a second kFix queued.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    prompter.Check(check_answer::kFix);
    dialog.OkButton()->click();
    QCOMPARE(FocusedName(dialog), focused);
  }

  // "Пропустить все" in the source check skips the dividend test as well.
  void SkipAllSkipsTheDividendTest() {
    TScriptedPrompter prompter;
    TfmInput30SourseIncome dialog(nullptr, prompter);
    dialog.Fields()->SetSourseName(u"ОАО Дивиденд"_qs);
    Type(dialog.IncomeSumField(), u"300"_qs);
    Type(dialog.HeldTaxField(), u"400"_qs);
    // The one source error (missing INN) is answered with kSkipAll, after which the dividend
    // check, which would fail on 400 withheld from 300, is not asked and CheckData returns 0.
    prompter.Check(check_answer::kSkipAll);
    QCOMPARE(dialog.CheckData(), uint16_t{0});
    QCOMPARE(prompter.Texts(TKind::CheckError).size(), 1);  // the missing ИНН only
  }

  // Adds two dividend payers through the frame's add button, then edits one and checks the list,
  // the value panels and the stored records.
  void DividendPayers() {
    TFixture<TfrThirtyPercent> f;
    QCOMPARE(f.Panel("pnlItogIncomeSum"), QString());
    f.prompter.Dialog(Dividends(u"ОАО Первое"_qs, u"1000,50"_qs, u"300"_qs));
    f.frame->Sourses()->AddButton()->Click();
    f.prompter.Dialog(Dividends(u"ОАО Второе"_qs, u"2000"_qs, u"600"_qs));
    f.frame->Sourses()->AddButton()->Click();
    // Done reports that every queued step was used; the message lists any prompts nobody scripted.
    QVERIFY2(f.prompter.Done(), qPrintable(f.prompter.Unexpected().join(u',')));
    QCOMPARE(f.List()->topLevelItemCount(), 2);
    // The newly added row becomes selected, so the panels show the second payer's 2000 and 600.
    QCOMPARE(f.frame->Sourses()->SelectedRow(), 1);
    QCOMPARE(f.Panel("pnlItogIncomeSum"), u"2 000,00"_qs);
    QCOMPARE(f.Panel("pnlHoldSum"), u"600,00"_qs);
    const mTThirtyPercent& first = f.Doc().ThirtyPercentList()->Get(0);
    QCOMPARE(first.SourseName, cp1251::FromUtf8("ОАО Первое"));
    // The dividend dialog picks no code, yet the stored record carries 1010, set without user
    // input.
    QCOMPARE(first.IncomeCode, 1010u);
    QCOMPARE(first.IncomeSum, Money::FromKopecks(100050));
    // The tax discount is the calculated tax: 1000,50 × 30 % = 300,15, stored as 300 whole
    // roubles.
    QCOMPARE(first.TaxDiscount, Money::FromRoubles(300));
    QCOMPARE(first.HoldSum, Money::FromRoubles(300));
    QVERIFY(f.context.Changes() > 0);

    // Editing rewrites the row and the panels.
    f.frame->Sourses()->SelectRow(0);
    QCOMPARE(f.Panel("pnlItogIncomeSum"), u"1 000,50"_qs);
    f.prompter.Dialog([](QDialog& d) {
      auto& dialog = static_cast<TfmInput30SourseIncome&>(d);
      dialog.Fields()->SetSourseName(u"ОАО Первое и Ко"_qs);
      Type(dialog.IncomeSumField(), u"1500"_qs);
      dialog.OkButton()->click();
      return dialog.result();
    });
    f.frame->Sourses()->EditButton()->Click();
    QCOMPARE(f.List()->topLevelItem(0)->text(0), u"ОАО Первое и Ко"_qs);
    QCOMPARE(f.Panel("pnlItogIncomeSum"), u"1 500,00"_qs);
    // Retyping the sum to 1500 recalculates the discount: 1500 × 30 % = 450.
    QCOMPARE(f.Doc().ThirtyPercentList()->Get(0).TaxDiscount, Money::FromRoubles(450));

    // OK without a name, and "Нет", change nothing.
    f.context.ResetChanges();
    // A name of blanks with a sum of 1 goes through OK but no record is added, and the rejected
    // edit after it leaves the document and change count untouched.
    f.prompter.Dialog(Dividends(u"  "_qs, u"1"_qs, QString()));
    f.frame->Sourses()->AddButton()->Click();
    f.prompter.Dialog([](QDialog&) { return int(QDialog::Rejected); });
    f.frame->Sourses()->EditButton()->Click();
    QCOMPARE(f.Doc().ThirtyPercentList()->Count(), 2);
    QCOMPARE(f.context.Changes(), 0);
  }

  // Deduction code 505 limits its sum to 2000: with income 5000 it shows 2000, lowered income 1500
  // brings it to 1500, and an emptied income shows 0.
  void PrizeDeduction_data() {
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("deduction");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("lowered");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("2740/505 capped at 2 000, then the income")
        << u"2740"_qs << u"505"_qs << u"5000"_qs << u"2000"_qs << u"1500"_qs << u"1500"_qs;
    QTest::newRow("2740/505 emptied income shows 0")
        << u"2740"_qs << u"505"_qs << u"1000"_qs << u"1000"_qs << QString() << u"0"_qs;
  }
  void PrizeDeduction() {
    QFETCH(QString, income);
    QFETCH(QString, deduction);
    QFETCH(QString, first);
    QFETCH(QString, shown);
    QFETCH(QString, lowered);
    QFETCH(QString, shownAfter);
    TScriptedPrompter prompter;
    TfmInput35SourseIncome dialog(nullptr, prompter);
    // Until an income code is picked, neither the sum nor the deduction can be entered.
    QVERIFY(!dialog.IncomeSumField()->isEnabled());
    QVERIFY(!dialog.DeductionCodeButton()->isEnabled());
    prompter.Dialog(Pick(income));
    dialog.IncomeCodeButton()->click();
    QVERIFY(dialog.IncomeSumField()->isEnabled());
    QVERIFY(dialog.DeductionCodeButton()->isEnabled());
    Type(dialog.IncomeSumField(), first);
    prompter.Dialog(Pick(deduction));
    dialog.DeductionCodeButton()->click();
    QCOMPARE(dialog.DeductionSumField()->text(), shown);
    Type(dialog.IncomeSumField(), lowered);
    QCOMPARE(dialog.DeductionSumField()->text(), shownAfter);
  }

  // The income picker offers the 35 % codes only.
  void PickerFilteredTo35() {
    TScriptedPrompter prompter;
    TfmInput35SourseIncome dialog(nullptr, prompter);
    QStringList offered;
    // The step only records every code the picker lists and then rejects, so the dialog keeps no
    // code.
    prompter.Dialog([&](QDialog& d) {
      auto& picker = static_cast<TDictionaryPicker&>(d);
      for (int i = 0; i < picker.List()->topLevelItemCount(); ++i)
        offered << picker.List()->topLevelItem(i)->text(0);
      return int(QDialog::Rejected);
    });
    dialog.IncomeCodeButton()->click();
    QVERIFY(offered.contains(u"2740"_qs));
    QVERIFY(offered.contains(u"3010"_qs));
    QVERIFY(!offered.contains(u"2000"_qs));
    QVERIFY(!offered.contains(u"1010"_qs));
  }

  // Each income test, answered "Исправить", lands on its control (and for a
  // missing code opens the picker again).
  void IncomeTests_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("deduction");
    QTest::addColumn<QString>("deductionSum");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("picker");
    // Rows without a code queue a rejecting step for the picker, whose object name appears in the
    // Dialog texts; the other rows expect no dialog to open.
    QTest::newRow("no income code")
        << QString() << QString() << QString() << QString() << QString() << u"Не выбран доход"_qs
        << u"pnlIncomeCod"_qs << u"fmInputIncomeCode"_qs;
    QTest::newRow("no income sum")
        << u"3010"_qs << QString() << QString() << QString() << QString()
        << u"Не указана сумма дохода"_qs << u"meItogIncomeSum"_qs << QString();
    QTest::newRow("no deduction") << u"2740"_qs << u"100"_qs << QString() << QString() << QString()
                                  << u"Не выбран вычет"_qs << u"pnlSubtractCod"_qs
                                  << u"fmInputDeductCode"_qs;
    QTest::newRow("tax above income")
        << u"3010"_qs << u"100"_qs << QString() << QString() << u"101"_qs
        << u"Удержанная сумма превышает сумму дохода"_qs << u"meHoldSum"_qs << QString();
    QTest::newRow("tax above a prize")
        << u"2740"_qs << u"100"_qs << u"505"_qs << QString() << u"101"_qs
        << u"Удержанная сумма превышает сумму дохода"_qs << u"meHoldSum"_qs << QString();
  }
  void IncomeTests() {
    QFETCH(QString, code);
    QFETCH(QString, sum);
    QFETCH(QString, deduction);
    QFETCH(QString, deductionSum);
    QFETCH(QString, tax);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    QFETCH(QString, picker);
    TScriptedPrompter prompter;
    TfmInput35SourseIncome dialog(nullptr, prompter);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.Fields()->SetSourseName(u"Лотерея"_qs);
    dialog.Fields()->SetINN(u"7707083893"_qs);
    dialog.Fields()->SetKPP(u"773601001"_qs);
    if (!code.isEmpty()) {
      prompter.Dialog(Pick(code));
      dialog.IncomeCodeButton()->click();
    }
    Type(dialog.IncomeSumField(), sum);
    if (!deduction.isEmpty()) {
      prompter.Dialog(Pick(deduction));
      dialog.DeductionCodeButton()->click();
    }
    if (!deductionSum.isEmpty()) Type(dialog.DeductionSumField(), deductionSum);
    Type(dialog.HeldTaxField(), tax);
    // Clearing drops the events of the setup picks, so the first recorded event is the check under
    // test.
    prompter.Clear();
    prompter.Check(check_answer::kFix);
    // With a missing code, "Исправить" opens the picker again; the rejected step then leaves focus
    // on the code panel.
    if (!picker.isEmpty()) prompter.Dialog([](QDialog&) { return int(QDialog::Rejected); });
    dialog.OkButton()->click();
    // After a failed check and kFix the dialog stays open.
    QVERIFY(dialog.isVisible());
    QCOMPARE(prompter.Texts(TKind::CheckError), QStringList{message});
    QCOMPARE(prompter.Events().front().Section, u"Доходы, облагаемые по ставке 35%"_qs);
    QCOMPARE(prompter.Texts(TKind::Dialog), picker.isEmpty() ? QStringList() : QStringList{picker});
    QCOMPARE(FocusedName(dialog), focused);
  }

  // Adds a lottery without a deduction and a prize with deduction 505 through the frame, then
  // checks a failing add and deletes both rows.
  void PrizeSources() {
    TFixture<TfrThirtyFivePercent> f;
    Prize(f.prompter, u"Лотерея"_qs, u"3010"_qs, u"10000"_qs, {}, u"3500"_qs);
    f.frame->Sourses()->AddButton()->Click();
    Prize(f.prompter, u"Рекламный конкурс"_qs, u"2740"_qs, u"5000"_qs, u"505"_qs, u"1050"_qs);
    f.frame->Sourses()->AddButton()->Click();
    QVERIFY2(f.prompter.Done(), qPrintable(f.prompter.Unexpected().join(u',')));
    const mTThirtyFivePercent& lottery = f.Doc().ThirtyFivePercentList()->Get(0);
    QCOMPARE(lottery.IncomeCode, 3010u);
    QCOMPARE(lottery.SubtractCode, 0u);
    QCOMPARE(lottery.HoldSum, Money::FromRoubles(3500));
    const mTThirtyFivePercent& prize = f.Doc().ThirtyFivePercentList()->Get(1);
    QCOMPARE(prize.SubtractCode, 505u);
    // The prize's income of 5000 is over the 505 cap, so the stored deduction is 2000, not the
    // income.
    QCOMPARE(prize.SubtractSum, Money::FromRoubles(2000));
    QCOMPARE(
        (QStringList{f.Panel("pnlIncomeCod"), f.Panel("pnlItogIncomeSum"),
                     f.Panel("pnlSubtractCod"), f.Panel("pnlSubtractSum"), f.Panel("pnlHoldSum")}),
        (QStringList{u"2740"_qs, u"5 000,00"_qs, u"505"_qs, u"2 000,00"_qs, u"1 050,00"_qs}));
    f.frame->Sourses()->SelectRow(0);
    // Row 0 has deduction code 0, which the panel shows as "Нет" instead of a number.
    QCOMPARE(f.Panel("pnlSubtractCod"), u"Нет"_qs);

    // OK without an income code adds nothing.
    f.context.ResetChanges();
    // kSkipAll answers the check for the missing income code, if asked, so OK can close the
    // dialog; the source is still not added.
    f.prompter.Check(check_answer::kSkipAll);
    f.prompter.Dialog([](QDialog& d) {
      auto& dialog = static_cast<TfmInput35SourseIncome&>(d);
      dialog.Fields()->SetSourseName(u"Без кода"_qs);
      dialog.OkButton()->click();
      return dialog.result();
    });
    f.frame->Sourses()->AddButton()->Click();
    QCOMPARE(f.Doc().ThirtyFivePercentList()->Count(), 2);
    QCOMPARE(f.context.Changes(), 0);

    // Each deletion asks; the last one gone empties the five panels.
    f.prompter.Clear();                          // the check above may not have been asked
    f.prompter.Answer(TPrompter::TAnswer::Yes);  // "Да" to the removal question
    f.frame->Sourses()->DeleteButton()->Click();
    // Row 0 (the lottery) was selected, so deleting it leaves the prize as current row 0 with its
    // code 2740 in the panel.
    QCOMPARE(f.frame->CurrentSource(), 0);
    QCOMPARE(f.Panel("pnlIncomeCod"), u"2740"_qs);
    f.prompter.Answer(TPrompter::TAnswer::Yes);  // "Да" to the removal question
    f.frame->Sourses()->DeleteButton()->Click();
    QCOMPARE(f.Doc().ThirtyFivePercentList()->Count(), 0);
    QCOMPARE(f.List()->topLevelItemCount(), 0);
    for (const char* panel :
         {"pnlIncomeCod", "pnlItogIncomeSum", "pnlSubtractCod", "pnlSubtractSum", "pnlHoldSum"})
      QCOMPARE(f.Panel(panel), QString());
    // Exactly two questions were asked, one for each deletion.
    QCOMPARE(f.prompter.Texts(TKind::Question).size(), 2);
  }

  // Reopening a stored prize shows what was stored; a sum typed over the
  // deduction's cap is lowered to it.
  void EditingAPrize() {
    TFixture<TfrThirtyFivePercent> f;
    auto* list = f.Doc().ThirtyFivePercentList();
    // Add returns the index of the new record, which is filled in place before any frame reads it.
    mTThirtyFivePercent& s = list->Get(list->Add());
    s.SourseName = "Prize";
    s.IncomeCode = 2740;
    s.IncomeSum = Money::FromRoubles(1500);
    s.SubtractCode = 505;
    s.SubtractSum = Money::FromRoubles(1500);
    // The fixture's frame was built before this record existed, so it is replaced with one built
    // over the filled list.
    delete f.frame;
    f.frame = new TfrThirtyFivePercent(nullptr, f.context);
    f.frame->SelectFirstSource();
    f.prompter.Dialog([](QDialog& d) {
      auto& dialog = static_cast<TfmInput35SourseIncome&>(d);
      // Rejecting when the stored deduction sum or code is not shown makes the later panel checks
      // fail, instead of passing on values typed afresh.
      if (dialog.DeductionSumField()->text() != u"1500"_qs || dialog.IncomeCodePanel()->text() != u"2740"_qs)
        return int(QDialog::Rejected);
      Type(dialog.IncomeSumField(), u"3000"_qs);
      dialog.OkButton()->click();
      return dialog.result();
    });
    f.frame->Sourses()->EditButton()->Click();
    QCOMPARE(f.Panel("pnlItogIncomeSum"), u"3 000,00"_qs);
    // Raising the income to 3000 pushes the deduction sum above the 2000 cap, so the stored 1500
    // becomes 2000.
    QCOMPARE(f.Panel("pnlSubtractSum"), u"2 000,00"_qs);
    QVERIFY(f.context.Changes() > 0);
  }
};

// QTEST_MAIN supplies main, creating the application object that the widgets need and running
// every private slot as a test.
QTEST_MAIN(FrameThirtyPercentTest)
#include "frame_thirty_percent_test.moc"
