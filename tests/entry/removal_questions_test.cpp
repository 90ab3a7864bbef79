// Nothing the user entered is removed without a question naming what goes.
// One table over every removal of the entry screens: each list's delete
// button, each income kind of the conditions unticked while it has records,
// and each deduction group unticked while it holds what the user entered. "Нет" must leave the
// document (its saved bytes) and the screen (the list's rows, the box) as they were and count no
// change; "Да" removes.
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "base/cp1251.h"
#include "entry/flash_button.h"
#include "entry/frame_context.h"
#include "entry/list_panel.h"
#include "entry/section_table.h"
#include "entry/thinking_frame.h"
#include "entry/widget_values.h"
#include "model/declaration.h"
#include "scripted_prompter.h"

using TAnswer = TPrompter::TAnswer;

namespace {

// The model's text fields are filled with cp1251 bytes converted from the UTF-8 literals of this
// source.
std::string Win(const char* utf8) {
  return cp1251::FromUtf8(utf8);
}

// One document holding something for every row of the table; its names, codes and sums reappear in
// the expected questions. The 13 %, 30 % and 35 % lists hold four sources between them (two, one
// and one), the number the question for incomes in Russia names.
std::unique_ptr<mTDeclaration> Everything() {
  auto d = std::make_unique<mTDeclaration>();
  d->SetSections(mTDeclaration::kSectionRussian | mTDeclaration::kSectionCurrency |
                 mTDeclaration::kSectionBusiness);
  // Add returns an index and Get a reference to that entry, so the entry is filled in place.
  auto& s13 = d->ThirteenPercentList()->Get(d->ThirteenPercentList()->Add());
  s13.SourseName = Win("Завод");
  // Two incomes of 1000 roubles under codes 2000 and 2010 give the first source its "2 доходах";
  // the second source has none.
  for (int code : {2000, 2010}) {
    mTSourseIncome income;
    income.IncomeCode = static_cast<uint32_t>(code);
    income.IncomeSum = Money::FromRoubles(1000);
    s13.AddIncome(income);
  }
  d->ThirteenPercentList()->Get(d->ThirteenPercentList()->Add()).SourseName = Win("Фабрика");
  auto& s30 = d->ThirtyPercentList()->Get(d->ThirtyPercentList()->Add());
  s30.SourseName = Win("Банк");
  s30.IncomeCode = 1010;
  auto& s35 = d->ThirtyFivePercentList()->Get(d->ThirtyFivePercentList()->Add());
  s35.SourseName = Win("Лотерея");
  s35.IncomeCode = 2740;
  d->CurrencyIncomeList()->Get(d->CurrencyIncomeList()->Add()).SourseName = Win("Acme");
  d->BusinessIncomeList()->Get(d->BusinessIncomeList()->Add()).ActivityType = Win("Торговля");
  // Code 104 and two children feed the standard-deduction question, the medical sum and the one
  // child-education sum of 1500 the social one, and the object name the property one.
  d->StandartDeduct.StanDeductCode = 104;
  d->StandartDeduct.SetChildrens(2);
  d->SocialDeduct.GrantingSocDeduct = true;
  d->SocialDeduct.MedicalSum = Money::FromRoubles(700);
  d->SocialDeduct.AddChildEduSum(Money::FromRoubles(1500));
  d->ConstructionDeduct.GrantingDeduct = true;
  d->ConstructionDeduct.ObjectNaim = Win("Дом");
  d->ConstructionDeduct.ConfirmedChargeSum = Money::FromRoubles(90000);
  return d;
}

// Each call writes the same file and reads it back, so two calls compare two states of the
// document byte for byte; an unreadable file gives an empty array.
QByteArray Saved(const mTDeclaration& document, const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("saved.dcl"));
  document.SaveToFile(QFile::encodeName(path).toStdString());
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shown frame of a section, or of a sub-section of a host.
TThinkingFrame* Shown(TThinkingFrame* frame, int sub) {
  // For a host, the sub-frame numbered sub is shown and the host's active frame returned; any
  // other frame comes back as it is and sub is ignored, which is why the table gives -1 there.
  auto* host = qobject_cast<THostFrame*>(frame);
  if (!host) return frame;
  host->ShowSubFrame(sub, 0);
  return host->ActiveFrame();
}

// What the screen shows of the thing a row removes: the rows of every list
// and the ticks of every box.
QStringList Screen(QWidget* frame) {
  // Taken after selecting and compared after "Нет": the first column of every row of every tree,
  // then each box's object name with on or off.
  QStringList shown;
  for (auto* list : frame->findChildren<QTreeWidget*>())
    for (int i = 0; i < list->topLevelItemCount(); ++i) shown << list->topLevelItem(i)->text(0);
  for (auto* box : frame->findChildren<QCheckBox*>())
    shown << box->objectName() +
                 (box->isChecked() ? QStringLiteral(":on") : QStringLiteral(":off"));
  return shown;
}

// Selects row of the list panel whose delete button is deleteName; with
// click, then clicks that button.
void DeleteRow(QWidget* frame, const QString& deleteName, int row, bool click) {
  auto* button = frame->findChild<TFlashButton*>(deleteName);
  QVERIFY(button);
  // The delete button sits on its list panel, which owns the row selection.
  auto* panel = qobject_cast<TListPanel*>(button->parentWidget());
  QVERIFY(panel);
  // An income is one of the first source's.
  if (deleteName == u"fbRemoveIncome"_qs)
    qobject_cast<TListPanel*>(
        frame->findChild<TFlashButton*>(u"fbDeleteSourseIncome"_qs)->parentWidget())
        ->SelectRow(0);
  // Selection comes before the click, so the button acts on this row; with click false only the
  // selection is made, letting the screen snapshot include it.
  panel->SelectRow(row);
  if (click) button->Click();
}

void Untick(QWidget* frame, const QString& boxName) {
  auto* box = frame->findChild<QCheckBox*>(boxName);
  QVERIFY(box);
  // A real mouse click near the left edge, at mid-height, emits clicked as well as toggled, which
  // setChecked would not.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
}

// What removes: run once to select (false), then to remove (true).
using TAction = std::function<void(QWidget*, bool remove)>;
using TCount = std::function<int(mTDeclaration&)>;

}  // namespace

