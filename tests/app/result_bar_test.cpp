// The result bar of the main window against the real report library: what it
// shows for a declaration is what `fisblank summary` prints for the same
// file, line for line, and it follows an edit without the section being left.
#include "app/result_bar.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/form_main.h"
#include "declaration_builder.h"
#include "entry/flash_button.h"
#include "entry/frame_thirteen_percent.h"
#include "entry/list_panel.h"
#include "entry/thinking_frame.h"
#include "fisnar/fisblank_library.h"
#include "model/declaration.h"
#include "scripted_prompter.h"

namespace {

// What `fisblank summary` prints for file.
std::string FisblankSummaryText(const QString& file) {
  QProcess fisblank;
  fisblank.start(QStringLiteral(FISBLANK_PROGRAM), {QStringLiteral("summary"), file});
  if (!fisblank.waitForFinished(30000) || fisblank.exitCode() != 0) return {};
  return fisblank.readAllStandardOutput().toStdString();
}

// The same by line key.
QHash<QString, QString> FisblankSummary(const QString& file) {
  QHash<QString, QString> lines;
  for (const QString& line :
       QString::fromStdString(FisblankSummaryText(file)).split(QLatin1Char('\n'))) {
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    if (space > 0) lines.insert(line.left(space), line.mid(space + 1));
  }
  return lines;
}

// A library whose summary fails, as an amount outside the range makes it.
class TFailingLibrary : public TFisblankLibrary {
 public:
  std::string SummaryLines(const uint8_t*, uint32_t) override {
    throw std::runtime_error("Сумма вне диапазона, допустимого для расчета декларации.");
  }
};

// A figure as the bar must show it: the summary's amount as people write it.
QString AsShown(const QString& fisblankValue) {
  const std::optional<Money> sum = Money::Parse(fisblankValue.toStdString(), '.');
  return sum ? QString::fromStdString(sum->ToReadingText()) : QStringLiteral("<not an amount>");
}

// Every (section, sub-section) that has totals of its own.
const std::vector<std::pair<TSection, int>>& SectionsWithTotals() {
  static const std::vector<std::pair<TSection, int>> all = {
      {TSection::RussianIncome, 0}, {TSection::RussianIncome, 1},  {TSection::RussianIncome, 2},
      {TSection::ForeignIncome, 0}, {TSection::BusinessIncome, 0}, {TSection::Deduction, 0},
      {TSection::Deduction, 1}};
  return all;
}

}  // namespace

class TResultBarTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config_.path());
  }
  void sameLinesAsFisblankSummary_data();
  void sameLinesAsFisblankSummary();
  void followsAnEditInTheSection();
  void failureShownInsteadOfFigures();

 private:
  QTemporaryDir config_;
  QTemporaryDir dir_;
};

void TResultBarTest::sameLinesAsFisblankSummary_data() {
  QTest::addColumn<QString>("file");
  for (const char* folder : {"summary", "form"}) {
    QDir root(QStringLiteral(FISNAR_TEST_DATA "/") + QString::fromLatin1(folder));
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      QDir cases(root.filePath(name));
      for (const QString& file : cases.entryList({QStringLiteral("*.dcl")}))
        QTest::newRow(qPrintable(QString::fromLatin1(folder) + QLatin1Char('/') + name))
            << cases.filePath(file);
    }
  }
}

