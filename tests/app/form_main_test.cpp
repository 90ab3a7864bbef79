// The main window through the dialog seam: start-up, document commands with
// the save prompt, sections, tool bar settings, check, hand-offs, help.
#include "app/form_main.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "app/command_line.h"
#include "app/fault_list.h"
#include "app/form_main.h"
#include "app/help_window.h"
#include "app/report_library.h"
#include "app/settings.h"
#include "app/window_placement.h"
#include "base/cp1251.h"
#include "base/date_time.h"
#include "declaration_builder.h"
#include "entry/flash_button.h"
#include "entry/frame_initial_data.h"
#include "entry/frame_thirteen_percent.h"
#include "entry/list_panel.h"
#include "entry/masked_edit.h"
#include "entry/placeholder_frame.h"
#include "entry/section_table.h"
#include "entry/widget_values.h"
#include "model/declaration.h"
#include "scripted_prompter.h"
#include "storage/save_file.h"
#include "storage/storage_errors.h"

Q_DECLARE_METATYPE(std::function<void(mTPersonInformation&)>)

using TKind = TScriptedPrompter::TKind;
using TAnswer = TPrompter::TAnswer;

namespace {

const QString kBadFormat = u"Неправильный формат файла декларации, возможно, он поврежден."_qs;
const QString kSavePrompt = u"Вы хотите сохранить декларацию?"_qs;

// Stands in for libfisblank.so: records each call and what the window looked
// like during it.
class TFakeLibrary : public TReportLibrary {
 public:
  struct TCall {
    QString Kind;
    int Mode = -1;
    bool WindowEnabled = true;
    QByteArray Block;
  };
  void Report(const uint8_t* b, uint32_t s, int32_t mode) override {
    Record(u"Report"_qs, b, s, mode);
  }
  void PrintReport(const uint8_t* b, uint32_t s) override { Record(u"Print"_qs, b, s, -1); }
  void FileOut(QWidget*, const uint8_t* b, uint32_t s) override { Record(u"FileOut"_qs, b, s, -1); }
  // The result bar asks after every change; those calls are not hand-offs.
  std::string SummaryLines(const uint8_t*, uint32_t) override { return summary; }
  std::string summary;
  QWidget* window = nullptr;
  bool fail = false;
  std::vector<TCall> calls;

 private:
  void Record(const QString& kind, const uint8_t* b, uint32_t s, int mode) {
    calls.push_back({kind, mode, window && window->isEnabled(),
                     QByteArray(reinterpret_cast<const char*>(b), qsizetype(s))});
    if (fail) throw mEBadStorage("Ошибка в библиотеке", 71);
  }
};

// What a complete declaration needs beyond the conditions.
void CompletePerson(mTDeclaration& d) {
  test_support::CompleteTaxpayer(d);
}

TMaskedEdit* Inspection(TFormMain& w) {
  return w.findChild<TMaskedEdit*>(u"meInspection"_qs);
}

template <class T>
T* Child(QObject* parent, const char16_t* name) {
  return parent->findChild<T*>(QString::fromUtf16(name));
}

void Click(TFlashButton* b) {
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
}

}  // namespace

class TFormMainTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void startUp_data();
  void startUp();
  void damagedDocumentsNameTheFile();
  void newOnUnchangedAsksNothing();
  void newDocumentFilesWithinTheRange_data();
  void newDocumentFilesWithinTheRange();
  void savePromptPaths();
  void closeWithSavePrompt();
  void openCancelledAndDamaged();
  void openOtherProgramsDocument();
  void inspectionListBesideTheProgram();
  void openAfterAnInterruptedSave();
  void saveAndSaveAs();
  void saveFailureKeepsState();
  void sectionSwitching();
  void sectionButtonsFollowDocument();
  void sectionTableWalk();
  void toolBarSettings();
  void settingsIgnoreCase();
  void placementRules_data();
  void placementRules();
  void faultListPlacement_data();
  void faultListPlacement();
  void faultListOpensBesideTheWindow();
  void checkCommand();
  void checkLeadsToSection();
  void personFaultsLandOnTheirControls_data();
  void personFaultsLandOnTheirControls();
  void incomeFaultsSelectTheirSource_data();
  void incomeFaultsSelectTheirSource();
  void handOffs();
  void printShortcutUnderRussianLayout();
  void helpMissing();
  void commandLineOptions();
  void undoAndRedo();
  void undoRemoval();
  void recoveryCopyFiles();
  void recoveryOffer();

 private:
  QString Fixture(const QString& name, int inspection);
  QTemporaryDir dir_;
  QTemporaryDir config_;
};

void TFormMainTest::initTestCase() {
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config_.path());
  // Recovery copies of the windows made here stay in the test's own folder.
  qputenv("XDG_DATA_HOME", QFile::encodeName(config_.filePath(u"data"_qs)));
}

void TFormMainTest::init() {
  QFile::remove(config_.filePath(u"Вектран ТАРК России/Фиснар.ini"_qs));
}
void TFormMainTest::cleanup() {}

QString TFormMainTest::Fixture(const QString& name, int inspection) {
  mTDeclaration d;
  d.SetSections(mTDeclaration::kSectionCurrency);
  d.InspectionNumber = std::to_string(inspection);
  const QString path = dir_.filePath(name);
  d.SaveToFile(path.toStdString());
  return path;
}

void TFormMainTest::startUp_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("inspection");  // empty: a new document
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QStringList>("errors");
  const QString file = Fixture(u"my.dcl"_qs, 7701);
  QFile bad(dir_.filePath(u"bad.dcl"_qs));
  bad.open(QIODevice::WriteOnly);
  bad.write(QByteArray(100, 'x'));
  bad.close();
  QTest::newRow("no argument") << QStringList() << QString() << u"Без имени - Фиснар"_qs << QStringList();
  QTest::newRow("file alone") << QStringList{file} << u"7701"_qs << u"my.dcl - Фиснар"_qs << QStringList();
  QTest::newRow("-p file") << QStringList{u"-p"_qs, file} << u"7701"_qs << u"my.dcl - Фиснар"_qs << QStringList();
  QTest::newRow("-P file") << QStringList{u"-P"_qs, file} << u"7701"_qs << u"my.dcl - Фиснар"_qs << QStringList();
  QTest::newRow("three arguments") << QStringList{u"-p"_qs, file, u"x"_qs} << QString() << u"Без имени - Фиснар"_qs << QStringList();
  QTest::newRow("damaged file") << QStringList{bad.fileName()} << QString()
                                << u"Без имени - Фиснар"_qs
                                << QStringList{
                                       u"Файл \""_qs + bad.fileName() +
                                       u"\" не удается прочитать как декларацию: он поврежден или "
                                       "сохранен не этой программой.\n"_qs +
                                       kBadFormat};
}

void TFormMainTest::startUp() {
  QFETCH(QStringList, args);
  QFETCH(QString, inspection);
  QFETCH(QString, caption);
  QFETCH(QStringList, errors);
  TScriptedPrompter prompter;
  TFormMain w(args, nullptr, dir_.path(), &prompter);
  QCOMPARE(w.windowTitle(), caption);
  QCOMPARE(prompter.Errors(), errors);
  QCOMPARE(Inspection(w)->text(), inspection);
  QVERIFY(w.Saved());
  QCOMPARE(w.ActiveSection(), TSection::InitialData);
  QVERIFY(w.SectionButton(TSection::InitialData)->Down());
  if (inspection.isEmpty()) {
    // A new document: incomes from statements on, documents counted.
    QCOMPARE(int(w.Document().Sections()), 1);
    QVERIFY(w.Document().AutoCountDocuments);
    QVERIFY(w.DocumentFileName().isEmpty());
  } else {
    // The fixture has foreign-currency incomes only.
    QVERIFY(w.SectionButton(TSection::ForeignIncome)->isEnabled());
    QVERIFY(!w.SectionButton(TSection::RussianIncome)->isEnabled());
  }
}

// Whatever is wrong inside a damaged document, the user learns which file
// it is and that it cannot be read as a declaration; a file that cannot be
// opened at all says so with its name.
void TFormMainTest::damagedDocumentsNameTheFile() {
  const QDir bad(QStringLiteral(FISNAR_TEST_DATA "/bad"));
  const QStringList files = bad.entryList({u"*.dcl"_qs}, QDir::Files, QDir::Name);
  QVERIFY(files.size() >= 15);
  QStringList paths;
  for (const QString& name : files) paths << bad.filePath(name);
  const QString missing = dir_.filePath(u"нет такого.dcl"_qs);
  paths << missing;
  for (const QString& full : paths) {
    TScriptedPrompter prompter;
    TFormMain w({full}, nullptr, dir_.path(), &prompter);
    QCOMPARE(prompter.Errors().size(), 1);
    const QString shown = prompter.Errors().constFirst();
    QVERIFY2(shown.contains(QDir::toNativeSeparators(full)), qPrintable(shown));
    if (full != missing)
      QVERIFY2(shown.contains(u"не удается прочитать как декларацию"_qs), qPrintable(shown));
    QVERIFY(w.DocumentFileName().isEmpty());
  }
}

void TFormMainTest::newOnUnchangedAsksNothing() {
  TScriptedPrompter prompter;
  TFormMain w({}, nullptr, dir_.path(), &prompter);
  w.CreateDocExecute();
  QVERIFY(prompter.Events().empty());
  // Filling a fresh frame is not an edit; typing is.
  QVERIFY(w.Saved());
  QTest::keyClicks(Inspection(w), u"1"_qs);
  QVERIFY(!w.Saved());
}

