// F1 opens the help page of the screen at hand: each section and
// sub-section of the main window, and each dialog, shows a page whose title
// names that screen. The pages are read out of the compiled Fisnar.chm.
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <tuple>

#include "app/form_main.h"
#include "app/help_window.h"
#include "declaration_builder.h"
#include "entry/check_error.h"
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
#include "entry/reference_files.h"
#include "entry/section_table.h"
#include "entry/source_fields.h"
#include "entry/thinking_frame.h"
#include "entry/zayava.h"
#include "model/declaration.h"
#include "scripted_prompter.h"

using TDialogMaker = std::function<QDialog*(QWidget* owner, TPrompter& prompter)>;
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
    row("initial data", TSection::InitialData, -1, "initial.htm", u"Задание Условий");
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
    TFormMain w({document_}, nullptr, dir_.path());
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
    auto row = [](const char* name, const char* topic, TDialogMaker make) {
      QTest::newRow(name) << make << QString::fromLatin1(topic);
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
  }

  // F1 in a dialog: its own page, titled with the dialog's name, in a help
  // window of the dialog's (the main window's help stays closed).
  void dialogF1() {
    QFETCH(TDialogMaker, make);
    QFETCH(QString, topic);
    TScriptedPrompter prompter;
    TFormMain w({}, nullptr, dir_.path());
    w.show();
    std::unique_ptr<QDialog> dialog(make(&w, prompter));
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
    TFormMain w({}, nullptr, dir_.path());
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
        while (w && w != dialog.windowHandle()) w = w->parent() ? w->parent() : w->transientParent();
        blocked = !help->isVisible() || !w || QApplication::activeModalWidget() != &dialog;
      }
      dialog.reject();
    });
    dialog.exec();
    QCOMPARE(topic, u"dlg_zayava.htm"_qs);
    QVERIFY(!blocked);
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
    auto shown = [](const TScriptedPrompter& prompter) { return prompter.Texts(TScriptedPrompter::TKind::CheckError); };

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
         {std::tuple{"13 %", "dlg_source13.htm", false}, std::tuple{"35 %", "dlg_income35.htm", false},
          std::tuple{"dividends", "dlg_income30.htm", true}}) {
      const QString text = page(topic);
      QStringList messages;
      for (const TSource& source : sources) {
        TScriptedPrompter prompter;
        TSourceFields fields(&owner, 12);
        fields.SetSourseName(QString::fromUtf8(source.name));
        fields.SetINN(QString::fromLatin1(source.inn));
        fields.SetKPP(QString::fromLatin1(source.kpp));
        fields.Check(prompter, QStringLiteral("Проверка"), dividend);
        messages << shown(prompter);
      }
      QVERIFY2(messages.size() >= 6, dialog);
      for (const QString& message : messages)
        QVERIFY2(text.contains(QStringLiteral("«") + message + QStringLiteral("»")),
                 qPrintable(QString::fromLatin1(topic) + QStringLiteral(" does not explain: ") + message));
    }

    // An empty income: no code and no sum.
    TScriptedPrompter prompter;
    TfmInput13Income income(&owner, prompter);
    income.CheckData();
    QCOMPARE(shown(prompter).size(), 2);
    for (const QString& message : shown(prompter))
      QVERIFY2(page("dlg_income13.htm").contains(QStringLiteral("«") + message + QStringLiteral("»")),
               qPrintable(message));
  }

 private:
  QTemporaryDir config_;
  QTemporaryDir dir_;
  QString document_;
};

QTEST_MAIN(THelpKeyTest)
#include "help_key_test.moc"