// QTest::addColumn and QFETCH need these types registered with the meta-type system.
Q_DECLARE_METATYPE(TSection)
Q_DECLARE_METATYPE(TAction)
Q_DECLARE_METATYPE(TCount)

class TRemovalQuestionsTest : public QObject {
  Q_OBJECT
 private slots:
  void noKeepsYesRemoves_data();
  void noKeepsYesRemoves();
  void nothingToRemoveAsksNothing();
};

// Each row names the section and sub-frame, the action that removes, the question expected word
// for word and a count that must drop once "Да" is given.
void TRemovalQuestionsTest::noKeepsYesRemoves_data() {
  QTest::addColumn<TSection>("section");
  QTest::addColumn<int>("sub");
  QTest::addColumn<TAction>("remove");
  QTest::addColumn<QString>("question");
  QTest::addColumn<TCount>("count");  // of what is removed, before: n, after "Да": less

  // row() builds an action that selects on its first call and also clicks delete on its second;
  // untick() does nothing on the first call, as a box needs no selection.
  const auto row = [](const char16_t* button, int r) {
    return TAction([name = QString::fromUtf16(button), r](QWidget* f, bool click) {
      DeleteRow(f, name, r, click);
    });
  };
  const auto untick = [](const char16_t* box) {
    return TAction([name = QString::fromUtf16(box)](QWidget* f, bool click) {
      if (click) Untick(f, name);
    });
  };
  using D = mTDeclaration;
  QTest::newRow("13 % source with its incomes")
      << TSection::RussianIncome << 0 << row(u"fbDeleteSourseIncome", 0)
      << u"Удалить источник выплат «Завод» и сведения о 2 доходах от него?"_qs
      << TCount([](D& d) { return d.ThirteenPercentList()->Count(); });
  QTest::newRow("13 % source without incomes")
      << TSection::RussianIncome << 0 << row(u"fbDeleteSourseIncome", 1)
      << u"Удалить источник выплат «Фабрика»?"_qs
      << TCount([](D& d) { return d.ThirteenPercentList()->Count(); });
  // The expected sum is formatted by ReadingMoneyText, so the expectation follows whatever format
  // that function gives rather than a fixed string.
  QTest::newRow("13 % income") << TSection::RussianIncome << 0 << row(u"fbRemoveIncome", 1)
                               << u"Удалить доход с кодом 2010 на сумму "_qs +
                                      ReadingMoneyText(Money::FromRoubles(1000)) + u"?"_qs
                               << TCount([](D& d) {
                                    return d.ThirteenPercentList()->Get(0).IncomeCount();
                                  });
  QTest::newRow("30 % source") << TSection::RussianIncome << 1 << row(u"fbDeleteSourseIncome", 0)
                               << u"Удалить источник выплат «Банк»?"_qs
                               << TCount([](D& d) { return d.ThirtyPercentList()->Count(); });
  QTest::newRow("35 % source") << TSection::RussianIncome << 2 << row(u"fbDeleteSourseIncome", 0)
                               << u"Удалить источник выплат «Лотерея»?"_qs
                               << TCount([](D& d) { return d.ThirtyFivePercentList()->Count(); });
  QTest::newRow("currency income")
      << TSection::ForeignIncome << -1 << row(u"fbDeleteSourseIncome", 0)
      << u"Удалить сведения о доходе от источника «Acme»?"_qs
      << TCount([](D& d) { return d.CurrencyIncomeList()->Count(); });
  QTest::newRow("business activity")
      << TSection::BusinessIncome << -1 << row(u"fbDeleteSourseIncome", 0)
      << u"Удалить сведения о деятельности «Торговля»?"_qs
      << TCount([](D& d) { return d.BusinessIncomeList()->Count(); });
  QTest::newRow("child education sum")
      << TSection::Deduction << 0 << row(u"fbDeleteSum", 0)
      << u"Удалить сумму расходов на обучение детей 1500?"_qs
      << TCount([](D& d) { return d.SocialDeduct.ChildEduCount(); });
  // The flag as int is 1 or 0, so "less" means the grant was cleared.
  QTest::newRow("standard deductions")
      << TSection::Deduction << 0 << untick(u"chbGrantingStanDeduct")
      << u"Удалить сведения о стандартных вычетах: код 104, вычет на детей?"_qs
      << TCount([](D& d) { return int(d.StandartDeduct.GrantingStanDeduct); });
  // Only the child-education sums are counted here: one before, fewer after.
  QTest::newRow("social deductions")
      << TSection::Deduction << 0 << untick(u"chbGrantingSocDeduct")
      << u"Удалить сведения о социальных вычетах: сумма на лечение, 1 сумма за обучение детей?"_qs
      << TCount([](D& d) { return d.SocialDeduct.ChildEduCount(); });
  QTest::newRow("property deduction")
      << TSection::Deduction << 1 << untick(u"chbGrantingDeduct")
      << u"Удалить сведения об имущественном вычете по объекту «Дом»?"_qs
      << TCount([](D& d) { return int(d.ConstructionDeduct.GrantingDeduct); });
  // The question counts four sources over the three Russian lists, while the count watches only
  // the 13 % list; a missing list counts as zero.
  QTest::newRow("income kind: incomes in Russia")
      << TSection::InitialData << -1 << untick(u"chbIncomeInquiry")
      << u"Удалить сведения о 4 источниках выплат доходов в РФ?"_qs << TCount([](D& d) {
           return d.ThirteenPercentList() ? d.ThirteenPercentList()->Count() : 0;
         });
  QTest::newRow("income kind: currency")
      << TSection::InitialData << -1 << untick(u"chbIncomeCurrency")
      << u"Удалить сведения о 1 доходе в иностранной валюте?"_qs
      << TCount([](D& d) { return d.CurrencyIncomeList() ? d.CurrencyIncomeList()->Count() : 0; });
  QTest::newRow("income kind: business")
      << TSection::InitialData << -1 << untick(u"chbIncomeBusiness")
      << u"Удалить сведения о 1 виде предпринимательской деятельности?"_qs
      << TCount([](D& d) { return d.BusinessIncomeList() ? d.BusinessIncomeList()->Count() : 0; });
}

