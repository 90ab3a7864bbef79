// The 13 % income dialog: the dictionary's rules while the user types and
// picks, filling from a stored income, the check and its results. Pickers
// are answered through the dialog seam.

#include "entry/input_13_income.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "base/cp1251.h"
#include "entry/input_deduct_code.h"
#include "entry/input_income_code.h"
#include "entry/masked_edit.h"
#include "scripted_prompter.h"
#include "type_keys.h"

namespace {

// A picker step that chooses the row with code and closes with OK.
std::function<int(QDialog&)> Pick(const QString& code) {
  // The code is captured by value because the step runs later, when a button opens its picker
  // through the prompter.
  return [code](QDialog& dialog) {
    // The cast takes for granted that every picker answered by this step is a TDictionaryPicker.
    auto& picker = static_cast<TDictionaryPicker&>(dialog);
    // QTreeWidget::findItems matches against column 0 by default, so the code must equal that
    // column's text exactly.
    const auto rows = picker.List()->findItems(code, Qt::MatchExactly);
    // When the code is absent the picker is rejected. PickersAreOpenedWithTheCurrentCode shows a
    // rejected picker changes nothing.
    if (rows.isEmpty()) return int(QDialog::Rejected);
    // Making the row current is how this step marks the choice before accepting.
    picker.List()->setCurrentItem(rows.first());
    return int(QDialog::Accepted);
  };
}

// Focus is set first so the keys land in this field. An empty text is sent as a single backspace,
// since an empty string would send no key at all.
void Type(TMaskedEdit* field, const QString& text) {
  field->setFocus();
  TypeKeys(field, u"Ⓐ"_qs + (text.isEmpty() ? u"\b"_qs : text));
}

// Read-only fields are expected to be painted with a non-white Base colour. PickAndType checks
// that this matches the field's enabled state.
bool Grey(QWidget* w) {
  return w->palette().color(QPalette::Base) != QColor(Qt::white);
}

// The name "stored name" lets FilledFromStoredEntry see whether the stored name survives a code
// the dictionary does not know. Sums are given in whole roubles, and the percent defaults to 0.
mTSourseIncome Entry(uint32_t code, int64_t income, uint32_t deduct, int64_t deductSum,
                     uint32_t percent = 0) {
  mTSourseIncome e;
  e.IncomeCode = code;
  e.IncomeName = "stored name";
  e.IncomeSum = Money::FromRoubles(income);
  e.SubtractCode = deduct;
  e.SubtractSum = Money::FromRoubles(deductSum);
  e.SubtractPercent = percent;
  return e;
}

}  // namespace

class Input13IncomeTest : public QObject {
  Q_OBJECT
 private slots:
  // With no income code yet, the income sum is off and grey, every deduction control is off and
  // the month of sale is hidden.
  void NewDialogLooksEmpty() {
    TScriptedPrompter prompter;
    TfmInput13Income dialog(nullptr, prompter);
    QCOMPARE(dialog.windowTitle(), u"Сведения о доходе"_qs);
    QVERIFY(!dialog.IncomeSumField()->isEnabled());
    QVERIFY(Grey(dialog.IncomeSumField()));
    QVERIFY(!dialog.DeductionCodeLabel()->isEnabled());
    QVERIFY(!dialog.DeductionCodeButton()->isEnabled());
    QVERIFY(!dialog.DeductionSumLabel()->isEnabled());
    QVERIFY(!dialog.DeductionSumField()->isEnabled());
    QVERIFY(dialog.SaleMonthField()->isHidden());
    QCOMPARE(dialog.IncomeSumField()->accessibleName(), u"Сумма дохода"_qs);
  }