void TResultBarTest::sameLinesAsFisblankSummary() {
  QFETCH(QString, file);
  const QHash<QString, QString> expected = FisblankSummary(file);
  QVERIFY2(!expected.isEmpty(), "fisblank summary failed");

  TScriptedPrompter prompter;
  TFisblankLibrary library;
  TFormMain w({file}, &library, dir_.path(), &prompter);
  w.RefreshResult();
  QVERIFY(prompter.Errors().isEmpty());
  QVERIFY(w.ResultBar()->Failure().isEmpty());

  // The result: six figures, the last one the tax to pay or to get back.
  const auto shown = w.ResultBar()->Shown();
  QStringList keys;
  for (const auto& line : shown) {
    keys << line.Key;
    QVERIFY2(expected.contains(line.Key), qPrintable(line.Key));
    QCOMPARE(line.Text, AsShown(expected[line.Key]));
  }
  const bool refund = Money::Parse(expected[QStringLiteral("02.9")].toStdString(), '.') > Money();
  QCOMPARE(keys, (QStringList{u"02.1"_qs, u"02.2"_qs, u"02.3"_qs, u"02.7"_qs, u"02.8"_qs,
                              refund ? u"02.9"_qs : u"02.10"_qs}));
  QCOMPARE(shown.back().Caption, refund ? u"Налог к возврату"_qs : u"Налог к уплате"_qs);

  // Every section's own totals are lines of the same summary.
  const TSummaryLines summary(FisblankSummaryText(file));
  for (const auto& [section, sub] : SectionsWithTotals()) {
    w.ResultBar()->ShowSummary(summary, section, sub);
    const auto totals = SectionTotals(section, sub);
    QVERIFY(!totals.Items.empty());
    const auto all = w.ResultBar()->Shown();
    QCOMPARE(all.size(), 6 + totals.Items.size());
    for (size_t i = 6; i < all.size(); ++i) {
      QCOMPARE(all[i].Key, totals.Items[i - 6].Key);
      QVERIFY2(expected.contains(all[i].Key), qPrintable(all[i].Key));
      QCOMPARE(all[i].Text, AsShown(expected[all[i].Key]));
    }
  }
}

// Typing the tax a source withheld turns the tax to pay into a refund while
// the section is still shown; the section's own totals follow too.
void TResultBarTest::followsAnEditInTheSection() {
  using namespace test_support;
  mTDeclaration d = NewDeclaration(mTDeclaration::kSectionRussian);
  NameTaxpayer(d);
  CompleteTaxpayer(d);
  AddThirteen(d, {{2000, R(100000)}});
  const QString file = dir_.filePath(u"employee.dcl"_qs);
  d.SaveToFile(file.toStdString());

  TScriptedPrompter prompter;
  TFisblankLibrary library;
  TFormMain w({file}, &library, dir_.path(), &prompter);
  w.show();
  QTRY_COMPARE(w.ResultBar()->Shown()[5].Text, u"13 000,00"_qs);
  QCOMPARE(w.ResultBar()->Shown()[5].Caption, u"Налог к уплате"_qs);

  QTest::mouseClick(w.SectionButton(TSection::RussianIncome), Qt::LeftButton, {}, QPoint(5, 5));
  QCOMPARE(w.ActiveSection(), TSection::RussianIncome);
  auto* hold = w.ActiveFrame()->findChild<QLineEdit*>(u"meHoldSum"_qs);
  QVERIFY(hold && hold->isEnabled());
  hold->setFocus();
  QTest::keyClicks(hold, u"14000"_qs);

  QTRY_COMPARE(w.ResultBar()->Shown()[5].Caption, u"Налог к возврату"_qs);
  const auto shown = w.ResultBar()->Shown();
  QCOMPARE(shown[5].Text, u"1 000,00"_qs);
  QCOMPARE(shown[4].Text, u"14 000,00"_qs);  // withheld and paid
  // The 13 % incomes' own totals: income and tax withheld.
  QCOMPARE(shown.size(), size_t(8));
  QCOMPARE(shown[6].Text, u"100 000,00"_qs);
  QCOMPARE(shown[7].Text, u"14 000,00"_qs);
  QCOMPARE(w.ActiveSection(), TSection::RussianIncome);
  QVERIFY(prompter.Events().empty());

  // What the bar showed is what the saved document sums to.
  prompter.SaveFile(dir_.filePath(u"saved.dcl"_qs));
  w.SaveAsDocExecute();
  const auto expected = FisblankSummary(dir_.filePath(u"saved.dcl"_qs));
  for (const auto& line : w.ResultBar()->Shown()) QCOMPARE(line.Text, AsShown(expected[line.Key]));
}

void TResultBarTest::failureShownInsteadOfFigures() {
  TScriptedPrompter prompter;
  TFailingLibrary library;
  TFormMain w({}, &library, dir_.path(), &prompter);
  w.RefreshResult();
  QCOMPARE(w.ResultBar()->Failure(),
           u"Сумма вне диапазона, допустимого для расчета декларации."_qs);
  QVERIFY(w.ResultBar()->Shown().empty());
  // Said in the bar, not in a box after every key.
  QVERIFY(prompter.Events().empty());
}

QTEST_MAIN(TResultBarTest)
#include "result_bar_test.moc"