// Order matters: the frame is built, shown and stored first, so the saved bytes and the count
// describe the document as the frame holds it; the selection comes next and then the screen
// snapshot, so "Нет" is checked against a state with the row already selected.
void TRemovalQuestionsTest::noKeepsYesRemoves() {
  QFETCH(TSection, section);
  QFETCH(int, sub);
  QFETCH(TAction, remove);
  QFETCH(QString, question);
  QFETCH(TCount, count);
  QTemporaryDir dir;
  TScriptedPrompter prompter;
  TLocalFrameContext context(prompter, Everything());
  QWidget owner;
  std::unique_ptr<TThinkingFrame> frame;
  TThinkingFrame* shown = nullptr;
  {
    // Creating the frame and choosing its sub-frame happen while the guard lives; it ends before
    // any click.
    TFrameSwitchingGuard switching(context);
    frame.reset(CreateSectionFrame(section, &owner, context));
    shown = Shown(frame.get(), sub);
  }
  owner.show();
  // StoreData writes the frame's values into the document before saving, and it is called again
  // before each later comparison, so both sides are taken the same way.
  frame->StoreData();
  const QByteArray bytes = Saved(context.Document(), dir);
  const int before = count(context.Document());
  QVERIFY(before > 0);
  remove(shown, false);
  const QStringList screen = Screen(shown);

  prompter.Answer(TAnswer::No);
  remove(shown, true);
  // Exactly one question, word for word, and no other.
  QCOMPARE(prompter.Texts(TScriptedPrompter::TKind::Question), QStringList{question});
  // Answering "Нет" must count no change.
  QCOMPARE(context.Changes(), 0);
  frame->StoreData();
  QCOMPARE(Saved(context.Document(), dir), bytes);
  QCOMPARE(Screen(shown), screen);

  prompter.Answer(TAnswer::Yes);
  remove(shown, true);
  // Done() must hold once both scripted answers have been given.
  QVERIFY(prompter.Done());
  frame->StoreData();
  QVERIFY(count(context.Document()) < before);
  QVERIFY(context.Changes() > 0);
  QVERIFY(prompter.Unexpected().isEmpty());
}

// An income kind without records goes without a word, as does a tick.
void TRemovalQuestionsTest::nothingToRemoveAsksNothing() {
  TScriptedPrompter prompter;
  // Russian and currency incomes are ticked but hold no records; business is left unticked.
  auto d = std::make_unique<mTDeclaration>();
  d->SetSections(mTDeclaration::kSectionRussian | mTDeclaration::kSectionCurrency);
  TLocalFrameContext context(prompter, std::move(d));
  QWidget owner;
  std::unique_ptr<TThinkingFrame> frame;
  {
    TFrameSwitchingGuard switching(context);
    frame.reset(CreateSectionFrame(TSection::InitialData, &owner, context));
  }
  owner.show();
  Untick(frame.get(), u"chbIncomeCurrency"_qs);
  Untick(frame.get(), u"chbIncomeCurrency"_qs);  // ticked again
  Untick(frame.get(), u"chbIncomeBusiness"_qs);  // a tick
  QVERIFY(prompter.Events().empty());
  // Three clicks, no question and three changes: each toggle counts once.
  QCOMPARE(context.Changes(), 3);
}

QTEST_MAIN(TRemovalQuestionsTest)
#include "removal_questions_test.moc"
