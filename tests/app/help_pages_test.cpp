// The help pages against the program: a page for every screen the program
// names, every page compiled into the help file, links that lead somewhere,
// every check message explained in the very words the user reads, and the
// worked example's figures as fisblank computes them from its declaration.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <map>
#include <optional>
#include <set>

#include "entry/check_table.h"
#include "entry/help_topics.h"
#include "entry/section_table.h"

namespace {

const QDir kHelp(QStringLiteral(FISNAR_HELP_DIR));

QString ReadPage(const QString& name) {
  QFile f(kHelp.filePath(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

QString PlainText(const QString& html) {
  QTextDocument doc;
  doc.setHtml(html);
  return doc.toPlainText();
}

QString Title(const QString& html) {
  const auto m = QRegularExpression(QStringLiteral("<title>([^<]*)</title>")).match(html);
  return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The pages the help file is compiled from, in the order of the project file.
QStringList CompiledPages() {
  QFile f(kHelp.filePath(QStringLiteral("fisnar.hhp")));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromUtf8(f.readAll());
  const qsizetype files = text.indexOf(QStringLiteral("[FILES]"));
  if (files < 0) return {};
  QStringList pages;
  for (const QString& line : text.mid(files + 7).split(QLatin1Char('\n'))) {
    const QString name = line.trimmed();
    if (name.startsWith(QLatin1Char('['))) break;
    if (!name.isEmpty()) pages << name;
  }
  return pages;
}

// Every page a screen of the program asks for, with what asks for it.
std::map<QString, QString> ScreenTopics() {
  std::map<QString, QString> topics;
  for (const TSectionEntry& entry : SectionTable()) {
    topics[entry.HelpTopic] = entry.ButtonName;
    for (const TSubFrameEntry& sub : entry.SubFrames) topics[sub.HelpTopic] = sub.ButtonName;
  }
  for (const TDialogHelp& dialog : DialogHelpTopics())
    topics[dialog.Topic] = QString::fromLatin1(dialog.ClassName);
  topics[help_topic::kStart] = QStringLiteral("Справка");
  topics[help_topic::kIndex] = QStringLiteral("Указатель");
  return topics;
}

// A sum as the page or fisblank writes it ("23 309,00", "23309.0000", "1"),
// in hundredths; nullopt when it is not a number.
std::optional<qint64> Hundredths(QString text) {
  text.remove(QLatin1Char(' ')).remove(QChar(0x00A0)).remove(QStringLiteral("&nbsp;"));
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  const auto m = QRegularExpression(QStringLiteral("^(-?\\d+)(?:\\.(\\d+))?$")).match(text);
  if (!m.hasMatch()) return std::nullopt;
  const QString fraction = (m.captured(2) + QStringLiteral("00")).left(2);
  if (m.captured(2).mid(2).contains(QRegularExpression(QStringLiteral("[1-9]"))))
    return std::nullopt;
  const qint64 whole = m.captured(1).toLongLong();
  return whole * 100 + (whole < 0 ? -1 : 1) * fraction.toLongLong();
}

}  // namespace

class THelpPagesTest : public QObject {
  Q_OBJECT
 private slots:
  void everyScreenHasACompiledPage() {
    const QStringList compiled = CompiledPages();
    QVERIFY(compiled.contains(help_topic::kStart));
    for (const auto& [topic, screen] : ScreenTopics()) {
      QVERIFY2(!topic.isEmpty(), qPrintable(screen + QStringLiteral(" has no help page")));
      QVERIFY2(compiled.contains(topic),
               qPrintable(topic + QStringLiteral(" (") + screen +
                          QStringLiteral(") is not compiled into the help")));
      QVERIFY2(!Title(ReadPage(topic)).isEmpty(),
               qPrintable(topic + QStringLiteral(" has no title")));
    }
    // A page left out of the project file is missing from Fisnar.chm, and
    // every link to it leads nowhere.
    for (const QString& file : kHelp.entryList({QStringLiteral("*.htm")}, QDir::Files))
      QVERIFY2(compiled.contains(file), qPrintable(file + QStringLiteral(" is not in fisnar.hhp")));
  }

  void linksLeadToPagesAndPlaces() {
    const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    int links = 0;
    for (const QString& page : CompiledPages()) {
      const QString html = ReadPage(page);
      QVERIFY2(!html.isEmpty(), qPrintable(page + QStringLiteral(" cannot be read")));
      for (auto it = href.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        if (target.contains(QLatin1Char(':'))) continue;  // another site
        const QString file = target.section(QLatin1Char('#'), 0, 0);
        const QString anchor = target.section(QLatin1Char('#'), 1);
        const QString where = page + QStringLiteral(" -> ") + target;
        QVERIFY2(CompiledPages().contains(file), qPrintable(where));
        if (!anchor.isEmpty())
          QVERIFY2(ReadPage(file).contains(QStringLiteral("id=\"") + anchor + QLatin1Char('"')),
                   qPrintable(where));
        ++links;
      }
    }
    QVERIFY(links > 0);
  }

  // Each message the section and sub-section checks can give is quoted, as
  // the program writes it, on the page of the screen it leads to.
  void checkMessagesAreExplainedOnTheirPage() {
    int quoted = 0;
    auto explained = [&](uint16_t code, const QString& topic) {
      if (code == 0) return;
      const QString text = PlainText(ReadPage(topic));
      for (const QString& message : SectionCheckMessages(code)) {
        QVERIFY2(text.contains(QStringLiteral("«") + message + QStringLiteral("»")),
                 qPrintable(topic + QStringLiteral(" does not explain: ") + message));
        ++quoted;
      }
    };
    for (const TSectionEntry& entry : SectionTable()) {
      explained(entry.CheckSection, entry.HelpTopic);
      for (const TSubFrameEntry& sub : entry.SubFrames) explained(sub.CheckSection, sub.HelpTopic);
    }
    QVERIFY(quoted >= 30);
  }

  // The worked example states figures of Sheet 02 and Appendices Е and Ж
  // (marked data-line="02.9" and so on); fisblank computes the same lines
  // from the example's declaration.
  void workedExampleMatchesFisblank() {
    const QString dcl = QStringLiteral(FISNAR_TEST_DATA "/help/example.dcl");
    QProcess fisblank;
    fisblank.start(QStringLiteral(FISBLANK_PATH), {QStringLiteral("summary"), dcl});
    QVERIFY(fisblank.waitForFinished(60000));
    QCOMPARE(fisblank.exitCode(), 0);
    std::map<QString, QString> computed;
    for (const QString& line :
         QString::fromUtf8(fisblank.readAllStandardOutput()).split(QLatin1Char('\n'))) {
      const QString key = line.section(QLatin1Char(' '), 0, 0);
      if (!key.isEmpty()) computed[key] = line.section(QLatin1Char(' '), 1).trimmed();
    }
    const QString html = ReadPage(QStringLiteral("example.htm"));
    const QRegularExpression mark(QStringLiteral("data-line=\"([^\"]+)\"[^>]*>([^<]*)<"));
    std::set<QString> stated;
    for (auto it = mark.globalMatch(html); it.hasNext();) {
      const auto m = it.next();
      const QString line = m.captured(1);
      QVERIFY2(computed.count(line),
               qPrintable(line + QStringLiteral(" is not a line fisblank prints")));
      const auto page = Hundredths(m.captured(2));
      const auto library = Hundredths(computed[line]);
      QVERIFY2(page && library && *page == *library,
               qPrintable(line + QStringLiteral(": the page says ") + m.captured(2) +
                          QStringLiteral(", fisblank ") + computed[line]));
      stated.insert(line);
    }
    // The result a reader looks for: income, base, tax, withheld, refund
    // and additional payment.
    for (const char* line : {"02.1", "02.3", "02.4", "02.8", "02.9", "02.10"})
      QVERIFY2(stated.count(QString::fromLatin1(line)), line);
  }
};

QTEST_MAIN(THelpPagesTest)
#include "help_pages_test.moc"
