// Every dialog the window opens, opened and closed from the keyboard alone, as
// the program runs it (its own Qt prompter, a real modal loop): the record
// dialogs, the code pickers, the removal question, the check dialogs (and
// the list of every fault) and the About box. In each, the names a screen reader reads are clean
// and one per control of a kind, every caption of a field and every button has an Alt letter of its
// own, Tab reaches every control that takes input, Escape cancels (a picker chooses by Enter);
// afterwards the focus is back on the control that opened it, or on the new row of the list after
// an addition.

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "app/fault_list.h"
#include "app/form_main.h"
#include "base/cp1251.h"
#include "entry/prompter.h"
#include "entry/thinking_frame.h"
#include "keyboard_reach.h"
#include "model/currency_income.h"
#include "model/declaration.h"
#include "model/record_list.h"
#include "type_keys.h"

using namespace Qt::StringLiterals;
using namespace test_support;

namespace {

// How the dialog is left, and where the focus is to be afterwards.
enum class TClose {
  Escape,       // cancelled: nothing changes
  EscapeOnly,   // a box with nothing to choose just closes
  EscapeSkips,  // a check goes on without mending the fault
  Enter,        // a picker chooses the row it opened on
  NameEnter,    // a name typed into the first field, then Enter: a row is added
};
enum class TBack { Opener, NewRow, Elsewhere };

struct TOpen {
  const char* Name;
  TSection Section;
  int Sub;             // the sub-section of a host, or -1
  const char* Opener;  // the control in the page the key goes to; none: the action
  int Row;             // the row of that list chosen first, or -1
  Qt::Key Key;
  QAction* TFormMain::*Action;
  const char* Dialog;  // the class of the dialog that opens
  TClose Close;
  TBack Back;
};

constexpr auto RU = TSection::RussianIncome;
constexpr auto FX = TSection::ForeignIncome;
constexpr auto BI = TSection::BusinessIncome;
constexpr auto DD = TSection::Deduction;
constexpr auto PD = TSection::PersonData;
constexpr auto ID = TSection::InitialData;

const char* const kSources = "lvSourseIncomeInfo";

// The dialogs of a declaration with records in every section.
const TOpen kOpens[] = {
    {"13 %: source, edited", RU, 0, kSources, 0, Qt::Key_Return, nullptr, "TfmInput13SourseIncome",
     TClose::Escape, TBack::Opener},
    {"13 %: source, added", RU, 0, kSources, 0, Qt::Key_Insert, nullptr, "TfmInput13SourseIncome",
     TClose::Escape, TBack::Opener},
    {"13 %: source, removal", RU, 0, kSources, 0, Qt::Key_Delete, nullptr, "QMessageBox",
     TClose::Escape, TBack::Opener},
    {"13 %: income, edited", RU, 0, "lvIncome", 0, Qt::Key_Return, nullptr, "TfmInput13Income",
     TClose::Escape, TBack::Opener},
    {"13 %: income, added", RU, 0, "lvIncome", 0, Qt::Key_Insert, nullptr, "TfmInput13Income",
     TClose::Escape, TBack::Opener},
    {"30 %: source, edited", RU, 1, kSources, 0, Qt::Key_Return, nullptr, "TfmInput30SourseIncome",
     TClose::Escape, TBack::Opener},
    {"35 %: source, edited", RU, 2, kSources, 0, Qt::Key_Return, nullptr, "TfmInput35SourseIncome",
     TClose::Escape, TBack::Opener},
    {"currency: source, edited", FX, -1, kSources, 0, Qt::Key_Return, nullptr,
     "TfmInputCurrencySourseIncome", TClose::Escape, TBack::Opener},
    {"currency: source, added", FX, -1, kSources, 0, Qt::Key_Insert, nullptr,
     "TfmInputCurrencySourseIncome", TClose::NameEnter, TBack::NewRow},
    {"currency: currency code", FX, -1, "bnCurrencyCode", -1, Qt::Key_Space, nullptr,
     "TfmInputCurrencyCode", TClose::Enter, TBack::Opener},
    {"currency: income code", FX, -1, "bnIncomeCod", -1, Qt::Key_Space, nullptr,
     "TfmInputIncomeCode", TClose::Enter, TBack::Opener},
    {"currency: deduction code", FX, -1, "bnSubtractCod", -1, Qt::Key_Space, nullptr,
     "TfmInputDeductCode", TClose::Escape, TBack::Opener},
    {"business: activity, edited", BI, -1, kSources, 0, Qt::Key_Return, nullptr,
     "TfmInputBusinessIncome", TClose::Escape, TBack::Opener},
    {"business: activity, added", BI, -1, kSources, 0, Qt::Key_Insert, nullptr,
     "TfmInputBusinessIncome", TClose::NameEnter, TBack::NewRow},
    {"deductions: child education, edited", DD, 0, "lvSumList", 0, Qt::Key_Return, nullptr,
     "TfmChildEduSum", TClose::Escape, TBack::Opener},
    {"deductions: application", DD, 0, "chbZayava", -1, Qt::Key_Space, nullptr, "TfmZayava",
     TClose::Escape, TBack::Opener},
    {"conditions: inspection", ID, -1, "bnInspection", -1, Qt::Key_Space, nullptr,
     "TfmInputInspectionNumber", TClose::Enter, TBack::Opener},
    {"person: document kind", PD, 0, "bnDocType", -1, Qt::Key_Space, nullptr, "TfmDocType",
     TClose::Enter, TBack::Opener},
    {"address: region", PD, 1, "bnRegion", -1, Qt::Key_Space, nullptr, "TfmRegionName",
     TClose::Enter, TBack::Opener},
    {"about", ID, -1, nullptr, -1, Qt::Key_unknown, &TFormMain::About, "TfmAbout",
     TClose::EscapeOnly, TBack::Opener},
};

// A new, empty declaration fails its checks: the section check on leaving
// the conditions, the whole check before printing.
const TOpen kChecks[] = {
    {"section check", ID, -1, nullptr, -1, Qt::Key_unknown, &TFormMain::NextSection,
     "TfmCheckError", TClose::EscapeSkips, TBack::Elsewhere},
    {"whole check", ID, -1, nullptr, -1, Qt::Key_unknown, &TFormMain::PrintDoc, "TfmCheckAllError",
     TClose::EscapeSkips, TBack::Opener},
};

QString Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(bytes);
  return path;
}