  // Picking codes and typing sums: what the deduction becomes and how the
  // fields look afterwards.
  void PickAndType_data() {
    // The rows follow the rules table. For 10 000,55 under 2201/405 the shown deduction is
    // 2000,11. "editable" and "visible" describe the deduction sum field: 1510/0 hides it although
    // it stays enabled.
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("deduct");
    QTest::addColumn<QStringList>("incomeSums");  // typed in turn
    QTest::addColumn<QString>("typedDeduct");
    QTest::addColumn<QString>("deduction");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("visible");
    QTest::newRow("2000 has no deduction") << u"2000"_qs << QString() << QStringList{u"15000"_qs}
                                           << QString() << QString() << false << true;
    QTest::newRow("2720/501 cap 2 000") << u"2720"_qs << u"501"_qs << QStringList{u"5000"_qs}
                                        << QString() << u"2000"_qs << true << true;
    QTest::newRow("2720/501 lower income")
        << u"2720"_qs << u"501"_qs << QStringList{u"5000"_qs, u"1500"_qs} << QString() << u"1500"_qs
        << true << true;
    QTest::newRow("2720/501 typed 2 500") << u"2720"_qs << u"501"_qs << QStringList{u"5000"_qs}
                                          << u"2500"_qs << u"2000"_qs << true << true;
    QTest::newRow("2201/405 normative 20 %")
        << u"2201"_qs << u"405"_qs << QStringList{u"10000,55"_qs} << QString() << u"2000,11"_qs
        << false << true;
    QTest::newRow("2201/405 10 000 to 20 000")
        << u"2201"_qs << u"405"_qs << QStringList{u"10000"_qs, u"20000"_qs} << QString()
        << u"4000"_qs << false << true;
    QTest::newRow("2299/405 empty, read-only")
        << u"2299"_qs << u"405"_qs << QStringList{u"10000"_qs} << QString() << QString() << false
        << true;
    QTest::newRow("1510/301 ceiling") << u"1510"_qs << u"301"_qs << QStringList{u"1200000"_qs}
                                      << QString() << u"1000000"_qs << false << true;
    QTest::newRow("1510/302 equivalent") << u"1510"_qs << u"302"_qs << QStringList{u"1200000"_qs}
                                         << QString() << u"1200000"_qs << false << true;
    QTest::newRow("1510/0 no deduction") << u"1510"_qs << u"0"_qs << QStringList{u"1200000"_qs}
                                         << QString() << QString() << true << false;
  }
  // The income code is picked, its first sum typed, then the deduction picked, then any later sums
  // and a typed deduction. Typing the income before picking the deduction lets a computed
  // deduction start from a real income.
  void PickAndType() {
    QFETCH(QString, income);
    QFETCH(QString, deduct);
    QFETCH(QStringList, incomeSums);
    QFETCH(QString, typedDeduct);
    QFETCH(QString, deduction);
    QFETCH(bool, editable);
    QFETCH(bool, visible);
    TScriptedPrompter prompter;
    TfmInput13Income dialog(nullptr, prompter);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The step is queued before the click, because the click opens the picker modally through the
    // prompter, which answers with the next queued step.
    prompter.Dialog(Pick(income));
    dialog.IncomeCodeButton()->click();
    QCOMPARE(dialog.IncomeCodePanel()->text(), income);
    QVERIFY(dialog.IncomeSumField()->isEnabled());
    Type(dialog.IncomeSumField(), incomeSums.first());
    if (!deduct.isEmpty()) {
      QVERIFY(dialog.DeductionCodeButton()->isEnabled());
      prompter.Dialog(Pick(deduct));
      dialog.DeductionCodeButton()->click();
      QCOMPARE(dialog.DeductionCodePanel()->text(), deduct);
    } else {
      QVERIFY(!dialog.DeductionCodeButton()->isEnabled());
      QVERIFY(!dialog.DeductionCodeLabel()->isEnabled());
    }
    // Later sums come after the deduction, to show the deduction following the income, for example
    // 10 000 to 20 000 giving 4000.
    for (const QString& sum : incomeSums.mid(1)) Type(dialog.IncomeSumField(), sum);
    if (!typedDeduct.isEmpty()) Type(dialog.DeductionSumField(), typedDeduct);
    QCOMPARE(dialog.DeductionSumField()->text(), deduction);
    QCOMPARE(dialog.DeductionSumField()->isEnabled(), editable);
    QCOMPARE(Grey(dialog.DeductionSumField()), !editable);
    QCOMPARE(dialog.DeductionSumField()->isVisible(), visible);
    // The label is enabled only when the sum field is visible and a deduction code was picked.
    QCOMPARE(dialog.DeductionSumLabel()->isEnabled(), visible && !deduct.isEmpty());
    // The prompter records one event per picker opened: only the income picker, or the income and
    // deduction pickers.
    QCOMPARE(prompter.Events().size(), size_t(deduct.isEmpty() ? 1 : 2));
    QCOMPARE(prompter.Events().front().Text, u"fmInputIncomeCode"_qs);

    // Every row that needs nothing more closes with OK.
    dialog.OkButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const mTSourseIncome r = dialog.Result();
    QCOMPARE(r.IncomeCode, income.toUInt());
    QCOMPARE(r.SubtractCode, deduct.toUInt());
    // The stored name is in cp1251, so it is converted to UTF-8 before it is compared with the
    // dictionary's name.
    QCOMPARE(QString::fromStdString(cp1251::ToUtf8(r.IncomeName)),
             IncomeDictionary().FindIncome(income)->Name);
    // An empty deduction text parses to no value and is then expected as a zero Money.
    QCOMPARE(r.SubtractSum, TIncomeEntryRules::ParseSum(deduction.toStdString()).value_or(Money()));
  }