// A new declaration is filed today, held within the days the filing date
// takes: the picker shows what the document keeps, prints and exports.
void TFormMainTest::newDocumentFilesWithinTheRange_data() {
  QTest::addColumn<double>("today");
  QTest::addColumn<double>("filed");
  const double first = dates::EncodeDate(2001, 1, 1), last = dates::EncodeDate(2005, 1, 1);
  const double spring = dates::EncodeDate(2003, 3, 15);
  QTest::newRow("today within") << spring << spring;
  QTest::newRow("the last day") << last << last;
  QTest::newRow("years later") << dates::EncodeDate(2026, 12, 14) << last;
  QTest::newRow("a clock set back") << dates::EncodeDate(2000, 6, 1) << first;
}

void TFormMainTest::newDocumentFilesWithinTheRange() {
  QFETCH(double, today);
  QFETCH(double, filed);
  QCOMPARE(NewDeclaration(today)->FilingDate, filed);

  // The window's own new document, on this machine's clock.
  TScriptedPrompter prompter;
  TFormMain w({}, nullptr, dir_.path(), &prompter);
  w.CreateDocExecute();
  auto* date = w.findChild<QDateEdit*>(u"dtGetDate"_qs);
  QVERIFY(date);
  QCOMPARE(FromQDate(date->date()), w.Document().FilingDate);
}

void TFormMainTest::savePromptPaths() {
  const QString target = dir_.filePath(u"prompt.dcl"_qs);
  QFile::remove(target);
  TScriptedPrompter prompter;
  TFormMain w({}, nullptr, dir_.path(), &prompter);
  Inspection(w)->setText(u"12"_qs);

  // Cancel: nothing happens.
  prompter.Answer(TAnswer::Cancel);
  w.CreateDocExecute();
  QCOMPARE(Inspection(w)->text(), u"12"_qs);
  QVERIFY(!w.Saved());

  // Yes on an untitled document, save dialog cancelled: discarded unsaved.
  prompter.Answer(TAnswer::Yes).SaveFile(std::nullopt);
  w.CreateDocExecute();
  QCOMPARE(Inspection(w)->text(), QString());
  QVERIFY(w.Saved());
  QVERIFY(!QFile::exists(target));

  // Yes with a name: saved with what the frame shows, then a new document.
  Inspection(w)->setText(u"34"_qs);
  prompter.Answer(TAnswer::Yes).SaveFile(target);
  w.CreateDocExecute();
  QVERIFY(QFile::exists(target));
  mTDeclaration saved;
  saved.LoadFromFile(target.toStdString());
  QCOMPARE(saved.InspectionNumber, std::string("34"));
  QCOMPARE(w.windowTitle(), u"Без имени - Фиснар"_qs);

  // No: dropped without saving.
  Inspection(w)->setText(u"56"_qs);
  prompter.Answer(TAnswer::No);
  w.CreateDocExecute();
  QCOMPARE(Inspection(w)->text(), QString());
  QVERIFY(prompter.Done());
  QVERIFY(prompter.Unexpected().isEmpty());
  QCOMPARE(prompter.Texts(TKind::Question), QStringList(4, kSavePrompt));
}

// With the list of inspections beside the program, the number of an opened
// document shows its inspection's name; the name is read, not typed, so Tab
// passes it by. A missing number's fix lands in the number field and opens
// the list on it.
void TFormMainTest::inspectionListBesideTheProgram() {
  QTemporaryDir program;
  QFile list(program.filePath(u"InspectionNumbers.xml"_qs));
  QVERIFY(list.open(QIODevice::WriteOnly));
  list.write(QByteArray::fromStdString(cp1251::FromUtf8(
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<Inspections>"
      "<Inspection Code=\"7701\">ИМНС России № 1 по г. Москве</Inspection>"
      "<Inspection Code=\"7702\">ИМНС России № 2 по г. Москве</Inspection></Inspections>")));
  list.close();
  TScriptedPrompter prompter;
  TFormMain w({}, nullptr, program.path(), &prompter);
  w.show();
  prompter.OpenFile(Fixture(u"listed.dcl"_qs, 7702));
  w.OpenDocExecute();
  auto* name = Child<QLineEdit>(w.ActiveFrame(), u"pnlInspectionName");
  QCOMPARE(name->text(), u"ИМНС России № 2 по г. Москве"_qs);
  QVERIFY(name->isVisible());
  QVERIFY(!(name->focusPolicy() & Qt::TabFocus));
  QVERIFY(w.Saved());

  w.CreateDocExecute();
  QCOMPARE(Child<QLineEdit>(w.ActiveFrame(), u"pnlInspectionName")->text(), QString());
  prompter.CheckAll(check_answer::kFix).Dialog([](QDialog&) { return int(QDialog::Rejected); });
  QCOMPARE(w.RunCheck(), 1);
  QCOMPARE(prompter.Texts(TKind::CheckAllError), QStringList{u"Не введен номер инспекции"_qs});
  QCOMPARE(prompter.Texts(TKind::Dialog), QStringList{u"fmInputInspectionNumber"_qs});
  QCOMPARE(w.ActiveFrame()->focusWidget(), Inspection(w));
  QVERIFY(prompter.Done());
}

void TFormMainTest::closeWithSavePrompt() {
  TScriptedPrompter prompter;
  TFormMain w({}, nullptr, dir_.path(), &prompter);
  w.show();
  Inspection(w)->setText(u"1"_qs);
  prompter.Answer(TAnswer::Cancel);
  QVERIFY(!w.close());
  QVERIFY(w.isVisible());
  prompter.Answer(TAnswer::No);
  QVERIFY(w.close());
}

void TFormMainTest::openCancelledAndDamaged() {
  TScriptedPrompter prompter;
  const QString file = Fixture(u"open.dcl"_qs, 4242);
  TFormMain w({}, nullptr, dir_.path(), &prompter);

  prompter.OpenFile(file);
  w.OpenDocExecute();
  QCOMPARE(Inspection(w)->text(), u"4242"_qs);
  QCOMPARE(w.windowTitle(), u"open.dcl - Фиснар"_qs);
  QVERIFY(w.SectionButton(TSection::ForeignIncome)->isEnabled());

  // Cancelling the dialog keeps the open document with its unsaved change,
  // still unsaved: the next command asks again.
  Inspection(w)->setText(u"4243"_qs);
  prompter.Answer(TAnswer::No).OpenFile(std::nullopt);
  w.OpenDocExecute();
  QCOMPARE(w.windowTitle(), u"open.dcl - Фиснар"_qs);
  QCOMPARE(Inspection(w)->text(), u"4243"_qs);
  QCOMPARE(w.DocumentFileName(), file);
  QVERIFY(!w.Saved());
  QVERIFY(w.SectionButton(TSection::ForeignIncome)->isEnabled());
  // "Да" saves first; cancelling then still leaves the document, now saved.
  prompter.Answer(TAnswer::Yes).OpenFile(std::nullopt);
  w.OpenDocExecute();
  QVERIFY(w.Saved());
  mTDeclaration reread;
  reread.LoadFromFile(file.toStdString());
  QCOMPARE(reread.InspectionNumber, std::string("4243"));
  QVERIFY(prompter.Done());

  // A damaged file: the message, then a new untitled document.
  QFile bad(dir_.filePath(u"damaged.dcl"_qs));
  bad.open(QIODevice::WriteOnly);
  bad.write("DLSG garbage that is no header");
  bad.close();
  prompter.OpenFile(bad.fileName());
  w.OpenDocExecute();
  QCOMPARE(prompter.Errors().size(), 1);
  QCOMPARE(w.windowTitle(), u"Без имени - Фиснар"_qs);
  QVERIFY(w.DocumentFileName().isEmpty());
  QVERIFY(w.Document().AutoCountDocuments);
  QCOMPARE(Inspection(w)->text(), QString());
}

