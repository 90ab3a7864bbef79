// The business section in the main window: entering it selects the first
// activity, and a business fault of the whole check leads to the faulty
// activity with the focus on its income.

#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/form_main.h"
#include "base/cp1251.h"
#include "base/date_time.h"
#include "entry/flash_button.h"
#include "entry/frame_business_income.h"
#include "entry/list_panel.h"
#include "entry/section_table.h"
#include "declaration_builder.h"
#include "model/declaration.h"
#include "scripted_prompter.h"

namespace {

// A declaration that passes every test but those of its business activities.
void Complete(mTDeclaration& d) {
  d.InspectionNumber = "7701";
  d.SetSections(mTDeclaration::kSectionBusiness);
  test_support::CompleteTaxpayer(d);
}

mTBusinessIncome& Activity(mTDeclaration& d, const char* name, int64_t income, int64_t expenses) {
  auto* list = d.BusinessIncomeList();
  mTBusinessIncome& b = list->Get(list->Add());
  b.ActivityType = cp1251::FromUtf8(name);
  b.IncomeMonths = 0b1;
  b.SetMonthIncome(0, Money::FromRoubles(income));
  b.ExpenseMonths = 0;
  b.ResultExpense = Money::FromRoubles(expenses);
  return b;
}

}  // namespace

class TBusinessCheckTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config_.path());
  }

  void faultLeadsToTheActivity() {
    mTDeclaration d;
    Complete(d);
    Activity(d, "Торговля", 1000, 100);
    Activity(d, "Ремонт", 500, 600);
    const QString path = dir_.filePath(u"business.dcl"_qs);
    d.SaveToFile(path.toStdString());

    TScriptedPrompter prompter;
    TFormMain w({}, nullptr, dir_.path(), &prompter);
    w.show();
    QApplication::setActiveWindow(&w);
    prompter.OpenFile(path);
    w.OpenDocExecute();

    // Entering the section shows the first activity.
    QTest::mouseClick(w.SectionButton(TSection::BusinessIncome), Qt::LeftButton, {}, QPoint(5, 5));
    auto* frame = qobject_cast<TfrBusinessIncome*>(w.ActiveFrame());
    QVERIFY(frame);
    QCOMPARE(frame->CurrentSource(), 0);
    QVERIFY(frame->Sourses()->List()->hasFocus());

    // Back to the conditions (the section's own check stops at the second
    // activity: skipped), then the whole check: "Исправить" comes back here.
    prompter.Check(check_answer::kSkip);
    QTest::mouseClick(w.SectionButton(TSection::InitialData), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(w.ActiveSection(), TSection::InitialData);
    prompter.Clear();
    prompter.CheckAll(check_answer::kFix);
    QCOMPARE(w.RunCheck(), 1);
    QCOMPARE(
        prompter.Texts(TScriptedPrompter::TKind::CheckAllError),
        QStringList{u"По данному источнику выплаты сумма расходов превышает сумму доходов"_qs});
    QCOMPARE(prompter.Events().front().Section, u"Доходы от предпринимательской деятельности"_qs);
    QCOMPARE(w.ActiveSection(), TSection::BusinessIncome);
    QVERIFY(w.SectionButton(TSection::BusinessIncome)->Down());
    frame = qobject_cast<TfrBusinessIncome*>(w.ActiveFrame());
    QVERIFY(frame);
    QCOMPARE(frame->Sourses()->SelectedRow(), 1);
    QCOMPARE(frame->CurrentSource(), 1);
    QVERIFY(frame->focusWidget());
    QCOMPARE(frame->focusWidget()->objectName(), u"meIncomeSum1"_qs);
  }

 private:
  QTemporaryDir dir_;
  QTemporaryDir config_;
};

QTEST_MAIN(TBusinessCheckTest)
#include "business_check_test.moc"
