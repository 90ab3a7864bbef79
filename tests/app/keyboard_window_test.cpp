// The main window from the keyboard alone: every section and sub-section is
// reached by Ctrl+PgDn and left by Ctrl+PgUp, every field that takes input
// by Tab, and no two controls of a kind share a name a screen reader reads.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/form_main.h"
#include "declaration_builder.h"
#include "entry/flash_button.h"
#include "entry/keyboard.h"
#include "entry/section_table.h"
#include "entry/thinking_frame.h"
#include "keyboard_reach.h"
#include "model/declaration.h"
#include "scripted_prompter.h"
#include "type_keys.h"

using namespace Qt::StringLiterals;
using namespace test_support;

namespace {

// A declaration with something in every section, so that every list has a
// row and the fields beside it take input.
QString WholeDocument(const QString& path) {
  mTDeclaration d = test_support::NewDeclaration(mTDeclaration::kSectionRussian |
                                                 mTDeclaration::kSectionCurrency |
                                                 mTDeclaration::kSectionBusiness);
  CompleteTaxpayer(d);
  AddThirteen(d, {{2000, R(10000)}});
  AddThirty(d, R(1000));
  AddThirtyFive(d, R(5000));
  AddCurrency(d, 13, 2000, R(3000));
  AddBusiness(d, R(60000), R(12000));
  d.SaveToFile(path.toStdString());
  return path;
}

// The page shown: the section and, in a host, its sub-section.
QString Page(const TFormMain& w) {
  QString page = w.ActiveFrame()->objectName();
  if (auto* host = qobject_cast<THostFrame*>(w.ActiveFrame()))
    page += u'/' + QString::fromLatin1(host->ActiveFrame()->metaObject()->className());
  return page;
}

// Every page in the order Ctrl+PgDn shows them, with the field the focus
// lands on when the page is shown: its first, in reading order.
const std::pair<const char*, const char*> kPages[] = {
    {"frInitialData", "meInspection"},
    {"frPersonData/TfrPersonNaim", "meSurName"},
    {"frPersonData/TfrPersonAddress", "mePostIndex"},
    {"frRussianIncome/TfrThirteenPercent", "lvSourseIncomeInfo"},
    {"frRussianIncome/TfrThirtyPercent", "lvSourseIncomeInfo"},
    {"frRussianIncome/TfrThirtyFivePercent", "lvSourseIncomeInfo"},
    {"frCurrency", "lvSourseIncomeInfo"},
    {"frBusinessIncome", "lvSourseIncomeInfo"},
    {"frFrameDeductData/TfrFrameStandartDeduct", "chbGrantingStanDeduct"},
    {"frFrameDeductData/TfrConstructionDeduct", "chbGrantingDeduct"},
};

QStringList FirstFields() {
  QStringList fields;
  for (const auto& [page, first] : kPages) fields << QString::fromLatin1(first);
  return fields;
}

}  // namespace

class TKeyboardWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config_.path());
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  }

  // Ctrl+PgDn runs through every page in order, Ctrl+PgUp back; on each page
  // the focus starts exactly on its first field, either way; Tab reaches every control that takes
  // input, and each kind of control carries names of its own, without runs
  // of blanks or blanks at the end.
  void EveryPageFromTheKeyboard() {
    TScriptedPrompter prompter;
    TFormMain w({WholeDocument(dir_.filePath(u"whole.dcl"_s))}, nullptr, dir_.path(), &prompter);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QStringList pages, walked{Page(w)}, back, firsts;
    for (const auto& [page, first] : kPages) pages << QString::fromLatin1(page);
    for (int i = 1; i < pages.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
      walked << Page(w);
      firsts << QApplication::focusWidget()->objectName();
      CheckPage(w);
      if (QTest::currentTestFailed()) return;
    }
    QCOMPARE(walked, pages);
    QCOMPARE(firsts, FirstFields().mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(Page(w), pages.last());  // the last page stays
    firsts.clear();
    for (int i = 1; i < pages.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
      back.prepend(Page(w));
      firsts.prepend(QApplication::focusWidget()->objectName());
    }
    back << pages.last();
    QCOMPARE(back, pages);
    QCOMPARE(firsts, FirstFields().mid(0, pages.size() - 1));
    CheckPage(w);
    QCOMPARE(prompter.Errors(), QStringList());
  }

  // A sub-section chosen by its button from the keyboard (Tab to it, Space)
  // opens with the focus on its first field, as Ctrl+PgDn does.
  void SubSectionButtonFocusesTheFirstField() {
    TScriptedPrompter prompter;
    TFormMain w({WholeDocument(dir_.filePath(u"subs.dcl"_s))}, nullptr, dir_.path(), &prompter);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QStringList pages, firsts, expected;
    for (TSection section : {TSection::PersonData, TSection::RussianIncome, TSection::Deduction}) {
      w.SectionButton(section)->Click();
      auto* host = qobject_cast<THostFrame*>(w.ActiveFrame());
      QVERIFY(host);
      // The last sub-section first, then back to the first one.
      for (int index : {host->SubFrameCount() - 1, 0}) {
        TFlashButton* button = host->Button(index);
        QVERIFY(button->TabStop());
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        pages << Page(w);
        firsts << QApplication::focusWidget()->objectName();
      }
    }
    for (const QString& page : pages)
      for (const auto& [name, first] : kPages)
        if (page == QString::fromLatin1(name)) expected << QString::fromLatin1(first);
    QCOMPARE(firsts, expected);
    QCOMPARE(prompter.Errors(), QStringList());
  }

  // The menus and items carry Alt letters unique among their neighbours,
  // the tool bar names each command's key, and F10 opens the first menu.
  void MenusAndShortcuts() {
    TScriptedPrompter prompter;
    TFormMain w({}, nullptr, dir_.path(), &prompter);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QList<QList<QAction*>> rows{w.menuBar()->actions()};
    for (QAction* menu : w.menuBar()->actions()) rows << menu->menu()->actions();
    for (const QList<QAction*>& row : rows) {
      QSet<QChar> letters;
      for (QAction* a : row) {
        if (a->isSeparator()) continue;
        const QChar letter = AltLetter(a->text());
        QVERIFY2(!letter.isNull() && !letters.contains(letter), qPrintable(a->text()));
        letters.insert(letter);
      }
    }
    const std::pair<TFlashButton*, QString> tips[] = {{w.fbCreate, u"Создать (Ctrl+N)"_s},
                                                      {w.fbOpen, u"Открыть (Ctrl+O)"_s},
                                                      {w.fbSave, u"Сохранить (Ctrl+S)"_s},
                                                      {w.fbView, u"Просмотр (Ctrl+F2)"_s},
                                                      {w.fbPrint, u"Печать (Ctrl+P)"_s}};
    for (const auto& [button, tip] : tips) {
      QCOMPARE(button->toolTip(), tip);
      QCOMPARE(button->Caption(), tip.section(u" ("_s, 0, 0));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(w.menuBar()->activeAction(), w.menuBar()->actions().first());
    QApplication::activePopupWidget()->close();
  }

  // After "Создать" the focus is on the first field of the conditions; Ctrl+S
  // saves as the command does (here: asks for a name).
  void FocusAfterCreateAndSaveKey() {
    TScriptedPrompter prompter;
    TFormMain w({}, nullptr, dir_.path(), &prompter);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(w.ActiveSection(), TSection::InitialData);
    QVERIFY(w.ActiveFrame()->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(QApplication::focusWidget()->objectName(), u"meInspection"_s);
    const QString saved = dir_.filePath(u"keys.dcl"_s);
    prompter.SaveFile(saved);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(prompter.Done());
    QVERIFY(QFile::exists(saved));
    QVERIFY(w.Saved());
  }

  // After "Открыть" (Ctrl+O, here from a later page) the focus is on the
  // first field of the section shown, not on a button or nowhere.
  void FocusAfterOpenKey() {
    TScriptedPrompter prompter;
    TFormMain w({}, nullptr, dir_.path(), &prompter);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    prompter.OpenFile(WholeDocument(dir_.filePath(u"open.dcl"_s)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(prompter.Done());
    QCOMPARE(w.ActiveSection(), TSection::InitialData);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), u"meInspection"_s);
    QCOMPARE(prompter.Errors(), QStringList());
  }

 private:
  void CheckPage(TFormMain& w) {
    QWidget* frame = w.ActiveFrame();
    const QString page = Page(w);
    QVERIFY2(frame->isAncestorOf(QApplication::focusWidget()),
             qPrintable(page + u": focus not in the page"_s));
    QVERIFY2(!qobject_cast<TFlashButton*>(QApplication::focusWidget()), qPrintable(page));

    // Tab round the whole window, twice as many presses as there are widgets.
    const TTabRound round = TabRound(frame, 2 * int(w.findChildren<QWidget*>().size()));
    QVERIFY2(round.Missed.isEmpty(),
             qPrintable(page + u": Tab never reaches "_s + round.Missed.join(u", "_s)));
    QVERIFY2(round.ReadOnly.isEmpty(),
             qPrintable(page + u": Tab stops at read-only "_s + round.ReadOnly.join(u", "_s)));

    // Every date takes a date typed digit by digit, entered backwards too
    // (the document gets its own date back afterwards). The control is left
    // first: the Tab round may have ended in it, at its year.
    for (QDateEdit* date : frame->findChildren<QDateEdit*>()) {
      if (!date->isEnabled() || !date->isVisible() || date->isReadOnly()) continue;
      date->clearFocus();
      const QDate was = date->date();
      const QDate typed =
          date->minimumDate().addDays(date->minimumDate().daysTo(date->maximumDate()) / 2);
      date->setFocus(Qt::BacktabFocusReason);
      TypeKeys(date, typed.toString(u"ddMMyyyy"_s));
      QVERIFY2(date->date() == typed,
               qPrintable(page + u": "_s + date->objectName() + u" reads "_s + date->text()));
      date->setDate(was);
    }

    // Names a screen reader reads, per kind of control.
    const QStringList clashes = NameFaults(&w);
    QVERIFY2(clashes.isEmpty(), qPrintable(page + u": "_s + clashes.join(u"; "_s)));
  }

  QTemporaryDir dir_;
  QTemporaryDir config_;
};

QTEST_MAIN(TKeyboardWindowTest)
#include "keyboard_window_test.moc"