// Another program's document shares only the personal data: it opens as a new
// declaration without a name holding that data, so that saving asks for a
// name instead of writing over the other program's file.
void TFormMainTest::openOtherProgramsDocument() {
  TScriptedPrompter prompter;
  const QString other = dir_.filePath(u"other.dcl"_qs);
  {
    mTDeclaration d;
    d.SetSections(mTDeclaration::kSectionCurrency);
    d.InspectionNumber = "4242";
    d.PersonInformation.SurName = cp1251::FromUtf8("Сидоров");
    d.SaveToFile(other.toStdString());
  }
  QFile file(other);
  QVERIFY(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
  bytes.replace(4, 20, "           Deklarant");
  file.seek(0);
  file.write(bytes);
  file.close();

  TFormMain w({}, nullptr, dir_.path(), &prompter);
  prompter.OpenFile(other);
  w.OpenDocExecute();
  QCOMPARE(prompter.Texts(TKind::Information).size(), 1);
  QVERIFY2(prompter.Texts(TKind::Information)[0].contains(u"other.dcl создан другой программой"_qs),
           qPrintable(prompter.Texts(TKind::Information)[0]));
  QCOMPARE(w.windowTitle(), u"Без имени - Фиснар"_qs);
  QVERIFY(w.DocumentFileName().isEmpty());
  QCOMPARE(w.Document().PersonInformation.SurName, cp1251::FromUtf8("Сидоров"));
  QCOMPARE(int(w.Document().Sections()), 1);
  QCOMPARE(Inspection(w)->text(), QString());
  QVERIFY(!w.Saved());

  const QString mine = dir_.filePath(u"mine.dcl"_qs);
  prompter.SaveFile(mine);
  w.SaveDocExecute();
  QCOMPARE(prompter.Texts(TKind::SaveFile).size(), 1);
  QVERIFY(QFileInfo::exists(mine));
  QFile again(other);
  QVERIFY(again.open(QIODevice::ReadOnly));
  QCOMPARE(again.readAll(), bytes);
}

// A file whose save in place was cut off: the copy kept before that save is
// offered; taken, it is the document under the file's name, not yet saved
// there. Declined, or without a copy, the window has a new document.
void TFormMainTest::openAfterAnInterruptedSave() {
  QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  const QString cut = Fixture(u"cut.dcl"_qs, 5151);
  const std::string copy = KeptCopyOf(cut.toStdString());
  QVERIFY(QDir().mkpath(QFileInfo(QString::fromStdString(copy)).path()));
  QVERIFY(QFile::copy(cut, QString::fromStdString(copy)));
  QFile file(cut);
  QVERIFY(file.open(QIODevice::ReadWrite));
  file.write(kUnfinishedMagic, 4);
  file.close();

  TScriptedPrompter prompter;
  TFormMain w({}, nullptr, dir_.path(), &prompter);
  prompter.OpenFile(cut).Answer(TAnswer::Yes);
  w.OpenDocExecute();
  QCOMPARE(prompter.Texts(TKind::Question).size(), 1);
  QVERIFY2(prompter.Texts(TKind::Question)[0].contains(u"было прервано"_qs),
           qPrintable(prompter.Texts(TKind::Question)[0]));
  QVERIFY(prompter.Errors().isEmpty());
  QCOMPARE(Inspection(w)->text(), u"5151"_qs);
  QCOMPARE(w.windowTitle(), u"cut.dcl - Фиснар"_qs);
  QVERIFY(!w.Saved());

  prompter.Clear();
  TFormMain declined({}, nullptr, dir_.path(), &prompter);
  prompter.OpenFile(cut).Answer(TAnswer::No);
  declined.OpenDocExecute();
  QVERIFY(prompter.Errors().isEmpty());
  QCOMPARE(declined.windowTitle(), u"Без имени - Фиснар"_qs);
  QCOMPARE(Inspection(declined)->text(), QString());
  QVERIFY2(QFile::exists(QString::fromStdString(copy)), "the copy stays for another time");

  QFile::remove(QString::fromStdString(copy));
  prompter.Clear();
  prompter.OpenFile(cut);
  declined.OpenDocExecute();
  QCOMPARE(prompter.Texts(TKind::Question).size(), 0);
  QCOMPARE(prompter.Errors(),
           QStringList{QString::fromStdString(storage_msg::UnfinishedSave(cut.toStdString(), ""))});
  qunsetenv("XDG_DATA_HOME");
}

void TFormMainTest::saveAndSaveAs() {
  TScriptedPrompter prompter;
  const QString first = dir_.filePath(u"first.dcl"_qs);
  const QString second = dir_.filePath(u"second.dcl"_qs);
  TFormMain w({}, nullptr, dir_.path(), &prompter);
  Inspection(w)->setText(u"77"_qs);
  prompter.SaveFile(first);
  w.SaveDocExecute();
  QVERIFY(w.Saved());
  QCOMPARE(w.windowTitle(), u"first.dcl - Фиснар"_qs);
  QCOMPARE(QFileInfo(first).size(), qint64(w.Document().EstimateSize()));

  // Save with a name asks nothing.
  Inspection(w)->setText(u"78"_qs);
  w.SaveDocExecute();
  QCOMPARE(prompter.Texts(TKind::SaveFile).size(), 1);

  // Save As cancelled on a named document saves under its name.
  Inspection(w)->setText(u"79"_qs);
  prompter.SaveFile(std::nullopt);
  w.SaveAsDocExecute();
  mTDeclaration check;
  check.LoadFromFile(first.toStdString());
  QCOMPARE(check.InspectionNumber, std::string("79"));

  prompter.SaveFile(second);
  w.SaveAsDocExecute();
  QCOMPARE(w.windowTitle(), u"second.dcl - Фиснар"_qs);
  QVERIFY(QFile::exists(second));
}

void TFormMainTest::saveFailureKeepsState() {
  TScriptedPrompter prompter;
  TFormMain w({}, nullptr, dir_.path(), &prompter);
  w.show();
  Inspection(w)->setText(u"1"_qs);
  const QString impossible = dir_.filePath(u"no/such/dir/x.dcl"_qs);
  prompter.SaveFile(impossible);
  w.SaveDocExecute();
  QCOMPARE(prompter.Errors().size(), 1);
  QVERIFY(!w.Saved());
  QCOMPARE(w.windowTitle(), u"Без имени - Фиснар"_qs);
  // A close whose save fails stays open.
  prompter.Answer(TAnswer::Yes);
  QVERIFY(!w.close());
  prompter.Answer(TAnswer::No);
  QVERIFY(w.close());
}

void TFormMainTest::sectionSwitching() {
  TScriptedPrompter prompter;
  TFormMain w({}, nullptr, dir_.path(), &prompter);
  w.show();

  // No inspection number: "Исправить" keeps the section and its button.
  prompter.Check(check_answer::kFix);
  Click(w.SectionButton(TSection::PersonData));
  QCOMPARE(w.ActiveSection(), TSection::InitialData);
  QVERIFY(w.SectionButton(TSection::InitialData)->Down());
  QVERIFY(!w.SectionButton(TSection::PersonData)->Down());
  QCOMPARE(prompter.Events().back().Section, u"Задание условий"_qs);
  QCOMPARE(prompter.Events().back().Text, u"Не введен номер инспекции"_qs);

  prompter.Check(check_answer::kSkip);
  Click(w.SectionButton(TSection::PersonData));
  QCOMPARE(w.ActiveSection(), TSection::PersonData);
  QVERIFY(w.SectionButton(TSection::PersonData)->Down());

  // Clicking the shown section again does nothing.
  const auto before = prompter.Events().size();
  Click(w.SectionButton(TSection::PersonData));
  QCOMPARE(prompter.Events().size(), before);

  prompter.Clear();
  prompter.Check(check_answer::kSkipAll);  // the empty taxpayer's first fault
  Click(w.SectionButton(TSection::InitialData));
  QCOMPARE(w.ActiveSection(), TSection::InitialData);
  QCOMPARE(prompter.Texts(TKind::CheckError), QStringList{u"Не введена фамилия"_qs});
  prompter.Check(check_answer::kSkipAll);
  Click(w.SectionButton(TSection::Deduction));
  QCOMPARE(w.ActiveSection(), TSection::Deduction);
  QVERIFY(prompter.Unexpected().isEmpty());
  QVERIFY(w.Saved());  // switching sections is not an edit

  // After New, a failing check presses the initial-data button again.
  w.CreateDocExecute();
  prompter.Check(check_answer::kFix);
  Click(w.SectionButton(TSection::Deduction));
  QVERIFY(w.SectionButton(TSection::InitialData)->Down());
  QCOMPARE(w.ActiveButton(), w.SectionButton(TSection::InitialData));
}

void TFormMainTest::sectionButtonsFollowDocument() {
  TScriptedPrompter prompter;
  TFormMain w({}, nullptr, dir_.path(), &prompter);
  QVERIFY(w.SectionButton(TSection::RussianIncome)->isEnabled());
  QVERIFY(w.SectionButton(TSection::Deduction)->isEnabled());
  QVERIFY(!w.SectionButton(TSection::ForeignIncome)->isEnabled());
  QVERIFY(!w.SectionButton(TSection::BusinessIncome)->isEnabled());

  auto* frame = qobject_cast<TfrInitialData*>(w.ActiveFrame());
  QVERIFY(frame);
  auto* chbIncomeInquiry = Child<QCheckBox>(frame, u"chbIncomeInquiry");
  auto* chbIncomeBusiness = Child<QCheckBox>(frame, u"chbIncomeBusiness");
  auto* chbAutoCalculateApp = Child<QCheckBox>(frame, u"chbAutoCalculateApp");
  auto* meSupposeIncome = Child<TMaskedEdit>(frame, u"meSupposeIncome");
  auto* meAppendixes = Child<TMaskedEdit>(frame, u"meAppendixes");
  // Its caption goes on in the label under it, starting where its text does;
  // a click there is a click on the box, a screen reader hears it too.
  auto* lbIncomeComment = Child<QLabel>(frame, u"lbIncomeComment");
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  const int textLeft = lbIncomeComment->mapTo(frame, QPoint(lbIncomeComment->indent(), 0)).x();
  QStyleOptionButton option;
  option.initFrom(chbIncomeInquiry);
  const QRect boxText = chbIncomeInquiry->style()->subElementRect(QStyle::SE_CheckBoxContents,
                                                                  &option, chbIncomeInquiry);
  QCOMPARE(textLeft, chbIncomeInquiry->mapTo(frame, boxText.topLeft()).x());
  QVERIFY(lbIncomeComment->geometry().top() - chbIncomeInquiry->geometry().bottom() <= 2);
  QCOMPARE(chbIncomeInquiry->accessibleDescription(), lbIncomeComment->text());
  QVERIFY(chbIncomeInquiry->isChecked());
  QTest::mouseClick(lbIncomeComment, Qt::LeftButton);
  QVERIFY(!chbIncomeInquiry->isChecked());
  QTest::mouseClick(lbIncomeComment, Qt::LeftButton);
  QVERIFY(chbIncomeInquiry->isChecked());

  chbIncomeInquiry->click();  // no income kind at all
  QVERIFY(!w.SectionButton(TSection::RussianIncome)->isEnabled());
  QVERIFY(!w.SectionButton(TSection::Deduction)->isEnabled());
  QVERIFY(w.SectionButton(TSection::PersonData)->isEnabled());
  QVERIFY(!w.Saved());
  chbIncomeBusiness->click();
  QVERIFY(w.SectionButton(TSection::BusinessIncome)->isEnabled());
  QVERIFY(w.SectionButton(TSection::Deduction)->isEnabled());
  QVERIFY(meSupposeIncome->isEnabled());
  meSupposeIncome->setText(u"1000"_qs);
  prompter.Answer(TAnswer::Yes);  // the supposed income goes with the kind
  chbIncomeBusiness->click();
  QVERIFY(meSupposeIncome->text().isEmpty());
  frame->StoreData();
  QVERIFY(w.Document().SupposeIncome.IsZero());
  QCOMPARE(int(w.Document().Sections()), 0);

  // Counting by hand stores the typed number.
  chbAutoCalculateApp->click();
  QVERIFY(meAppendixes->isEnabled());
  meAppendixes->setText(u"5"_qs);
  frame->StoreData();
  QCOMPARE(w.Document().DocumentsTotal(), 5u);
  QVERIFY(!w.Document().AutoCountDocuments);
}

void TFormMainTest::sectionTableWalk() {
  TScriptedPrompter prompter;
  TFormMain w({}, nullptr, dir_.path(), &prompter);
  w.show();
  Inspection(w)->setText(u"7701"_qs);  // the conditions pass their check
  CompletePerson(w.Document());        // and so does the taxpayer
  auto* frame = w.ActiveFrame();
  const QList<QCheckBox*> kinds = {Child<QCheckBox>(frame, u"chbIncomeInquiry"),
                                   Child<QCheckBox>(frame, u"chbIncomeCurrency"),
                                   Child<QCheckBox>(frame, u"chbIncomeBusiness")};
  // Income kinds ticked -> enabled buttons in column order: conditions,
  // personal data, Russia, currency, business, deductions.
  const struct {
    int kinds;
    const char* enabled;
  } rules[] = {{0, "110000"}, {1, "111001"}, {2, "110101"}, {4, "110011"}, {7, "111111"}};
  for (const auto& rule : rules) {
    for (int bit = 0; bit < 3; ++bit)
      if (kinds[bit]->isChecked() != bool(rule.kinds & (1 << bit))) kinds[bit]->click();
    QString enabled;
    for (const TSectionEntry& entry : SectionTable())
      enabled += w.SectionButton(entry.Section)->isEnabled() ? u'1' : u'0';
    QCOMPARE(enabled, QString::fromLatin1(rule.enabled));
  }

  // Every section of the table through its button: its frame shown, its
  // button down and captioned, a host with its sub-section buttons.
  QCOMPARE(int(SectionTable().size()), 6);
  int top = 0;
  for (const TSectionEntry& entry : SectionTable()) {
    TFlashButton* button = w.SectionButton(entry.Section);
    QCOMPARE(button->objectName(), entry.ButtonName);
    QCOMPARE(button->Caption(), entry.Caption);
    QCOMPARE(button->toolTip(), entry.Hint);
    QCOMPARE(button->geometry(), QRect(0, top, 185, 71));
    top += 71;
    Click(button);
    QCOMPARE(w.ActiveSection(), entry.Section);
    QCOMPARE(w.ActiveFrame()->objectName(), entry.FrameName);
    QVERIFY(w.ActiveFrame()->isVisible());
    QCOMPARE(w.ActiveFrame()->parentWidget(), w.PnlFormContainer);
    QCOMPARE(w.ActiveButton(), button);
    for (const TSectionEntry& other : SectionTable())
      QCOMPARE(w.SectionButton(other.Section)->Down(), other.Section == entry.Section);
    auto* host = qobject_cast<THostFrame*>(w.ActiveFrame());
    QCOMPARE(host != nullptr, !entry.SubFrames.empty());
    for (size_t i = 0; host && i < entry.SubFrames.size(); ++i) {
      QCOMPARE(host->Button(int(i))->objectName(), entry.SubFrames[i].ButtonName);
      QCOMPARE(host->Button(int(i))->toolTip(), entry.SubFrames[i].Hint);
    }
    QCOMPARE(w.PnlFormContainer->findChildren<TThinkingFrame*>(Qt::FindDirectChildrenOnly).size(),
             1);
  }
  QVERIFY(prompter.Events().empty());
  QVERIFY(!w.Saved());  // the ticked boxes were edits; walking the sections was not

  // Every code of the whole check leads to a section of the table.
  const std::pair<uint16_t, std::pair<TSection, int>> targets[] = {
      {1, {TSection::InitialData, -1}},   {2, {TSection::PersonData, 0}},
      {3, {TSection::PersonData, 1}},     {4, {TSection::RussianIncome, 0}},
      {5, {TSection::RussianIncome, 1}},  {6, {TSection::RussianIncome, 2}},
      {7, {TSection::ForeignIncome, -1}}, {8, {TSection::BusinessIncome, -1}},
      {9, {TSection::Deduction, 0}},      {10, {TSection::Deduction, 1}}};
  for (const auto& [code, where] : targets) {
    const std::optional<TCheckTarget> target = CheckTarget(code);
    QVERIFY(target);
    QCOMPARE(target->Section, where.first);
    QCOMPARE(target->SubIndex, where.second);
  }
  QVERIFY(!CheckTarget(0));
  QVERIFY(!CheckTarget(11));
}

void TFormMainTest::toolBarSettings() {
  TScriptedPrompter prompter;
  {
    TFormMain w({}, nullptr, dir_.path(), &prompter);
    QVERIFY(w.N16->isChecked());
    QVERIFY(w.N17->isChecked());
    QCOMPARE(w.fbPrint->size(), QSize(80, 47));
    QCOMPARE(w.fbPrint->Caption(), u"Печать"_qs);
    w.N17->trigger();
    QCOMPARE(w.fbPrint->size(), QSize(35, 35));
    QVERIFY(w.fbPrint->Caption().isEmpty());
    w.N16->trigger();  // hidden
    QVERIFY(w.CoolBarButtons->isHidden());
    w.N16->trigger();
    QVERIFY(!w.CoolBarButtons->isHidden());
    QCOMPARE(w.CoolBarButtons->minimumHeight(), 38);
  }
  {
    // Read back at the next start.
    TFormMain w({}, nullptr, dir_.path(), &prompter);
    QVERIFY(!w.N17->isChecked());
    QCOMPARE(w.fbPrint->size(), QSize(35, 35));
    w.PrintDoc->setEnabled(false);  // an action change must not bring the caption back
    QVERIFY(w.fbPrint->Caption().isEmpty());
    w.N17->trigger();
    QCOMPARE(w.fbPrint->size(), QSize(80, 47));
    QCOMPARE(w.fbPrint->Caption(), u"Печать"_qs);
    QCOMPARE(w.CoolBarButtons->minimumHeight(), 50);
  }
}

void TFormMainTest::settingsIgnoreCase() {
  QTemporaryDir dir;
  const QString file = dir.filePath(u"s.ini"_qs);
  TSettings s(file);
  QVERIFY(!s.CanRead());
  QVERIFY(!s.ReadInteger(u"wTop"_qs));
  QVERIFY(s.WriteInteger(u"wTop"_qs, 120));
  QCOMPARE(s.ReadInteger(u"WTop"_qs), std::optional<int>(120));
  QVERIFY(s.WriteInteger(u"WTOP"_qs, 7));  // one value whatever the spelling
  QCOMPARE(TSettings(file).ReadInteger(u"wtop"_qs), std::optional<int>(7));
  QCOMPARE(QSettings(file, QSettings::IniFormat).allKeys().size(), 1);
  QVERIFY(s.WriteBool(u"FullScreen"_qs, true));
  QCOMPARE(TSettings(file).ReadBool(u"fullscreen"_qs), std::optional<bool>(true));

  // The program's own store goes to the user's config directory.
  {
    TSettings program;
    QVERIFY(program.WriteBool(u"TextLabels"_qs, false));
  }
  QVERIFY(QFile::exists(config_.filePath(u"Вектран ТАРК России/Фиснар.ini"_qs)));

  // A store that cannot be written takes nothing.
  QFile locked(dir.filePath(u"ro.ini"_qs));
  locked.open(QIODevice::WriteOnly);
  locked.close();
  locked.setPermissions(QFile::ReadOwner);
  if (!QFileInfo(locked.fileName()).isWritable()) {  // root writes anyway
    TSettings ro(locked.fileName());
    QVERIFY(!ro.WriteBool(u"x"_qs, true));
  }
}

void TFormMainTest::placementRules_data() {
  QTest::addColumn<bool>("opened");
  QTest::addColumn<bool>("full");
  QTest::addColumn<QList<int>>("stored");    // left, top, width, height; -1 absent
  QTest::addColumn<QList<int>>("expected");  // left, top, width, height, maximized
  // Screen 1280 wide, work area 1000 high: the default is 80 % of each,
  // 1024 x 800, centred.
  QTest::newRow("first start") << true << false << QList<int>{-1, -1, -1, -1}
                               << QList<int>{128, 100, 1024, 800, 0};
  QTest::newRow("no key") << false << false << QList<int>{10, 10, 900, 700}
                          << QList<int>{128, 100, 1024, 800, 0};
  QTest::newRow("stored bounds") << true << false << QList<int>{10, 20, 900, 700} << QList<int>{10, 20, 900, 700, 0};
  QTest::newRow("stored bounds below the default")
      << true << false << QList<int>{10, 20, 800, 571} << QList<int>{10, 20, 800, 571, 0};
  QTest::newRow("maximised: bounds ignored")
      << true << true << QList<int>{10, 20, 900, 700} << QList<int>{128, 100, 1024, 800, 1};
  QTest::newRow("negative left and top") << true << false << QList<int>{-50, -30, 900, 700} << QList<int>{0, 0, 900, 700, 0};
  QTest::newRow("beyond the right edge")
      << true << false << QList<int>{1000, 20, 900, 700} << QList<int>{256, 20, 1024, 700, 0};
  QTest::newRow("beyond the bottom")
      << true << false << QList<int>{10, 600, 900, 700} << QList<int>{10, 200, 900, 800, 0};
}

void TFormMainTest::placementRules() {
  QFETCH(bool, opened);
  QFETCH(bool, full);
  QFETCH(QList<int>, stored);
  QFETCH(QList<int>, expected);
  TStoredPlacement s;
  s.KeyOpened = opened;
  s.FullScreen = full;
  auto take = [](int v) { return v < 0 && v == -1 ? std::nullopt : std::optional<int>(v); };
  s.Left = stored[0] == -1 ? std::nullopt : std::optional<int>(stored[0]);
  s.Top = take(stored[1]);
  s.Width = take(stored[2]);
  s.Height = take(stored[3]);
  const TPlacement p = ComputePlacement(s, 1280, 1000);
  QCOMPARE((QList<int>{p.Left, p.Top, p.Width, p.Height, int(p.Maximized)}), expected);
  // A small screen: never below the smallest size, centring never negative.
  const TPlacement small = ComputePlacement(TStoredPlacement{}, 640, 480);
  QCOMPARE((QList<int>{small.Left, small.Top, small.Width, small.Height}),
           (QList<int>{0, 0, 800, 571}));
  // 1024 x 768 with a 32-pixel panel: 819 x 588, odd differences truncated.
  const TPlacement vga = ComputePlacement(TStoredPlacement{}, 1024, 736);
  QCOMPARE((QList<int>{vga.Left, vga.Top, vga.Width, vga.Height}), (QList<int>{102, 74, 819, 588}));
}

void TFormMainTest::faultListPlacement_data() {
  QTest::addColumn<QList<int>>("owner");     // left, top, width, height
  QTest::addColumn<QList<int>>("workArea");  // left, top, width, height
  QTest::addColumn<QList<int>>("expected");  // the list's left, top, width, height
  // The list asks for 760 x 320 in every row.
  QTest::newRow("room to the right")
      << QList<int>{102, 74, 819, 588} << QList<int>{0, 0, 1920, 1040}
      << QList<int>{921, 74, 760, 320};
  QTest::newRow("room to the left only")
      << QList<int>{1000, 100, 900, 600} << QList<int>{0, 0, 1920, 1040}
      << QList<int>{240, 100, 760, 320};
  QTest::newRow("1024 x 768: over the lower half")
      << QList<int>{102, 74, 819, 588} << QList<int>{0, 0, 1024, 736}
      << QList<int>{131, 368, 760, 320};
  QTest::newRow("window fills the screen: kept on it")
      << QList<int>{0, 0, 800, 571} << QList<int>{0, 0, 800, 600} << QList<int>{20, 280, 760, 320};
  QTest::newRow("screen narrower than the list")
      << QList<int>{0, 0, 640, 480} << QList<int>{0, 0, 640, 480} << QList<int>{0, 160, 640, 320};
  QTest::newRow("beside a low window: lifted onto the screen")
      << QList<int>{0, 900, 600, 180} << QList<int>{0, 0, 1920, 1080}
      << QList<int>{600, 760, 760, 320};
  QTest::newRow("second screen with a panel")
      << QList<int>{2000, 100, 800, 600} << QList<int>{1920, 30, 1280, 994}
      << QList<int>{2020, 400, 760, 320};
}

void TFormMainTest::faultListPlacement() {
  QFETCH(QList<int>, owner);
  QFETCH(QList<int>, workArea);
  QFETCH(QList<int>, expected);
  const TBox p = PlaceBesideOwner({owner[0], owner[1], owner[2], owner[3]}, 760, 320,
                                  {workArea[0], workArea[1], workArea[2], workArea[3]});
  QCOMPARE((QList<int>{p.Left, p.Top, p.Width, p.Height}), expected);
}

// Shown the first time, the fault list stands whole on the screen and leaves
// the window's upper part (section buttons, commands) uncovered; moved by the
// user, closed and opened again, it comes back where the user put it.
void TFormMainTest::faultListOpensBesideTheWindow() {
  TScriptedPrompter prompter;
  TFakeLibrary library;
  TFormMain w({}, &library, dir_.path(), &prompter);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  w.CheckDocExecute();
  TfmFaultList* list = w.FaultList();
  QVERIFY(list && list->isVisible());
  QVERIFY(QTest::qWaitForWindowExposed(list));
  const QRect work = w.screen()->availableGeometry();
  const QRect shown = list->frameGeometry();
  const QRect main = w.frameGeometry();
  const auto box = [](const QRect& r) {
    return u"%1,%2 %3x%4"_qs.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  QVERIFY2(work.contains(shown), qPrintable(box(shown) + u" off "_qs + box(work)));
  QVERIFY(shown.topLeft() != work.topLeft());  // not left at the corner
  QVERIFY2(!shown.intersects(main) || shown.top() >= main.top() + main.height() / 3,
           qPrintable(box(shown) + u" over the window at "_qs + box(main)));

  list->move(15, 25);
  QTRY_COMPARE(list->pos(), QPoint(15, 25));
  list->close();
  QVERIFY(!list->isVisible());
  w.CheckDocExecute();
  QCOMPARE(w.FaultList(), list);
  QVERIFY(list->isVisible());
  QCOMPARE(list->pos(), QPoint(15, 25));
}

// "Проверить" lists every fault at once, in the order of the check, and asks
// nothing; a row leads to its control as "Исправить" does, the list stays
// open and follows the mending; with no fault left it says so and shows the
// result.
void TFormMainTest::checkCommand() {
  TScriptedPrompter prompter;
  TFakeLibrary library;
  library.summary =
      "02.1 100000.0000\n02.2 0.0000\n02.3 100000.0000\n02.7 13000.0000\n"
      "02.8 14000.0000\n02.9 1000.0000\n02.10 0.0000\n";
  TFormMain w({}, &library, dir_.path(), &prompter);
  w.show();
  CompletePerson(w.Document());
  w.Document().PersonInformation.Patronymic.clear();
  // Two sources whose tax is more than their income: a row each.
  test_support::AddThirteen(w.Document(), {{2000, test_support::R(100)}}, test_support::R(200));
  test_support::AddThirteen(w.Document(), {{2000, test_support::R(100)}});
  test_support::AddThirteen(w.Document(), {{2000, test_support::R(100)}}, test_support::R(300));

  w.CheckDocExecute();
  TfmFaultList* list = w.FaultList();
  QVERIFY(list && list->isVisible());
  auto rows = [list] {
    QStringList out;
    for (int i = 0; i < list->List()->topLevelItemCount(); ++i)
      out << list->List()->topLevelItem(i)->text(0) + u" | "_qs +
                 list->List()->topLevelItem(i)->text(1);
    return out;
  };
  const QString tooMuchTax =
      u"Доходы, облагаемые по ставке 13% | По данному источнику выплаты общая сумма дохода меньше удержанной суммы"_qs;
  QCOMPARE(rows(), (QStringList{u"Задание условий | Не введен номер инспекции"_qs,
                                u"Сведения о декларанте | Не введено отчество"_qs, tooMuchTax,
                                tooMuchTax}));
  QCOMPARE(list->Faults()[3].Fault.Focus, uint16_t(3));  // the third source
  QVERIFY(prompter.Events().empty());

  // Nothing is cut, even in a narrow list: the section column holds its
  // longest name, and a message longer than its column wraps onto a row
  // tall enough for all its lines. "Проверить" again keeps the rows.
  list->resize(520, 300);
  QTRY_COMPARE(list->width(), 520);
  w.CheckDocExecute();  // the list filled again at its new width
  QTreeWidget* tree = list->List();
  const QFontMetrics metrics(tree->font());
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = tree->topLevelItem(i);
    QVERIFY2(metrics.horizontalAdvance(item->text(0)) < tree->columnWidth(0), qPrintable(item->text(0)));
  }
  const int oneLine = tree->visualItemRect(tree->topLevelItem(0)).height();
  const int message = tree->columnWidth(1) - 8;
  QVERIFY(metrics.horizontalAdvance(tooMuchTax.section(u" | "_qs, 1)) > message);
  const QRect wrapped = metrics.boundingRect(QRect(0, 0, message, 10000), Qt::TextWordWrap,
                                             tooMuchTax.section(u" | "_qs, 1));
  QVERIFY(wrapped.height() >= 2 * metrics.height());
  QVERIFY2(tree->visualItemRect(tree->topLevelItem(2)).height() >= wrapped.height(),
           qPrintable(QString::number(tree->visualItemRect(tree->topLevelItem(2)).height())));
  QVERIFY(tree->visualItemRect(tree->topLevelItem(2)).height() > oneLine);

  // Enter on the second row: the name sub-section, "Отчество" focused.
  list->List()->setCurrentItem(list->List()->topLevelItem(1));
  QTest::keyClick(list->List(), Qt::Key_Return);
  QCOMPARE(w.ActiveSection(), TSection::PersonData);
  auto* host = qobject_cast<THostFrame*>(w.ActiveFrame());
  QVERIFY(host);
  QCOMPARE(host->ActiveIndex(), 0);
  auto* patronymic = Child<TMaskedEdit>(host->ActiveFrame(), u"mePatronymic");
  QCOMPARE(host->ActiveFrame()->focusWidget(), patronymic);
  QVERIFY(list->isVisible());

  // Mended where it led: the row goes, the list stays.
  QTest::keyClicks(patronymic, u"P"_qs);
  QTRY_COMPARE(list->List()->topLevelItemCount(), 3);
  QCOMPARE(list->List()->topLevelItem(1)->text(1), tooMuchTax.section(u" | "_qs, 1));

  // A double click on the last row selects its source in the 13 % incomes.
  const QRect last = list->List()->visualItemRect(list->List()->topLevelItem(2));
  QTest::mouseClick(list->List()->viewport(), Qt::LeftButton, {}, last.center());
  QCOMPARE(w.ActiveSection(), TSection::PersonData);  // a click only chooses
  QTest::mouseDClick(list->List()->viewport(), Qt::LeftButton, {}, last.center());
  QCOMPARE(w.ActiveSection(), TSection::RussianIncome);
  auto* thirteen =
      qobject_cast<TfrThirteenPercent*>(qobject_cast<THostFrame*>(w.ActiveFrame())->ActiveFrame());
  QVERIFY(thirteen);
  QCOMPARE(thirteen->CurrentSource(), 2);

  // Nothing left: the list says so and shows what the declaration comes to.
  w.Document().InspectionNumber = "7701";
  w.Document().ThirteenPercentList()->Get(0).HoldSum = Money();
  thirteen->findChild<QLineEdit*>(u"meHoldSum"_qs)->clear();  // the source shown
  w.CheckDocExecute();
  QCOMPARE(list->List()->topLevelItemCount(), 0);
  QCOMPARE(list->State(), u"Проверка декларации завершена успешно"_qs);
  QStringList result;
  for (int i = 0; i < list->ResultList()->topLevelItemCount(); ++i)
    result << list->ResultList()->topLevelItem(i)->text(0) + u" "_qs +
                  list->ResultList()->topLevelItem(i)->text(1);
  QCOMPARE(result,
           (QStringList{u"Доходы 100 000,00"_qs, u"Вычеты 0,00"_qs, u"Налоговая база 100 000,00"_qs,
                        u"Налог исчислен 13 000,00"_qs, u"Удержано и уплачено 14 000,00"_qs,
                        u"Налог к возврату 1 000,00"_qs}));
  QVERIFY(prompter.Events().empty());
  QVERIFY(library.calls.empty());
}

void TFormMainTest::checkLeadsToSection() {
  TScriptedPrompter prompter;
  TFormMain w({}, nullptr, dir_.path(), &prompter);
  CompletePerson(w.Document());
  Inspection(w)->setText(u"7701"_qs);
  w.Document().PersonInformation.Patronymic.clear();
  prompter.CheckAll(check_answer::kFix);
  QCOMPARE(w.RunCheck(), 1);
  QCOMPARE(w.ActiveSection(), TSection::PersonData);
  QVERIFY(w.SectionButton(TSection::PersonData)->Down());
  auto* host = qobject_cast<THostFrame*>(w.ActiveFrame());
  QVERIFY(host);
  QCOMPARE(host->ActiveIndex(), 0);
  auto* patronymic = Child<TMaskedEdit>(host->ActiveFrame(), u"mePatronymic");
  QCOMPARE(host->ActiveFrame()->focusWidget(), patronymic);

  // Typed where the check led; a missing region then leads to the address
  // sub-section and opens its picker.
  patronymic->setText(u"P"_qs);
  w.Document().PersonInformation.RegionCode = 0;
  prompter.CheckAll(check_answer::kFix).Dialog([](QDialog&) { return int(QDialog::Rejected); });
  QCOMPARE(w.RunCheck(), 1);
  QCOMPARE(host->ActiveIndex(), 1);
  QVERIFY(host->Button(1)->Down());
  QCOMPARE(prompter.Texts(TKind::Dialog), QStringList{u"fmRegionName"_qs});
  QCOMPARE(host->ActiveFrame()->focusWidget()->objectName(), u"meRegionCode"_qs);
  QCOMPARE(w.Document().PersonInformation.Patronymic, std::string("P"));

  // "Отмена" leads nowhere.
  prompter.CheckAll(check_answer::kSkip);
  QCOMPARE(w.RunCheck(), 2);
  QCOMPARE(w.ActiveSection(), TSection::PersonData);

  // A new declaration stops at the inspection number and goes back there.
  prompter.Answer(TAnswer::No);
  w.CreateDocExecute();
  Click(w.SectionButton(TSection::PersonData));  // skipped: unexpected check answers "Пропустить"
  prompter.Clear();
  prompter.CheckAll(check_answer::kFix);
  QCOMPARE(w.RunCheck(), 1);
  QCOMPARE(prompter.Texts(TKind::CheckAllError), QStringList{u"Не введен номер инспекции"_qs});
  QCOMPARE(w.ActiveSection(), TSection::InitialData);
  QVERIFY(w.SectionButton(TSection::InitialData)->Down());
}

using TPersonChange = std::function<void(mTPersonInformation&)>;

void TFormMainTest::personFaultsLandOnTheirControls_data() {
  QTest::addColumn<TPersonChange>("change");
  QTest::addColumn<QString>("message");
  QTest::addColumn<int>("subFrame");
  QTest::addColumn<QString>("focused");
  QTest::addColumn<QString>("picker");  // the picker the fix opens, if any
  auto row = [](const char* name, TPersonChange c, const QString& message, int sub,
                const char* focused, const QString& picker = {}) {
    QTest::newRow(name) << c << message << sub << QString::fromLatin1(focused) << picker;
  };
  row("surname", [](auto& p) { p.SurName.clear(); }, u"Не введена фамилия"_qs, 0, "meSurName");
  row("name", [](auto& p) { p.Name.clear(); }, u"Не введено имя"_qs, 0, "meName");
  row("INN", [](auto& p) { p.INN = "123"; }, u"Длина ИНН должна быть равна 12 цифрам"_qs, 0, "meINN");
  row(
      "document kind", [](auto& p) { p.DocType = 0; },
      u"Не указан документ, удостоверяющий личность"_qs, 0, "meDocTypeCode", u"fmDocType"_qs);
  row("series", [](auto& p) { p.Serial.clear(); },
      u"Не указаны серия и номер документа, удостоверяющего личность"_qs, 0, "meSerial");
  row(
      "14 years", [](auto& p) { p.RegDate = dates::EncodeDate(1984, 5, 1); },
      u"Дата выдачи документа должна быть больше даты рождения как минимум на 14 лет"_qs, 0,
      "dtRegDate");
  row(
      "days",
      [](auto& p) {
        p.IsForeigner = true;
        p.InnerDays = "100";
        p.Citizenship = "X";
      },
      u"Число дней пребывания для резидента должно быть в пределах от 183 до 365"_qs, 0,
      "meInnerDays");
  row(
      "citizenship",
      [](auto& p) {
        p.IsForeigner = true;
        p.InnerDays = "200";
      },
      u"Не указано гражданство"_qs, 0, "meCitizenship");
  row(
      "region", [](auto& p) { p.RegionCode = 0; },
      u"Не указан регион постоянного местожительства"_qs, 1, "meRegionCode", u"fmRegionName"_qs);
  row(
      "settlement or street", [](auto& p) { p.Street.clear(); },
      u"Не указан населенный пункт (село, поселок) или улица (проспект, переулок)"_qs, 1, "meArea");
}

// "Исправить" in the whole check opens the section, the sub-frame and the
// very control (or picker) that the section's own check leads to.
void TFormMainTest::personFaultsLandOnTheirControls() {
  QFETCH(TPersonChange, change);
  QFETCH(QString, message);
  QFETCH(int, subFrame);
  QFETCH(QString, focused);
  QFETCH(QString, picker);
  TScriptedPrompter prompter;
  TFormMain w({}, nullptr, dir_.path(), &prompter);
  CompletePerson(w.Document());
  Inspection(w)->setText(u"7701"_qs);
  change(w.Document().PersonInformation);
  prompter.CheckAll(check_answer::kFix);
  if (!picker.isEmpty()) prompter.Dialog([](QDialog&) { return int(QDialog::Rejected); });
  QCOMPARE(w.RunCheck(), 1);
  QCOMPARE(prompter.Texts(TKind::CheckAllError), QStringList{message});
  QCOMPARE(prompter.Events().front().Section, u"Сведения о декларанте"_qs);
  QCOMPARE(w.ActiveSection(), TSection::PersonData);
  auto* host = qobject_cast<THostFrame*>(w.ActiveFrame());
  QVERIFY(host);
  QCOMPARE(host->ActiveIndex(), subFrame);
  QVERIFY(host->Button(subFrame)->Down());
  QCOMPARE(host->ActiveFrame()->objectName(),
           subFrame == 0 ? u"frPersonNaim"_qs : u"frPersonAddress"_qs);
  QCOMPARE(prompter.Texts(TKind::Dialog), picker.isEmpty() ? QStringList() : QStringList{picker});
  QVERIFY(host->ActiveFrame()->focusWidget());
  QCOMPARE(host->ActiveFrame()->focusWidget()->objectName(), focused);
}

using TDocChange = std::function<void(mTDeclaration&)>;

void TFormMainTest::incomeFaultsSelectTheirSource_data() {
  QTest::addColumn<TDocChange>("change");
  QTest::addColumn<QString>("message");
  QTest::addColumn<int>("section");
  QTest::addColumn<int>("subFrame");  // -1: the section has no sub-frames
  QTest::addColumn<QString>("frame");
  QTest::addColumn<int>("selected");  // the source row the fix selects
  QTest::addColumn<QString>("focused");
  auto thirteen = [](mTDeclaration& d, int count) {
    d.SetSections(mTDeclaration::kSectionRussian);
    auto* list = d.ThirteenPercentList();
    for (int i = 0; i < count; ++i) {
      mTThirteenPercent& s = list->Get(list->Add());
      s.SourseName = "S";
      mTSourseIncome e;
      e.IncomeCode = 2000;
      e.IncomeSum = Money::FromRoubles(1000);
      s.AddIncome(e);
    }
  };
  QTest::newRow("13 %: tax above income")
      << TDocChange([thirteen](mTDeclaration& d) {
           thirteen(d, 3);
           d.ThirteenPercentList()->Get(1).HoldSum = Money::FromRoubles(1001);
         })
      << u"По данному источнику выплаты общая сумма дохода меньше удержанной суммы"_qs
      << int(TSection::RussianIncome) << 0 << u"TfrThirteenPercent"_qs << 1 << u"lvSourseIncomeInfo"_qs;
  QTest::newRow("13 %: months do not add up")
      << TDocChange([thirteen](mTDeclaration& d) {
           thirteen(d, 3);
           d.ThirteenPercentList()->Get(2).PrimaryWorkplace = true;
         })
      << u"Общая сумма дохода отличается от суммы доходов по месяцам (возможно, Вы забыли "
         u"разнести по месяцам "
         u"доходы от продажи имущества и ценных бумаг (7-й пункт справки о доходах))"_qs
      << int(TSection::RussianIncome) << 0 << u"TfrThirteenPercent"_qs << 2
      << u"lvSourseIncomeInfo"_qs;
  auto currency = [](mTDeclaration& d) -> mTCurrencyIncome& {
    d.SetSections(mTDeclaration::kSectionCurrency);
    for (int i = 0; i < 2; ++i) {
      mTCurrencyIncome& c = d.CurrencyIncomeList()->Get(d.CurrencyIncomeList()->Add());
      c.SourseName = "S";
      c.CurrencyCode = "840";
      c.Units = 1;
      c.Rate = Money::FromRoubles(31);
      c.IncomeCode = 2000;
      c.SetIncomeCurrencySum(Money::FromRoubles(100));
    }
    return d.CurrencyIncomeList()->Get(1);
  };
  QTest::newRow("currency: no income sum")
      << TDocChange([currency](mTDeclaration& d) { currency(d).SetIncomeCurrencySum(Money()); })
      << u"По данному источнику выплаты не указана сумма дохода"_qs << int(TSection::ForeignIncome)
      << -1 << u"TfrCurrency"_qs << 1 << u"meIncomeCurrencySum"_qs;
  QTest::newRow("currency: no code")
      << TDocChange([currency](mTDeclaration& d) { currency(d).CurrencyCode.clear(); })
      << u"По данному источнику выплаты не указан код валюты"_qs << int(TSection::ForeignIncome)
      << -1 << u"TfrCurrency"_qs << 1 << u"meCurrencyCode"_qs;
}

// "Исправить" on an income fault opens the section (and sub-frame) with the
// failing source selected in its list.
void TFormMainTest::incomeFaultsSelectTheirSource() {
  QFETCH(TDocChange, change);
  QFETCH(QString, message);
  QFETCH(int, section);
  QFETCH(int, subFrame);
  QFETCH(QString, frame);
  QFETCH(int, selected);
  QFETCH(QString, focused);
  TScriptedPrompter prompter;
  TFormMain w({}, nullptr, dir_.path(), &prompter);
  CompletePerson(w.Document());
  Inspection(w)->setText(u"7701"_qs);
  change(w.Document());
  // The conditions on screen are stored before the check: show the kinds of
  // income the change declared.
  const uint8_t kinds = w.Document().Sections();
  Child<QCheckBox>(w.ActiveFrame(), u"chbIncomeInquiry")
      ->setChecked(kinds & mTDeclaration::kSectionRussian);
  Child<QCheckBox>(w.ActiveFrame(), u"chbIncomeCurrency")
      ->setChecked(kinds & mTDeclaration::kSectionCurrency);
  prompter.CheckAll(check_answer::kFix);
  QCOMPARE(w.RunCheck(), 1);
  QCOMPARE(prompter.Texts(TKind::CheckAllError), QStringList{message});
  QCOMPARE(int(w.ActiveSection()), section);
  QWidget* active = w.ActiveFrame();
  if (subFrame >= 0) {
    auto* host = qobject_cast<THostFrame*>(active);
    QVERIFY(host);
    QCOMPARE(host->ActiveIndex(), subFrame);
    QVERIFY(host->Button(subFrame)->Down());
    active = host->ActiveFrame();
  }
  QCOMPARE(QString::fromLatin1(active->metaObject()->className()), frame);
  auto* sources = active->findChild<QTreeWidget*>(u"lvSourseIncomeInfo"_qs);
  QVERIFY(sources);
  QCOMPARE(sources->indexOfTopLevelItem(sources->currentItem()), selected);
  QVERIFY(sources->currentItem()->isSelected());
  QVERIFY(active->focusWidget());
  QCOMPARE(active->focusWidget()->objectName(), focused);
}

void TFormMainTest::handOffs() {
  TScriptedPrompter prompter;
  TFakeLibrary library;
  TFormMain w({}, &library, dir_.path(), &prompter);
  library.window = &w;
  w.show();
  CompletePerson(w.Document());
  Inspection(w)->setText(u"7701"_qs);

  w.PreviewDocExecute();
  w.PrintDocExecute();
  w.ExportDocExecute();
  QCOMPARE(library.calls.size(), size_t(3));
  QCOMPARE(library.calls[0].Kind, u"Report"_qs);
  QCOMPARE(library.calls[0].Mode, 1);
  QCOMPARE(library.calls[1].Kind, u"Print"_qs);
  QCOMPARE(library.calls[2].Kind, u"FileOut"_qs);
  for (const auto& c : library.calls) {
    QVERIFY(!c.WindowEnabled);
    QCOMPARE(c.Block.size(), qsizetype(w.Document().EstimateSize()));
    QVERIFY(c.Block.startsWith("DLSG"));
  }
  QVERIFY(w.isEnabled());

  // A failing check let pass: preview without printing; print and export stop.
  library.calls.clear();
  Inspection(w)->clear();
  prompter.CheckAll(check_answer::kSkip)
      .CheckAll(check_answer::kSkip)
      .CheckAll(check_answer::kSkip);
  w.PreviewDocExecute();
  w.PrintDocExecute();
  w.ExportDocExecute();
  QCOMPARE(library.calls.size(), size_t(1));
  QCOMPARE(library.calls[0].Mode, 0);
  // "Исправить" stops the preview too.
  prompter.CheckAll(check_answer::kFix);
  w.PreviewDocExecute();
  QCOMPARE(library.calls.size(), size_t(1));

  // An error inside the library: shown, and the window is usable again.
  Inspection(w)->setText(u"7701"_qs);
  library.fail = true;
  w.PrintDocExecute();
  QVERIFY(w.isEnabled());
  QCOMPARE(prompter.Errors(), QStringList{u"Ошибка в библиотеке"_qs});
  QVERIFY(prompter.Unexpected().isEmpty());
}

void TFormMainTest::printShortcutUnderRussianLayout() {
  TScriptedPrompter prompter;
  TFakeLibrary library;
  TFormMain w({}, &library, dir_.path(), &prompter);
  CompletePerson(w.Document());
  Inspection(w)->setText(u"7701"_qs);
  w.show();
  QApplication::setActiveWindow(&w);
  QVERIFY(QTest::qWaitForWindowActive(&w));
  Inspection(w)->setFocus();
  QTest::sendKeyEvent(QTest::Press, Inspection(w), Qt::Key(0x0417), u"з"_qs, Qt::ControlModifier);
  QTest::sendKeyEvent(QTest::Release, Inspection(w), Qt::Key(0x0417), u"з"_qs, Qt::ControlModifier);
  QTest::keyClick(Inspection(w), Qt::Key_P, Qt::ControlModifier);
  QTest::keyClick(Inspection(w), Qt::Key_F2, Qt::ControlModifier);
  QCOMPARE(library.calls.size(), size_t(3));
  QCOMPARE(library.calls[0].Kind, u"Print"_qs);
  QCOMPARE(library.calls[1].Kind, u"Print"_qs);
  QCOMPARE(library.calls[2].Kind, u"Report"_qs);
  QCOMPARE(Inspection(w)->text(), u"7701"_qs);  // nothing typed into the field
}

void TFormMainTest::helpMissing() {
  TScriptedPrompter prompter;
  TFormMain w({}, nullptr, dir_.path(), &prompter);
  w.HelpExecute();
  QCOMPARE(prompter.Errors(), QStringList{u"Не найден файл справки Fisnar.chm"_qs});
  const QString chm = QStringLiteral(FISNAR_HELP_FILE);
  if (!QFile::exists(chm)) QSKIP("the help file is built with the program");
  QFile::copy(chm, dir_.filePath(u"Fisnar.chm"_qs));
  w.HelpExecute();
  QVERIFY(w.HelpWindow());
  QVERIFY(w.HelpWindow()->isMaximized() || w.HelpWindow()->isVisible());
  QVERIFY(w.HelpWindow()->Browser()->toPlainText().contains(u"Работа с программой Фиснар"_qs));
  w.HelpWindow()->close();
}

void TFormMainTest::commandLineOptions() {
  QCOMPARE(DocumentArgument({}), std::nullopt);
  QCOMPARE(DocumentArgument({u"a.dcl"_qs}), std::optional<QString>(u"a.dcl"_qs));
  QCOMPARE(DocumentArgument({u"-P"_qs, u"a.dcl"_qs}), std::optional<QString>(u"a.dcl"_qs));
  QCOMPARE(DocumentArgument({u"a.dcl"_qs, u"b.dcl"_qs}), std::optional<QString>(u"a.dcl"_qs));
  QCOMPARE(DocumentArgument({u"-p"_qs, u"a"_qs, u"b"_qs}), std::nullopt);
  QCOMPARE(ParseCommandLine({u"--help"_qs}).Action, TCommandLine::TAction::Help);
  QCOMPARE(ParseCommandLine({u"-p"_qs, u"--version"_qs}).Action, TCommandLine::TAction::Version);
  QCOMPARE(ParseCommandLine({u"--bogus"_qs}).Action, TCommandLine::TAction::Error);
  const TCommandLine literal = ParseCommandLine({u"--"_qs, u"--help"_qs});
  QCOMPARE(literal.Action, TCommandLine::TAction::Run);
  QCOMPARE(literal.Arguments, QStringList{u"--help"_qs});
}

namespace {
TMaskedEdit* SurName(TFormMain& w) {
  return w.findChild<TMaskedEdit*>(u"meSurName"_qs);
}
}  // namespace

// Each stored change is one step; undo shows the section of the change with
// the value before it, redo the value after, and the save mark follows:
// undoing back to the saved state is no change.
void TFormMainTest::undoAndRedo() {
  TScriptedPrompter prompter;
  const QString file = Fixture(u"undo.dcl"_qs, 7701);
  TFormMain w({file}, nullptr, dir_.path(), &prompter);
  w.show();
  QVERIFY(!w.UndoDoc->isEnabled());
  Inspection(w)->setText(u"7702"_qs);
  QVERIFY(w.UndoDoc->isEnabled());
  Click(w.SectionButton(TSection::PersonData));
  prompter.Check(check_answer::kSkipAll);  // leaving the empty person
  SurName(w)->setText(u"Петров"_qs);
  Click(w.SectionButton(TSection::InitialData));
  QVERIFY(prompter.Done());
  QVERIFY(!w.Saved());

  w.UndoExecute();  // the surname, shown where it was typed
  QCOMPARE(w.ActiveSection(), TSection::PersonData);
  QVERIFY(w.SectionButton(TSection::PersonData)->Down());
  QCOMPARE(SurName(w)->text(), QString());
  w.UndoExecute();  // the inspection number
  QCOMPARE(w.ActiveSection(), TSection::InitialData);
  QCOMPARE(Inspection(w)->text(), u"7701"_qs);
  QVERIFY(w.Saved());  // back to the file as opened
  QVERIFY(!w.UndoDoc->isEnabled());
  w.UndoExecute();  // nothing more to undo
  QCOMPARE(Inspection(w)->text(), u"7701"_qs);

  w.RedoExecute();
  QCOMPARE(Inspection(w)->text(), u"7702"_qs);
  QVERIFY(!w.Saved());
  w.RedoExecute();
  QCOMPARE(w.ActiveSection(), TSection::PersonData);
  QCOMPARE(SurName(w)->text(), u"Петров"_qs);
  QVERIFY(!w.RedoDoc->isEnabled());

  // Saved here; an undo then a redo comes back to the saved state.
  w.SaveDocExecute();
  QVERIFY(w.Saved());
  w.UndoExecute();
  QVERIFY(!w.Saved());
  w.RedoExecute();
  QVERIFY(w.Saved());

  // A change after an undo drops what could have been redone.
  w.UndoExecute();
  SurName(w)->setText(u"Сидоров"_qs);
  w.RedoExecute();
  QCOMPARE(SurName(w)->text(), u"Сидоров"_qs);
  QVERIFY(!w.RedoDoc->isEnabled());
  // The menu and its keys.
  QCOMPARE(w.UndoDoc->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  QCOMPARE(w.RedoDoc->shortcuts(),
           (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                QKeySequence(Qt::CTRL | Qt::Key_Y)}));
  QVERIFY(prompter.Unexpected().isEmpty());
}

// A removal is one step: undone, the source is back in the document and in
// the list of its section.
void TFormMainTest::undoRemoval() {
  TScriptedPrompter prompter;
  mTDeclaration d = test_support::NewDeclaration(mTDeclaration::kSectionRussian);
  test_support::AddThirteen(d, {{2000, test_support::R(1000)}}).SourseName =
      test_support::W("Завод");
  const QString file = dir_.filePath(u"removal.dcl"_qs);
  d.SaveToFile(file.toStdString());
  TFormMain w({file}, nullptr, dir_.path(), &prompter);
  w.show();
  prompter.Check(check_answer::kSkipAll);
  Click(w.SectionButton(TSection::RussianIncome));
  auto* sources = w.findChild<QTreeWidget*>(u"lvSourseIncomeInfo"_qs);
  QCOMPARE(sources->topLevelItemCount(), 1);
  prompter.Answer(TAnswer::Yes);
  w.findChild<TFlashButton*>(u"fbDeleteSourseIncome"_qs)->Click();
  QCOMPARE(w.Document().ThirteenPercentList()->Count(), 0);
  QTest::qWait(0);  // the step is made once the click is over
  prompter.Check(check_answer::kSkipAll);
  Click(w.SectionButton(TSection::InitialData));

  w.UndoExecute();
  QCOMPARE(w.ActiveSection(), TSection::RussianIncome);
  QCOMPARE(w.Document().ThirteenPercentList()->Count(), 1);
  sources = w.findChild<QTreeWidget*>(u"lvSourseIncomeInfo"_qs);
  QCOMPARE(sources->topLevelItemCount(), 1);
  QCOMPARE(sources->topLevelItem(0)->text(0), u"Завод"_qs);
  QVERIFY(w.Saved());
  QVERIFY(prompter.Unexpected().isEmpty());
}

// The copy's files: the user's alone, replaced whole, and seen as left over
// by another program only once its writer is gone.
void TFormMainTest::recoveryCopyFiles() {
  QTemporaryDir dir;
  const QString copies = dir.filePath(u"recovery"_qs);
  auto writer = std::make_unique<TRecoveryCopy>(copies);
  QVERIFY(writer->Write("first", u"/docs/a.dcl"_qs));
  QVERIFY(writer->Write("second", u"/docs/a.dcl"_qs));
  const QStringList files = QDir(copies).entryList(QDir::Files);
  QCOMPARE(files.filter(u".dcl"_qs).size(), 1);
  QVERIFY(files.filter(u".tmp"_qs).isEmpty());
  for (const QString& f : files)
    QCOMPARE(QFile(QDir(copies).filePath(f)).permissions() &
                 ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
             QFileDevice::Permissions());
  QCOMPARE(QFile(copies).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
           QFileDevice::Permissions());

  TRecoveryCopy other(copies);
  QVERIFY(other.Orphans().empty());  // its program still runs
  writer.reset();                    // the program ended without discarding
  const auto orphans = other.Orphans();
  QCOMPARE(orphans.size(), size_t(1));
  QCOMPARE(orphans[0].DocumentFile, u"/docs/a.dcl"_qs);
  QCOMPARE(other.Read(orphans[0]).value_or(QByteArray()), QByteArray("second"));
  other.DiscardOrphan(orphans[0]);
  QVERIFY(other.Orphans().empty());

  // Discarded after a save or a normal close: nothing left to offer.
  {
    TRecoveryCopy closing(copies);
    QVERIFY(closing.Write("third", QString()));
    closing.Discard();
  }
  QVERIFY(other.Orphans().empty());
}

// An unsaved change left by a program that did not end normally: offered at
// the next start; "Да" shows it unsaved under its file's name, "Нет"
// discards it; a normal close leaves nothing.
void TFormMainTest::recoveryOffer() {
  TScriptedPrompter prompter;
  const QString file = Fixture(u"crash.dcl"_qs, 7701);
  const QString question = u"Восстановить несохраненные изменения документа «crash.dcl»?"_qs;
  auto crashed = std::make_unique<TFormMain>(QStringList{file}, nullptr, dir_.path(), &prompter);
  const QString copies = crashed->Recovery().Dir();
  Inspection(*crashed)->setText(u"7799"_qs);
  crashed->WriteRecoveryCopy();
  QVERIFY(crashed->Recovery().Written());
  // The window goes without its close: as far as the copy knows, a crash.
  const QString id = QDir(copies).entryList({u"*.dcl"_qs}).value(0);
  QVERIFY(!id.isEmpty());
  QFile::copy(QDir(copies).filePath(id), dir_.filePath(u"kept.dcl"_qs));
  crashed.reset();

  {
    TFormMain w({file}, nullptr, dir_.path(), &prompter);
    prompter.Answer(TAnswer::Yes);
    w.OfferRecovery();
    QCOMPARE(prompter.Texts(TKind::Question), QStringList{question});
    QCOMPARE(Inspection(w)->text(), u"7799"_qs);
    QCOMPARE(w.windowTitle(), u"crash.dcl - Фиснар"_qs);
    QCOMPARE(w.DocumentFileName(), file);
    QVERIFY(!w.Saved());
    // The copy now belongs to this window; a close without saving ends it.
    QCOMPARE(QDir(copies).entryList({u"*.dcl"_qs}).size(), 1);
    prompter.Answer(TAnswer::No);
    QVERIFY(w.close());
    QVERIFY(QDir(copies).entryList({u"*.dcl"_qs}).isEmpty());
  }
  QFile::copy(dir_.filePath(u"kept.dcl"_qs), QDir(copies).filePath(u"1-2.dcl"_qs));
  {
    prompter.Clear();
    TFormMain w({file}, nullptr, dir_.path(), &prompter);
    prompter.Answer(TAnswer::No);
    w.OfferRecovery();
    QCOMPARE(Inspection(w)->text(), u"7701"_qs);
    QVERIFY(w.Saved());
    QVERIFY(QDir(copies).entryList({u"*.dcl"_qs}).isEmpty());
    w.OfferRecovery();  // nothing left to offer
    QCOMPARE(prompter.Texts(TKind::Question).size(), 1);
  }
}

QTEST_MAIN(TFormMainTest)
#include "form_main_test.moc"