// The program's folder: the shipped currency rates and a short list of
// inspections, so that both pickers are there.
void ProgramFolder(const QString& dir) {
  QFile::copy(QStringLiteral(FISNAR_PROGRAM_DIR "/CurrencyRates.xml"),
              QDir(dir).filePath(u"CurrencyRates.xml"_s));
  const std::string xml = cp1251::FromUtf8(
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<Inspections>\n"
      "  <I Code=\"7701\">ИМНС N 1 по г. Москве</I>\n"
      "  <I Code=\"7702\">ИМНС N 2 по г. Москве</I>\n</Inspections>\n");
  Write(QDir(dir).filePath(u"InspectionNumbers.xml"_s), QByteArray::fromStdString(xml));
}

QTreeWidget* ListOf(QWidget* w) {
  if (auto* list = qobject_cast<QTreeWidget*>(w)) return list;
  return nullptr;
}

}  // namespace

class TDialogKeyboardTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // The recovery copies of this run's windows stay in a folder of its own,
    // so none of another program's is offered here.
    qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config_.path());
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    ProgramFolder(program_.path());
    // The declaration with records in every section, its first foreign
    // income one that takes a deduction (so the deduction's picker opens).
    mTDeclaration d;
    d.LoadFromFile(FISNAR_TEST_DATA "/form/every_appendix/decl.dcl");
    mTCurrencyIncome* first = RecordAt(d.CurrencyIncomeList(), 0);
    QVERIFY(first);
    first->IncomeCode = 2100;
    d.SaveToFile(document_.toStdString());
  }

  void EveryDialogFromTheKeyboard_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kOpens)); ++i) QTest::newRow(kOpens[i].Name) << i;
  }
  void EveryDialogFromTheKeyboard() {
    QFETCH(int, index);
    const QString file = dir_.filePath(u"decl.dcl"_s);
    QFile::remove(file);
    QVERIFY(QFile::copy(document_, file));
    TFormMain w({file}, nullptr, program_.path());
    Run(w, kOpens[index]);
  }

  void CheckDialogsFromTheKeyboard_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kChecks)); ++i) QTest::newRow(kChecks[i].Name) << i;
  }
  void CheckDialogsFromTheKeyboard() {
    QFETCH(int, index);
    TFormMain w({}, nullptr, program_.path());
    Run(w, kChecks[index]);
  }

  // The list of every fault stays open beside the window: the same rules
  // hold in it, Escape puts it away and the focus goes back to the field
  // it was opened from.
  void FaultListFromTheKeyboard() {
    TFormMain w({}, nullptr, program_.path());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QWidget* opener = QApplication::focusWidget();
    QVERIFY(opener);
    w.CheckDoc->trigger();
    QWidget* list = w.FaultList();
    QVERIFY(list);
    QVERIFY(QTest::qWaitForWindowActive(list));
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == list);
    QStringList faults = NameFaults(list) + AltLetterFaults(list);
    const TTabRound round = TabRound(list, 2 * int(list->findChildren<QWidget*>().size()));
    faults << round.Missed << round.ReadOnly;
    QCOMPARE(faults.join(u"; "_s), QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    QTRY_VERIFY(w.isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), opener);
  }

 private:
  void Run(TFormMain& w, const TOpen& open) {
    // A modal window that comes up on the way to the dialog (a check that
    // finds a fault) is a fault of the table; it is put away so the test
    // goes on.
    QStringList unexpected;
    QTimer watchdog;
    bool inside = false;
    connect(&watchdog, &QTimer::timeout, this, [&] {
      auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (inside || !modal) return;
      unexpected << QString::fromLatin1(modal->metaObject()->className());
      if (auto* box = qobject_cast<QMessageBox*>(modal)) unexpected << box->text();
      modal->reject();
    });
    watchdog.start(200);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.SectionButton(open.Section)->Click();
    QWidget* page = w.ActiveFrame();
    if (open.Sub >= 0) {
      auto* host = qobject_cast<THostFrame*>(page);
      QVERIFY(host);
      // Straight to the sub-section: its dialogs are what is tried here, not
      // the checks of the one before.
      host->ShowSubFrame(open.Sub, 0);
      page = host->ActiveFrame();
    }
    // The fields beside a list of sources show the source chosen.
    if (auto* sources = page->findChild<QTreeWidget*>(QString::fromLatin1(kSources));
        sources && sources->topLevelItemCount() > 0 && !sources->currentItem())
      sources->setCurrentItem(sources->topLevelItem(0));
    QWidget* opener = QApplication::focusWidget();
    if (open.Opener) {
      opener = page->findChild<QWidget*>(QString::fromLatin1(open.Opener));
      QVERIFY2(opener, open.Opener);
      QVERIFY2(opener->isEnabled() && opener->isVisible(), open.Opener);
    }
    QTreeWidget* list = ListOf(opener);
    if (list && open.Row >= 0) list->setCurrentItem(list->topLevelItem(open.Row));
    opener->setFocus(Qt::TabFocusReason);
    QVERIFY2(opener->hasFocus(),
             qPrintable(unexpected.join(u", "_s) + u" "_s +
                        (QApplication::focusWidget() ? Describe(QApplication::focusWidget())
                                                     : QString())));
    const int rows = list ? list->topLevelItemCount() : 0;
    // A box that opens its dialog when ticked is unticked first.
    if (auto* box = qobject_cast<QCheckBox*>(opener); box && box->isChecked())
      QTest::keyClick(box, Qt::Key_Space);

    QStringList faults;
    QString opened;
    // Runs inside the dialog's own modal loop.
    QObject watch;  // the look inside ends with this run, also when no dialog came
    QTimer::singleShot(0, &watch, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      opened = QString::fromLatin1(dialog->metaObject()->className());
      inside = true;
      faults << Inside(*dialog, open.Close);
      inside = false;
    });
    if (open.Action)
      (w.*open.Action)->trigger();
    else
      QTest::keyClick(opener, open.Key);
    QCOMPARE(unexpected.join(u"; "_s), QString());
    QCOMPARE(opened, QString::fromLatin1(open.Dialog));
    for (const QString& f : std::as_const(faults)) qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.value(0)));
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QTRY_VERIFY(w.isActiveWindow());
    switch (open.Back) {
      case TBack::Opener:
        QTRY_COMPARE(QApplication::focusWidget(), opener);
        break;
      case TBack::NewRow:
        QVERIFY(list);
        QCOMPARE(list->topLevelItemCount(), rows + 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
        QCOMPARE(list->currentItem(), list->topLevelItem(rows));
        break;
      case TBack::Elsewhere:
        QVERIFY(QApplication::focusWidget());
        break;
    }
    if (list && open.Close == TClose::Escape) QCOMPARE(list->topLevelItemCount(), rows);
  }

  // What a person at the keyboard meets in the dialog shown; leaves it
  // closed, whatever it found.
  QStringList Inside(QDialog& dialog, TClose close) {
    QStringList faults;
    const QString name = QString::fromLatin1(dialog.metaObject()->className()) + u": "_s;
    if (!QTest::qWaitForWindowActive(&dialog)) faults << name + u"never active"_s;
    QTest::qWaitFor([&] {
      return QApplication::focusWidget() && QApplication::focusWidget()->window() == &dialog;
    });
    QWidget* first = QApplication::focusWidget();
    // A box with nothing to choose or type (the About box) takes the keys
    // itself.
    const QList<QWidget*> all = dialog.findChildren<QWidget*>();
    if (!first && std::none_of(all.begin(), all.end(), TakesInput)) first = &dialog;
    if (!first || first->window() != &dialog) {
      faults << name + u"opens with the focus outside: "_s +
                    (first ? Describe(first) + u" in "_s + first->window()->objectName()
                           : u"none"_s);
      dialog.reject();
      return faults;
    }
    for (const QString& f : NameFaults(&dialog)) faults << name + f;
    for (const QString& f : AltLetterFaults(&dialog)) faults << name + f;
    const TTabRound round = TabRound(&dialog, 2 * int(dialog.findChildren<QWidget*>().size()));
    for (const QString& f : round.Missed) faults << name + u"Tab never reaches "_s + f;
    for (const QString& f : round.ReadOnly) faults << name + u"Tab stops at read-only "_s + f;

    // Closed from where it opened.
    first->setFocus(Qt::TabFocusReason);
    // A message the closing key brings up is a fault too; it is put away so
    // the dialog can close.
    QPointer<QDialog> self(&dialog);
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == self) return;
      faults << name + u"the key brings up "_s +
                    QString::fromLatin1(modal->metaObject()->className());
      if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
    });
    switch (close) {
      case TClose::EscapeOnly:
        QTest::keyClick(first, Qt::Key_Escape);
        if (dialog.isVisible()) faults << name + u"Escape does not close it"_s;
        break;
      case TClose::EscapeSkips:
        QTest::keyClick(first, Qt::Key_Escape);
        if (dialog.isVisible() || dialog.result() != check_answer::kSkip)
          faults << name + u"Escape does not skip"_s;
        break;
      case TClose::Escape:
        QTest::keyClick(first, Qt::Key_Escape);
        if (dialog.isVisible())
          faults << name + u"Escape does not close it"_s;
        else if (dialog.result() != QDialog::Rejected && !qobject_cast<QMessageBox*>(&dialog))
          faults << name + u"Escape does not cancel"_s;
        break;
      case TClose::Enter:
        QTest::keyClick(first, Qt::Key_Return);
        if (dialog.isVisible() || dialog.result() != QDialog::Accepted)
          faults << name + u"Enter does not choose"_s;
        break;
      case TClose::NameEnter:
        TypeKeys(first, u"Новый источник"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (dialog.isVisible() || dialog.result() != QDialog::Accepted)
          faults << name + u"Enter does not take the name"_s;
        break;
    }
    if (self && self->isVisible()) self->reject();
    return faults;
  }

  QTemporaryDir dir_, config_, data_, program_;
  const QString document_ = program_.filePath(u"every.dcl"_s);
};

QTEST_MAIN(TDialogKeyboardTest)
#include "dialog_keyboard_test.moc"