  // The picker is opened with the rate filter and the current code; a
  // cancelled picker changes nothing.
  void PickersAreOpenedWithTheCurrentCode() {
    TScriptedPrompter prompter;
    // The stored entry is 2201 with 1 000 and 405 with 200 at 20 %. Twenty percent of 1 000 is
    // 200, so the computed and stored deductions agree.
    TfmInput13Income dialog(nullptr, prompter, Entry(2201, 1000, 405, 200, 20));
    QString preselected;
    int rows = 0;
    // This step records what the picker was opened with and then cancels it, so the fields below
    // must show the stored sums unchanged.
    prompter.Dialog([&](QDialog& d) {
      auto& picker = static_cast<TfmInputIncomeCode&>(d);
      preselected = picker.Code();
      rows = picker.List()->topLevelItemCount();
      return int(QDialog::Rejected);
    });
    dialog.IncomeCodeButton()->click();
    QCOMPARE(preselected, u"2201"_qs);
    QCOMPARE(rows, 46);  // the 13 % incomes only
    QCOMPARE(dialog.IncomeSumField()->text(), u"1000"_qs);
    QCOMPARE(dialog.DeductionSumField()->text(), u"200"_qs);
    prompter.Dialog([&](QDialog& d) {
      preselected = static_cast<TfmInputDeductCode&>(d).Code();
      return int(QDialog::Rejected);
    });
    dialog.DeductionCodeButton()->click();
    QCOMPARE(preselected, u"405"_qs);
    // Choosing another income starts afresh.
    prompter.Dialog(Pick(u"2720"_qs));
    dialog.IncomeCodeButton()->click();
    QCOMPARE(dialog.IncomeSumField()->text(), QString());
    QCOMPARE(dialog.DeductionCodePanel()->text(), QString());
    // Choosing the gift income also resets the normative percent the fee had, which is checked
    // through the result record.
    QCOMPARE(dialog.Result().SubtractPercent, 0u);
  }

