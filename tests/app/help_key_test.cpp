// F1 opens the help page of the screen at hand: each section and
// sub-section of the main window, and each dialog, shows a page whose title
// names that screen. The pages are read out of the compiled Fisnar.chm.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <set>
#include <tuple>

#include "app/fault_list.h"
#include "app/form_main.h"
#include "app/help_window.h"
#include "declaration_builder.h"
#include "entry/check_error.h"
#include "entry/check_table.h"
#include "entry/child_edu_sum.h"
#include "entry/code_picker.h"
#include "entry/flash_button.h"
#include "entry/help_topics.h"
#include "entry/input_13_income.h"
#include "entry/input_13_sourse_income.h"
#include "entry/input_30_sourse_income.h"
#include "entry/input_35_sourse_income.h"
#include "entry/input_business_income.h"
#include "entry/input_currency_code.h"
#include "entry/input_currency_sourse_income.h"
#include "entry/input_deduct_code.h"
#include "entry/input_income_code.h"
#include "entry/input_tax_office_number.h"
#include "entry/primary_check.h"
#include "entry/reference_files.h"
#include "entry/section_table.h"
#include "entry/source_fields.h"
#include "entry/thinking_frame.h"
#include "entry/zayava.h"
#include "model/declaration.h"
#include "report/runtime/form_preview.h"
#include "report/runtime/report_session.h"
#include "scripted_prompter.h"

// Makes a window of the program's (a dialog, the fault list, the preview).
using TDialogMaker = std::function<QWidget*(QWidget* owner, TPrompter& prompter)>;
Q_DECLARE_METATYPE(TSection)
Q_DECLARE_METATYPE(TDialogMaker)

namespace {

// The first control of widget that takes the keyboard focus, or widget.
QWidget* FocusTarget(QWidget* widget) {
  for (QWidget* child : widget->findChildren<QWidget*>())
    if (child->focusPolicy() != Qt::NoFocus && child->isVisible() && child->isEnabled())
      return child;
  return widget;
}

// Presses F1 on a control of window, as a person does, and gives the
// events a turn.
void PressF1(QWidget* window, QWidget* control) {
  QApplication::setActiveWindow(window);
  control->setFocus();
  QTest::keyClick(control, Qt::Key_F1);
  QApplication::processEvents();
}

// A caption as the help names it: without its mnemonic mark, its closing
// colon and spaces at the ends.
QString Caption(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&')).replace(QChar::Nbsp, QLatin1Char(' '));
  text = text.simplified();
  while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text.trimmed();
}

// Every caption of widget and the controls in it, shown or not: labels,
// buttons and their hints, group titles, list headers, menus and commands.
void CollectCaptions(QWidget* widget, std::set<QString>& captions) {
  auto add = [&captions](const QString& text) {
    const QString caption = Caption(text);
    if (caption.size() > 1) captions.insert(caption);
  };
  add(widget->windowTitle());
  for (QWidget* w : widget->findChildren<QWidget*>()) {
    if (auto* label = qobject_cast<QLabel*>(w)) add(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      add(button->text());
      add(button->toolTip());
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) add(group->title());
    if (auto* menu = qobject_cast<QMenu*>(w)) add(menu->title());
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model())
      for (int c = 0; c < view->model()->columnCount(); ++c)
        add(view->model()->headerData(c, Qt::Horizontal).toString());
  }
  for (QAction* action : widget->findChildren<QAction*>()) add(action->text());
}