  void FilledFromStoredEntry_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("income");
    QTest::addColumn<int>("deduct");
    QTest::addColumn<int>("deductSum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownDeduct");
    QTest::addColumn<bool>("deductEnabled");
    QTest::addColumn<bool>("sumEditable");
    QTest::newRow("2720/501 1 500, typed 3 000")
        << 2720 << 1500 << 501 << 1500 << u"3000"_qs << u"2000"_qs << true << true;
    QTest::newRow("2720/501 1 500 as stored")
        << 2720 << 1500 << 501 << 1500 << QString() << u"1500"_qs << true << true;
    // The income code 9999 is missing from the dictionary. The deduction controls are off, and the
    // deduction is shown empty although 405 and 140 were stored.
    QTest::newRow("code no longer in the dictionary")
        << 9999 << 700 << 405 << 140 << QString() << QString() << false << false;
    QTest::newRow("2000 wages") << 2000 << 15000 << 0 << 0 << QString() << QString() << false
                                << false;
  }
  // Opening from a stored entry shows its code and sums without any picker. The deduction sum's
  // state follows the stored deduction's rule, and a typed sum is capped just as in a new entry.
  void FilledFromStoredEntry() {
    QFETCH(int, code);
    QFETCH(int, income);
    QFETCH(int, deduct);
    QFETCH(int, deductSum);
    QFETCH(QString, typed);
    QFETCH(QString, shownDeduct);
    QFETCH(bool, deductEnabled);
    QFETCH(bool, sumEditable);
    TScriptedPrompter prompter;
    TfmInput13Income dialog(nullptr, prompter,
                            Entry(uint32_t(code), income, uint32_t(deduct), deductSum));
    dialog.show();
    QCOMPARE(dialog.IncomeCodePanel()->text(), QString::number(code));
    // The stored sums are whole roubles, so the field is expected to show them without kopecks.
    QCOMPARE(dialog.IncomeSumField()->text(), QString::number(income));
    QVERIFY(dialog.IncomeSumField()->isEnabled());
    QCOMPARE(dialog.DeductionCodeButton()->isEnabled(), deductEnabled);
    QCOMPARE(dialog.DeductionCodeLabel()->isEnabled(), deductEnabled);
    QCOMPARE(dialog.DeductionSumField()->isEnabled(), sumEditable);
    if (!typed.isEmpty()) Type(dialog.DeductionSumField(), typed);
    // With 501, a typed 3000 is shown as the 2000 ceiling, while an untouched stored 1500 is shown
    // as it was.
    QCOMPARE(dialog.DeductionSumField()->text(), shownDeduct);
    dialog.OkButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const mTSourseIncome r = dialog.Result();
    QCOMPARE(r.IncomeCode, uint32_t(code));
    QCOMPARE(r.IncomeSum, Money::FromRoubles(income));
    if (code == 9999) QCOMPARE(r.IncomeName, std::string("stored name"));  // kept, as the code
  }

  // The check, in order; "Исправить" leads to the control of the fault.
  void Check_data() {
    // The rows follow the order of the check: income code, income sum, deduction code, then a
    // deduction above the income. "focused" is the object name the Fix answer should focus.
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("deduct");
    QTest::addColumn<QString>("deductSum");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    const QString exceeds = u"Сумма вычета превышает сумму дохода"_qs;
    QTest::newRow("no income") << QString() << QString() << QString() << QString()
                               << u"Не выбран доход"_qs << u"pnlIncomeCod"_qs;
    QTest::newRow("no sum") << u"2000"_qs << QString() << QString() << QString()
                            << u"Не указана сумма дохода"_qs << u"meIncomeSum"_qs;
    QTest::newRow("no deduction") << u"2720"_qs << u"100"_qs << QString() << QString()
                                  << u"Не выбран вычет"_qs << u"pnlSubtractCod"_qs;
    QTest::newRow("1520/306 expenses above income")
        << u"1520"_qs << u"1000"_qs << u"306"_qs << u"1500"_qs << exceeds << u"meSubtractSum"_qs;
    // The excess check applies to 1520/306 but not to 1530/307, so the same 1 500 against 1 000
    // passes here.
    QTest::newRow("1530/307 expenses above income pass")
        << u"1530"_qs << u"1000"_qs << u"307"_qs << u"1500"_qs << QString() << QString();
    // With the income emptied, the missing sum is reported first, before any comparison of
    // deduction with income.
    QTest::newRow("1520/306 expenses, income emptied")
        << u"1520"_qs << QString() << u"306"_qs << u"1500"_qs << u"Не указана сумма дохода"_qs
        << u"meIncomeSum"_qs;
  }
  // After setup, Enter in the income sum runs the check with one queued answer. The test then
  // reads which message was shown, where the focus went and whether a picker was reopened.
  void Check() {
    QFETCH(QString, income);
    QFETCH(QString, sum);
    QFETCH(QString, deduct);
    QFETCH(QString, deductSum);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    TScriptedPrompter prompter;
    TfmInput13Income dialog(nullptr, prompter);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (!income.isEmpty()) {
      prompter.Dialog(Pick(income));
      dialog.IncomeCodeButton()->click();
      // An income of 1 is typed so the entry has a sum while the deduction is set. The row's own
      // sum, possibly empty, is typed after the deduction so an emptied income can be checked.
      Type(dialog.IncomeSumField(), u"1"_qs);
    }
    if (!deduct.isEmpty()) {
      prompter.Dialog(Pick(deduct));
      dialog.DeductionCodeButton()->click();
      Type(dialog.DeductionSumField(), deductSum);
    }
    if (!income.isEmpty()) Type(dialog.IncomeSumField(), sum);
    // Clearing drops the setup pickers' events. Events().front() and the dialog count below then
    // see only what the check itself did.
    prompter.Clear();
    // A Fix answer is queued only for a row that expects a fault. A row that expects none gets no
    // answer.
    if (!message.isEmpty()) prompter.Check(check_answer::kFix);
    // A fix of a missing code opens its picker again: cancel it.
    prompter.Dialog([](QDialog&) { return int(QDialog::Rejected); });
    dialog.IncomeSumField()->setFocus();
    TypeKeys(dialog.IncomeSumField(), u"\r"_qs);  // Enter is "Да"
    const QStringList shown = prompter.Texts(TScriptedPrompter::TKind::CheckError);
    if (message.isEmpty()) {
      QVERIFY(shown.isEmpty());
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      return;
    }
    // Only the first message is compared, since Fix stops the check at the first fault.
    QCOMPARE(shown.value(0), message);
    QCOMPARE(prompter.Events().front().Section, u"Доходы, облагаемые по ставке 13%"_qs);
    QVERIFY(dialog.isVisible());
    // The Fix answer moves the focus to the control named in the row.
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    // A missing code is fixed in its field, and its picker opens on it too.
    const bool reopened = focused.startsWith(u"pnl"_qs);
    QCOMPARE(prompter.Texts(TScriptedPrompter::TKind::Dialog).size(), qsizetype(reopened ? 1 : 0));
  }

  // "Пропустить" goes on to the next fault. Skipping faults closes the dialog
  // with OK only when what it holds is still a record: without an income
  // code it stays open at the code, however the faults were answered.
  void SkipAnswers() {
    // Skipping both faults of an empty dialog still leaves it open and Rejected. The focus goes to
    // the income code button, and even SkipAll does not close it.
    TScriptedPrompter prompter;
    TfmInput13Income dialog(nullptr, prompter);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Two skips are queued for the two faults an empty dialog has: no income code and no sum.
    prompter.Check(check_answer::kSkip).Check(check_answer::kSkip);
    dialog.OkButton()->click();
    QCOMPARE(prompter.Texts(TScriptedPrompter::TKind::CheckError),
             (QStringList{u"Не выбран доход"_qs, u"Не указана сумма дохода"_qs}));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(QApplication::focusWidget(), dialog.IncomeCodeButton());
    prompter.Check(check_answer::kSkipAll);
    dialog.OkButton()->click();
    QVERIFY(dialog.isVisible());
    // With a code, a missing sum may be skipped: the income is stored as 0.
    prompter.Clear();
    prompter.Dialog(Pick(u"2000"_qs));
    dialog.IncomeCodeButton()->click();
    // Once a code is chosen, the only fault is the missing sum. Skipping it accepts the dialog.
    prompter.Check(check_answer::kSkip);
    dialog.OkButton()->click();
    QCOMPARE(prompter.Texts(TScriptedPrompter::TKind::CheckError),
             QStringList{u"Не указана сумма дохода"_qs});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Result().IncomeCode, 2000u);
    // A fresh dialog closed with Escape ends Rejected, without a check being answered.
    TfmInput13Income escape(nullptr, prompter);
    escape.show();
    QTest::keyClick(escape.IncomeCodeButton(), Qt::Key_Escape);
    QCOMPARE(escape.result(), int(QDialog::Rejected));
  }
};

// QTEST_MAIN supplies main(), which creates the application object and runs every private slot of
// the test class.
QTEST_MAIN(Input13IncomeTest)
#include "input_13_income_test.moc"