// How far apart two texts are in letters put in, left out or changed.
qsizetype EditDistance(const QString& a, const QString& b) {
  std::vector<qsizetype> row(size_t(b.size()) + 1);
  for (qsizetype j = 0; j <= b.size(); ++j) row[size_t(j)] = j;
  for (qsizetype i = 1; i <= a.size(); ++i) {
    qsizetype diagonal = row[0];
    row[0] = i;
    for (qsizetype j = 1; j <= b.size(); ++j) {
      const qsizetype up = row[size_t(j)];
      row[size_t(j)] =
          std::min({up + 1, row[size_t(j - 1)] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = up;
    }
  }
  return row[size_t(b.size())];
}

// A text's words and marks, in small letters.
QStringList Tokens(const QString& text) {
  QStringList tokens;
  QString word;
  for (QChar c : text.toLower()) {
    if (c.isLetterOrNumber()) {
      word += c;
      continue;
    }
    if (!word.isEmpty()) tokens << std::exchange(word, QString());
    if (!c.isSpace()) tokens << QString(c);
  }
  if (!word.isEmpty()) tokens << word;
  return tokens;
}

bool IsWord(const QString& token) {
  return token.front().isLetterOrNumber();
}

// Whether name is caption written with a slip: a mark put in or left out
// ("изменялось, и" for "изменялось и"), or one letter wrong inside one word.
// Another ending ("Справочнике" for "Справочник") is the caption declined
// in a sentence, and another word is another name.
bool Slip(const QString& name, const QString& caption) {
  const QStringList a = Tokens(name);
  const QStringList b = Tokens(caption);
  auto words = [](QStringList tokens) {
    tokens.removeIf([](const QString& t) { return !IsWord(t); });
    return tokens;
  };
  if (words(a) == words(b)) return a != b;
  if (a.size() != b.size()) return false;
  int slips = 0;
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (!IsWord(a[i]) || !IsWord(b[i]) || EditDistance(a[i], b[i]) != 1) return false;
    qsizetype tail = 0;
    while (tail < std::min(a[i].size(), b[i].size()) &&
           a[i][a[i].size() - 1 - tail] == b[i][b[i].size() - 1 - tail])
      ++tail;
    if (tail < 2) return false;
    ++slips;
  }
  return slips == 1;
}

// Where a page names a caption of the program: the words it quotes, sets in
// bold, links, titles and heads.
QStringList NamesOnPage(const QString& html) {
  static const QRegularExpression name(
      QStringLiteral("«([^«»]+)»|<b>([^<]+)</b>|<a "
                     "[^>]*>([^<]+)</a>|<title>([^<]+)</title>|<h\\d>([^<]+)</h\\d>"));
  QStringList names;
  for (auto it = name.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    for (int i = 1; i <= m.lastCapturedIndex(); ++i)
      if (!m.captured(i).isEmpty()) {
        QString name =
            m.captured(i).replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).trimmed();
        // A link may carry the marks of its quote.
        if (name.startsWith(u'«') && name.endsWith(u'»')) name = name.mid(1, name.size() - 2);
        names << Caption(name);
      }
  }
  return names;
}

QString Title(THelpWindow* help) {
  return help ? help->Browser()->documentTitle() : QString();
}
QString Topic(THelpWindow* help) {
  return help ? help->Browser()->source().toString() : QString();
}

}  // namespace

class THelpKeyTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config_.path());
    const QString chm = QStringLiteral(FISNAR_HELP_FILE);
    if (!QFile::exists(chm)) QSKIP("the help file is built with the program (chmcmd)");
    QVERIFY(QFile::copy(chm, dir_.filePath(QStringLiteral("Fisnar.chm"))));
    // A declaration that passes every section's check, so that each section
    // can be entered by its button.
    mTDeclaration d = test_support::NewDeclaration(mTDeclaration::kSectionRussian |
                                                   mTDeclaration::kSectionCurrency |
                                                   mTDeclaration::kSectionBusiness);
    test_support::NameTaxpayer(d);
    test_support::CompleteTaxpayer(d);
    document_ = dir_.filePath(QStringLiteral("all.dcl"));
    d.SaveToFile(document_.toStdString());
  }

  void sectionF1_data() {
    QTest::addColumn<TSection>("section");
    QTest::addColumn<int>("sub");  // the host's sub-section, -1 for a plain section
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("titleNames");
    auto row = [](const char* name, TSection s, int sub, const char* topic, const char16_t* title) {
      QTest::newRow(name) << s << sub << QString::fromLatin1(topic) << QString::fromUtf16(title);
    };
    row("initial data", TSection::InitialData, -1, "initial.htm", u"Задание условий");
    row("person: name and document", TSection::PersonData, 0, "person_naim.htm",
        u"документ, удостоверяющий личность");
    row("person: address", TSection::PersonData, 1, "person_address.htm", u"место жительства");
    row("13 %", TSection::RussianIncome, 0, "income13.htm", u"по ставке 13%");
    row("dividends", TSection::RussianIncome, 1, "income30.htm", u"дивидендов");
    row("35 %", TSection::RussianIncome, 2, "income35.htm", u"по ставке 35%");
    row("currency", TSection::ForeignIncome, -1, "currency.htm", u"Доходы в валюте");
    row("business", TSection::BusinessIncome, -1, "business.htm", u"Предприниматели");
    row("standard and social", TSection::Deduction, 0, "standard.htm", u"Стандартные и социальные");
    row("property", TSection::Deduction, 1, "property.htm", u"Имущественный налоговый вычет");
  }

  // F1 on a control of the section shown: its page, or its sub-section's.
  void sectionF1() {
    QFETCH(TSection, section);
    QFETCH(int, sub);
    QFETCH(QString, topic);
    QFETCH(QString, titleNames);
    TScriptedPrompter prompter;
    TFormMain w({document_}, nullptr, dir_.path(), &prompter);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.SectionButton(section), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(w.ActiveSection(), section);
    QWidget* frame = w.ActiveFrame();
    if (sub >= 0) {
      auto* host = qobject_cast<THostFrame*>(w.ActiveFrame());
      QVERIFY(host);
      const QString button = SectionEntry(section).SubFrames.at(size_t(sub)).ButtonName;
      QTest::mouseClick(host->findChild<TFlashButton*>(button), Qt::LeftButton, {}, QPoint(5, 5));
      QCOMPARE(host->ActiveIndex(), sub);
      frame = host->ActiveFrame();
    }
    PressF1(&w, FocusTarget(frame));
    QVERIFY2(prompter.Errors().isEmpty(), qPrintable(prompter.Errors().join(u'\n')));
    QCOMPARE(Topic(w.HelpWindow()), topic);
    QVERIFY2(Title(w.HelpWindow()).contains(titleNames), qPrintable(Title(w.HelpWindow())));

    // On the column of sections the screen is still the section shown.
    w.HelpWindow()->close();
    PressF1(&w, w.SectionButton(section));
    QCOMPARE(Topic(w.HelpWindow()), topic);
    // The menu's "Справка" opens the contents wherever the focus is.
    w.HelpExecute();
    QCOMPARE(Topic(w.HelpWindow()), help_topic::kStart);
    w.HelpWindow()->close();
  }

  void dialogF1_data() {
    QTest::addColumn<TDialogMaker>("make");
    QTest::addColumn<QString>("topic");
    for (const TWindowRow& row : Windows())
      QTest::newRow(row.Name) << row.Make << QString::fromLatin1(row.Topic);
  }
  // F1 in a dialog: its own page, titled with the dialog's name, in a help
  // window of the dialog's (the main window's help stays closed).
  void dialogF1() {
    QFETCH(TDialogMaker, make);
    QFETCH(QString, topic);
    TScriptedPrompter prompter;
    TFormMain w({}, nullptr, dir_.path(), &prompter);
    w.show();
    std::unique_ptr<QWidget> dialog(make(&w, prompter));
    QVERIFY(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    PressF1(dialog.get(), FocusTarget(dialog.get()));
    QVERIFY2(prompter.Errors().isEmpty(), qPrintable(prompter.Errors().join(u'\n')));
    auto* help = dialog->findChild<THelpWindow*>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(Topic(help), topic);
    const QString name = dialog->windowTitle().section(QLatin1Char(':'), 0, 0);
    QVERIFY(!name.isEmpty());
    QVERIFY2(Title(help).contains(name), qPrintable(Title(help) + QStringLiteral(" / ") + name));
    QVERIFY(!w.HelpWindow());
  }

  // The real case: the dialog runs modally, and its help must be a window
  // the modal dialog does not block.
  void f1InAModalDialog() {
    TScriptedPrompter prompter;
    TFormMain w({}, nullptr, dir_.path(), &prompter);
    w.show();
    TfmZayava dialog(&w);
    QString topic;
    bool blocked = true;
    QTimer::singleShot(0, &dialog, [&] {
      PressF1(&dialog, FocusTarget(&dialog));
      if (auto* help = dialog.findChild<THelpWindow*>()) {
        topic = Topic(help);
        // A modal window blocks every window but those it is a transient
        // parent of, at any remove.
        QWindow* w = help->windowHandle();
        while (w && w != dialog.windowHandle())
          w = w->parent() ? w->parent() : w->transientParent();
        blocked = !help->isVisible() || !w || QApplication::activeModalWidget() != &dialog;
      }
      dialog.reject();
    });
    dialog.exec();
    QCOMPARE(topic, u"dlg_zayava.htm"_qs);
    QVERIFY(!blocked);
  }

  // The help names the program's captions as the program writes them
  // ("Задание условий", not "Задание Условий"). Every caption of the main
  // window (each section and sub-section shown in turn), of every window in
  // the F1 table and of the whole check's sections is sought in the pages:
  // a name the page quotes, sets in bold, links or heads must not differ
  // from a caption only in the case of its letters, nor by a slip of a
  // letter or two; in running text a caption of several words may differ
  // only in its first letter.
  void helpWritesCaptionsAsTheProgram() {
    std::set<QString> captions;
    {
      TScriptedPrompter prompter;
      TFormMain w({document_}, nullptr, dir_.path(), &prompter);
      w.show();
      QApplication::setActiveWindow(&w);
      QVERIFY(QTest::qWaitForWindowActive(&w));
      for (const TSectionEntry& entry : SectionTable()) {
        QTest::mouseClick(w.SectionButton(entry.Section), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(w.ActiveSection(), entry.Section);
        CollectCaptions(&w, captions);
        for (const TSubFrameEntry& sub : entry.SubFrames) {
          QTest::mouseClick(w.ActiveFrame()->findChild<TFlashButton*>(sub.ButtonName),
                            Qt::LeftButton, {}, QPoint(5, 5));
          CollectCaptions(&w, captions);
        }
      }
    }
    for (const TWindowRow& row : Windows()) {
      TScriptedPrompter prompter;
      QWidget owner;
      std::unique_ptr<QWidget> window(row.Make(&owner, prompter));
      QVERIFY2(window, row.Name);
      CollectCaptions(window.get(), captions);
    }
    for (const TCheckSection& section : SectionChecks()) captions.insert(Caption(section.Name));
    QVERIFY(captions.count(QStringLiteral("Задание условий")));
    QVERIFY(captions.size() > 200);

    const QDir help(QStringLiteral(FISNAR_HELP_DIR));
    QStringList faults;
    for (const QString& file : help.entryList({QStringLiteral("*.htm")}, QDir::Files)) {
      QFile f(help.filePath(file));
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QString html = QString::fromUtf8(f.readAll());
      QTextDocument doc;
      doc.setHtml(html);
      const QString text = doc.toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
      for (const QString& caption : captions) {
        const bool words = caption.contains(QLatin1Char(' ')) && caption.size() >= 8;
        if (!words) continue;
        for (const QString& name : NamesOnPage(html)) {
          // A name may start a sentence or an entry of the index.
          const bool caseOnly =
              name.compare(caption, Qt::CaseInsensitive) == 0 && name.mid(1) != caption.mid(1);
          if (!captions.count(name) && (caseOnly || Slip(name, caption)))
            faults << file + QStringLiteral(": «") + name +
                          QStringLiteral("» where the program writes «") + caption +
                          QStringLiteral("»");
        }
        for (qsizetype at = text.indexOf(caption, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(caption, at + 1, Qt::CaseInsensitive)) {
          const QString found = text.mid(at, caption.size());
          if (found.mid(1) != caption.mid(1))
            faults << file + QStringLiteral(": \"") + found +
                          QStringLiteral("\" where the program writes \"") + caption +
                          QStringLiteral("\"");
        }
      }
    }
    faults.removeDuplicates();
    // Each on its own line: a message of the test itself is cut short.
    for (const QString& fault : faults) qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(),
             qPrintable(QString::number(faults.size()) +
                        QStringLiteral(" names differ from the program's (above)")));
  }

  // The dialogs check what they are given before they close; every message
  // they can show is quoted, as shown, on the dialog's own page.
  void dialogCheckMessagesAreOnTheirPage() {
    TChmFile chm(dir_.filePath(QStringLiteral("Fisnar.chm")));
    QVERIFY(chm.IsOpen());
    auto page = [&chm](const char* topic) {
      QTextDocument doc;
      doc.setHtml(QString::fromUtf8(chm.Read(QLatin1Char('/') + QString::fromLatin1(topic))));
      return doc.toPlainText();
    };
    // The messages a dialog gave, every fault skipped so that all are shown.
    auto shown = [](const TScriptedPrompter& prompter) {
      return prompter.Texts(TScriptedPrompter::TKind::CheckError);
    };

    struct TSource {
      const char* name;
      const char* inn;
      const char* kpp;
    };
    const TSource sources[] = {
        {"", "123", ""},                       // no name, a length no ИНН has
        {"ООО", "7728012341", ""},             // a wrong control digit, no КПП
        {"ООО", "7728012340", "1234"},         // a short КПП
        {"ООО", "", "772801001"},              // a КПП without ИНН
        {"ООО", "772812345609", "772801001"},  // a person's ИНН with a КПП
    };
    QWidget owner;
    for (const auto& [dialog, topic, dividend] :
         {std::tuple{"13 %", "dlg_source13.htm", false},
          std::tuple{"35 %", "dlg_income35.htm", false},
          std::tuple{"dividends", "dlg_income30.htm", true}}) {
      const QString text = page(topic);
      QStringList messages;
      for (const TSource& source : sources) {
        for (const TCheckFault& fault :
             SourceFaults(QStringLiteral("Проверка"), QString::fromUtf8(source.name),
                          QString::fromLatin1(source.kpp), QString::fromLatin1(source.inn), dividend))
          messages << fault.Message;
      }
      QVERIFY2(messages.size() >= 6, dialog);
      // A message naming the source is quoted with "…" for the name.
      for (QString message : messages) {
        message.replace(QStringLiteral("\"ООО\""), QStringLiteral("\"…\""));
        QVERIFY2(text.contains(QStringLiteral("«") + message + QStringLiteral("»")),
                 qPrintable(QString::fromLatin1(topic) + QStringLiteral(" does not explain: ") +
                            message));
      }
    }

    // An empty income: no code and no sum.
    TScriptedPrompter prompter;
    TfmInput13Income income(&owner, prompter);
    income.CheckData();
    QCOMPARE(shown(prompter).size(), 2);
    for (const QString& message : shown(prompter))
      QVERIFY2(
          page("dlg_income13.htm").contains(QStringLiteral("«") + message + QStringLiteral("»")),
          qPrintable(message));
  }

 private:
  // Every window of the program but the main one, with its help page.
  struct TWindowRow {
    const char* Name;
    const char* Topic;
    TDialogMaker Make;
  };
  std::vector<TWindowRow> Windows() {
    std::vector<TWindowRow> rows;
    auto row = [&rows](const char* name, const char* topic, TDialogMaker make) {
      rows.push_back({name, topic, std::move(make)});
    };
    static const std::vector<TInspectionEntry> inspections{
        {QStringLiteral("7728"), QStringLiteral("Москва")}};
    static const std::vector<TCurrencyEntry> currencies{
        {QStringLiteral("840"), QStringLiteral("Доллар США"), {}, {}}};
    row("inspections", "dlg_tax_office.htm",
        [](QWidget* o, TPrompter&) { return new TfmInputInspectionNumber(o, inspections); });
    row("document kinds", "dlg_doctype.htm",
        [](QWidget* o, TPrompter&) { return new TfmDocType(o); });
    row("regions", "dlg_region.htm", [](QWidget* o, TPrompter&) { return new TfmRegionName(o); });
    row("13 % source", "dlg_source13.htm",
        [](QWidget* o, TPrompter& p) { return new TfmInput13SourseIncome(o, p); });
    row("13 % income", "dlg_income13.htm",
        [](QWidget* o, TPrompter& p) { return new TfmInput13Income(o, p); });
    row("income codes", "income_codes.htm", [](QWidget* o, TPrompter&) {
      return new TfmInputIncomeCode(o, QString(), QStringLiteral("13"));
    });
    row("deduction codes", "deduct_codes.htm", [](QWidget* o, TPrompter&) {
      return new TfmInputDeductCode(o, QString(), QStringLiteral("1510"));
    });
    row("dividends", "dlg_income30.htm",
        [](QWidget* o, TPrompter& p) { return new TfmInput30SourseIncome(o, p); });
    row("35 %", "dlg_income35.htm",
        [](QWidget* o, TPrompter& p) { return new TfmInput35SourseIncome(o, p); });
    row("currency source", "dlg_currency_source.htm",
        [](QWidget* o, TPrompter&) { return new TfmInputCurrencySourseIncome(o); });
    row("currencies", "dlg_currency_code.htm", [](QWidget* o, TPrompter&) {
      return new TfmInputCurrencyCode(o, currencies, QStringLiteral("0"));
    });
    row("business activity", "dlg_business.htm",
        [](QWidget* o, TPrompter&) { return new TfmInputBusinessIncome(o); });
    row("child's education", "dlg_child_edu.htm",
        [](QWidget* o, TPrompter&) { return new TfmChildEduSum(o, [] {}); });
    row("monthly incomes", "dlg_zayava.htm",
        [](QWidget* o, TPrompter&) { return new TfmZayava(o); });
    row("section check", "checks.htm", [](QWidget* o, TPrompter&) { return new TfmCheckError(o); });
    row("whole check", "checks.htm",
        [](QWidget* o, TPrompter&) { return new TfmCheckAllError(o); });
    row("fault list", "checks.htm", [](QWidget* o, TPrompter&) { return new TfmFaultList(o); });
    // The preview belongs to the report library, but F1 in it is answered
    // by the program all the same.
    row("preview", "preview.htm", [this](QWidget* o, TPrompter&) -> QWidget* {
      QFile file(document_);
      if (!file.open(QIODevice::ReadOnly)) return nullptr;
      block_ = file.readAll();
      session_ = std::make_unique<kTReportSession>(
          reinterpret_cast<const uint8_t*>(block_.constData()), uint32_t(block_.size()));
      return new TMyFormPreview(*session_, false, o);
    });
    return rows;
  }

  QTemporaryDir config_;
  QTemporaryDir dir_;
  QString document_;
  // The preview's declaration, kept while the preview lives.
  QByteArray block_;
  std::unique_ptr<kTReportSession> session_;
};

QTEST_MAIN(THelpKeyTest)
#include "help_key_test.moc"
