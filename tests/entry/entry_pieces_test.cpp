// The composite pieces the income and deduction screens share: the month
// grid, the list panel, the source dialog and the field of a looked-up name.

#include <QAccessible>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

#include "entry/elided_field.h"
#include "entry/flash_button.h"
#include "entry/input_13_sourse_income.h"
#include "entry/list_panel.h"
#include "entry/month_grid.h"
#include "scripted_prompter.h"
#include "type_keys.h"

class EntryPiecesTest : public QObject {
  Q_OBJECT
 private slots:
  // A name longer than its field is drawn cut with "…", exactly as a plain
  // field holding the cut text would draw it; the text, the tip and the
  // accessible value and description keep the whole name. With the focus, or
  // with room, the whole name is drawn.
  void ALongNameIsDrawnCutAndReadWhole() {
    const QString name =
        u"Межрайонная инспекция МНС России № 5 по Кабардино-Балкарской Республике (г. Нальчик, "
        u"Баксанский, Зольский, Чегемский и Эльбрусский районы)"_qs;
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* field = new TElidedField(&window);
    auto* plain = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    for (QLineEdit* w : {static_cast<QLineEdit*>(field), plain, other}) column->addWidget(w);
    field->setFixedWidth(220);
    plain->setFixedWidth(220);
    plain->setReadOnly(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    other->setFocus();
    field->SetName(name);

    const QString shown = field->ShownText();
    QVERIFY2(shown.endsWith(u'…') && name.startsWith(shown.chopped(1)), qPrintable(shown));
    QVERIFY(shown.size() > 10);
    QCOMPARE(field->text(), name);
    QCOMPARE(field->toolTip(), name);
    QCOMPARE(field->accessibleDescription(), name);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(field);
    QVERIFY(reader);
    QCOMPARE(reader->text(QAccessible::Value), name);
    plain->setText(shown);
    QCOMPARE(field->grab().toImage(), plain->grab().toImage());

    // Focused, it scrolls as any field does; its start shows first.
    field->setFocus();
    QCOMPARE(field->ShownText(), name);
    QCOMPARE(field->cursorPosition(), 0);

    // Given room, the whole name with no mark.
    other->setFocus();
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(name) + 40);
    QCOMPARE(field->ShownText(), name);
    field->SetName(u"ИМНС России № 1 по г. Москве"_qs);
    field->setFixedWidth(220);
    QCOMPARE(field->ShownText(), u"ИМНС России № 1 по г. Москве"_qs);
  }

  void MonthBoxesAndFieldsFollowEachOther() {
    QWidget window;
    auto* grid = new TMonthGrid(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(grid->Box(2)->objectName(), u"chb3"_qs);
    QCOMPARE(grid->Field(2)->objectName(), u"me3"_qs);
    QCOMPARE(grid->Box(2)->text(), u"Март"_qs);

    // Typing into March ticks it, without taking the focus away; the field
    // reports that change, not the box.
    QSignalSpy clicked(grid, &TMonthGrid::boxChangedByUser);
    grid->Field(2)->setFocus();
    TypeKeys(grid->Field(2), u"12500"_qs);
    QVERIFY(grid->Box(2)->isChecked());
    QCOMPARE(grid->Value(2), Money::FromRoubles(12500));
    QVERIFY(grid->Field(2)->hasFocus());
    QCOMPARE(clicked.size(), 0);
    // Clearing March empties it; it then stores 0.
    grid->Box(2)->click();
    QCOMPARE(grid->Field(2)->text(), QString());
    QCOMPARE(grid->Value(2), Money());
    QCOMPARE(clicked.size(), 1);
    // Ticking a box by hand moves the focus to its field.
    grid->Box(6)->click();
    QVERIFY(grid->Field(6)->hasFocus());
    // A ticked month with an empty field and an unticked one store 0.
    QCOMPARE(grid->Value(6), Money());
    QCOMPARE(grid->Value(0), Money());
    // A screen reader's toggle action is the user's change as much as a click.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(grid->Box(8));
    QVERIFY(box && box->actionInterface());
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(grid->Box(8)->isChecked());
    QCOMPARE(clicked.size(), 3);
    QCOMPARE(clicked.last().at(0).toInt(), 8);
    clicked.clear();

    // Loading shows the months of the set, clears the others and keeps the focus.
    grid->Field(1)->setFocus();
    std::array<Money, 12> values{};
    values[0] = Money::FromKopecks(100050);
    values[11] = Money::FromRoubles(7);
    values[5] = Money::FromRoubles(99);  // not in the set: not shown
    grid->Load(values, 0b1000'0000'0001);
    QVERIFY(grid->Box(0)->isChecked());
    QCOMPARE(grid->Field(0)->text(), u"1000,5"_qs);
    QCOMPARE(grid->Field(11)->text(), u"7"_qs);
    QVERIFY(!grid->Box(5)->isChecked());
    QCOMPARE(grid->Field(5)->text(), QString());
    QVERIFY(!grid->Box(6)->isChecked());
    QVERIFY(grid->Field(1)->hasFocus());
    QCOMPARE(clicked.size(), 0);  // the frame loaded the months, the user did nothing

    // Disabled months are cleared, empty and grey.
    grid->SetMonthsEnabled(false);
    for (int m = 0; m < 12; ++m) {
      QVERIFY(!grid->Box(m)->isEnabled());
      QVERIFY(!grid->Box(m)->isChecked());
      QCOMPARE(grid->Field(m)->text(), QString());
      QVERIFY(!grid->Field(m)->isEnabled());
      QCOMPARE(grid->Field(m)->palette().color(QPalette::Base),
               grid->palette().color(QPalette::Window));
    }
    grid->SetMonthsEnabled(true);
    QCOMPARE(grid->Field(0)->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(clicked.size(), 0);
  }

  void MonthGridWithLabels() {
    TMonthGrid grid(nullptr, {false, {}, u"meMonth"_qs, TMaskedEdit::edtDigital, 2, 0, 3});
    QVERIFY(!grid.Box(0));
    QCOMPARE(grid.Label(11)->text(), u"Декабрь:"_qs);
    QCOMPARE(grid.Label(11)->buddy(), grid.Field(11));
    QCOMPARE(grid.Field(11)->objectName(), u"meMonth12"_qs);
    grid.Field(3)->setText(u"2"_qs);
    QCOMPARE(grid.Value(3), Money::FromRoubles(2));
  }

  void ListPanelReportsWhatTheUserDid() {
    TListPanel panel(nullptr, {u"lvThings"_qs,
                               u"Список"_qs,
                               {u"Источники выплат"_qs},
                               u"fbAdd"_qs,
                               u"Добавить"_qs,
                               u"fbDelete"_qs,
                               u"Удалить"_qs,
                               u"fbEdit"_qs,
                               u"Редактировать"_qs,
                               false,
                               true});
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    for (const char* name : {"A", "B", "C"}) panel.AddRow({QString::fromLatin1(name)});
    QStringList seen;
    connect(&panel, &TListPanel::rowSelected, [&](int r) { seen << u"+%1"_qs.arg(r); });
    connect(&panel, &TListPanel::rowDeselected, [&](int r) { seen << u"-%1"_qs.arg(r); });
    QSignalSpy edit(&panel, &TListPanel::editRequested);
    QSignalSpy add(&panel, &TListPanel::addClicked);
    panel.SelectRow(0);
    panel.SelectRow(2);
    QCOMPARE(seen, (QStringList{u"+0"_qs, u"-0"_qs, u"+2"_qs}));
    seen.clear();
    QCOMPARE(panel.SelectedRow(), 2);
    // Enter in the list, a double click on a row and the edit button ask to edit.
    TypeKeys(panel.List(), u"\r"_qs);
    QCOMPARE(edit.size(), 1);
    const QRect rect = panel.List()->visualItemRect(panel.List()->topLevelItem(1));
    const QPoint onRow(10, rect.center().y());
    QTest::mouseClick(panel.List()->viewport(), Qt::LeftButton, {}, onRow);
    QTest::mouseDClick(panel.List()->viewport(), Qt::LeftButton, {}, onRow);
    QCOMPARE(edit.size(), 2);
    panel.EditButton()->Click();
    QCOMPARE(edit.size(), 3);
    panel.AddButton()->Click();
    QCOMPARE(add.size(), 1);
    QCOMPARE(panel.AddButton()->toolTip(), u"Добавить"_qs);
    QCOMPARE(panel.AddButton()->accessibleName(), u"Добавить"_qs);
    panel.SetRow(1, {u"Б"_qs});
    QCOMPARE(panel.List()->topLevelItem(1)->text(0), u"Б"_qs);
    panel.SelectRow(-1);
    QCOMPARE(panel.SelectedRow(), -1);
  }

  // How columns share a list's width: content first, spare spread evenly,
  // and short of room the widest give way, never below their caption.
  void FitColumnWidths_data() {
    QTest::addColumn<std::vector<int>>("need");
    QTest::addColumn<std::vector<int>>("least");
    QTest::addColumn<int>("room");
    QTest::addColumn<std::vector<int>>("widths");
    using V = std::vector<int>;
    QTest::newRow("spare spread evenly") << V{50, 80} << V{40, 40} << 200 << V{85, 115};
    QTest::newRow("odd pixels to the first")
        << V{10, 10, 10} << V{10, 10, 10} << 32 << V{11, 11, 10};
    QTest::newRow("exact fit") << V{100, 50} << V{10, 10} << 150 << V{100, 50};
    QTest::newRow("caption wider than rows") << V{20} << V{60} << 100 << V{100};
    QTest::newRow("the widest gives way") << V{60, 300} << V{50, 50} << 200 << V{60, 140};
    QTest::newRow("two wide cut to one width")
        << V{300, 250, 40} << V{50, 50, 40} << 240 << V{100, 100, 40};
    QTest::newRow("pixel left over goes to a cut column")
        << V{100, 101} << V{10, 10} << 151 << V{76, 75};
    QTest::newRow("never below the caption") << V{300, 300} << V{150, 120} << 250 << V{150, 120};
    QTest::newRow("no columns") << V{} << V{} << 100 << V{};
  }
  void FitColumnWidths() {
    QFETCH(std::vector<int>, need);
    QFETCH(std::vector<int>, least);
    QFETCH(int, room);
    QFETCH(std::vector<int>, widths);
    QCOMPARE(::FitColumnWidths(need, least, room), widths);
  }

  // A name longer than the list is wide wraps: its row grows to show it whole
  // and the list never scrolls sideways; the list asks its layout for the
  // width that shows every name on one line; a row edited short is one line
  // high again.
  void ListPanelWrapsLongNames() {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    TListPanel* panel = new TListPanel(&window, {u"lvThings"_qs,
                                                 u"Список"_qs,
                                                 {u"Источники выплат"_qs, u"Код"_qs},
                                                 u"fbAdd"_qs,
                                                 u"Добавить"_qs,
                                                 u"fbDelete"_qs,
                                                 u"Удалить"_qs,
                                                 u"fbEdit"_qs,
                                                 u"Редактировать"_qs,
                                                 false,
                                                 true});
    row->addWidget(panel);
    const QString longName = u"Япония, Токио, Ниппон Сёдзи Кабусики Кайся, торговый дом № 2"_qs;
    panel->AddRow({u"Брокер 1"_qs, u"1"_qs});
    panel->AddRow({longName, u"2"_qs});
    QTreeWidget* list = panel->List();
    const int lineWidth = list->fontMetrics().horizontalAdvance(longName);
    QVERIFY2(list->sizeHint().width() > lineWidth, qPrintable(QString::number(lineWidth)));
    window.resize(300, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    auto height = [&](int r) { return list->visualItemRect(list->topLevelItem(r)).height(); };
    auto columns = [&] { return list->header()->sectionSize(0) + list->header()->sectionSize(1); };
    QCOMPARE(columns(), list->viewport()->width());
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    QVERIFY2(height(1) >= 2 * height(0), qPrintable(u"%1 %2"_qs.arg(height(0)).arg(height(1))));
    const int oneLine = height(0);
    // Wide enough, the name is on one line and the spare width is shared.
    window.resize(window.sizeHint().width() + 100, 300);
    QApplication::processEvents();
    QCOMPARE(columns(), list->viewport()->width());
    QCOMPARE(height(1), height(0));
    window.resize(300, 300);
    QApplication::processEvents();
    QVERIFY(height(1) >= 2 * height(0));
    // A word too long to wrap shows whole in a tip; a name that shows whole
    // wrapped has none of its own: the list's hint shows there.
    auto tip = [&](int r) {
      QToolTip::hideText();
      const QPoint at = list->visualItemRect(list->topLevelItem(r)).center();
      QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
      QApplication::sendEvent(list->viewport(), &help);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tip(1), list->toolTip());
    const QString word =
        u"ООО «Научно-производственное объединение Северо-Западный"
        u" региональный центр»"_qs;
    panel->SetRow(0, {word, u"1"_qs});
    QApplication::processEvents();
    QCOMPARE(tip(0), word);
    panel->SetRow(1, {u"Брокер 2"_qs, u"2"_qs});
    QApplication::processEvents();
    QCOMPARE(height(1), oneLine);
  }

  // The source dialog accepts a source that passes the check; a fault the
  // user fixes keeps it open with the field focused.
  void SourceDialog_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("inn");
    QTest::addColumn<QString>("kpp");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("focused");
    QTest::newRow("person, no numbers")
        << u"ООО Ромашка"_qs << QString() << QString() << QString() << QString();
    QTest::newRow("organisation") << u"ЗАО Вектор"_qs << u"1234567894"_qs << u"123456789"_qs
                                  << QString() << QString();
    QTest::newRow("no name") << u"  "_qs << QString() << QString()
                             << u"Не заполнено поле \"Наименование источника выплаты\""_qs
                             << u"meSourseName"_qs;
    QTest::newRow("no КПП") << u"ЗАО"_qs << u"1234567894"_qs << QString() << u"Отсутствует КПП"_qs
                            << u"meKPP"_qs;
    QTest::newRow("wrong ИНН") << u"ЗАО"_qs << u"1234567895"_qs << u"123456789"_qs
                               << u"Номер ИНН источника выплаты \"ЗАО\" введен неверно"_qs
                               << u"meINN"_qs;
  }
  void SourceDialog() {
    QFETCH(QString, name);
    QFETCH(QString, inn);
    QFETCH(QString, kpp);
    QFETCH(QString, fault);
    QFETCH(QString, focused);
    TScriptedPrompter prompter;
    if (!fault.isEmpty()) prompter.Check(check_answer::kFix);
    TfmInput13SourseIncome dialog(nullptr, prompter);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TypeKeys(dialog.Fields()->NameEdit(), name);
    TypeKeys(dialog.Fields()->InnEdit(), inn);
    TypeKeys(dialog.Fields()->KppEdit(), kpp);
    dialog.Fields()->KppEdit()->setFocus();
    TypeKeys(dialog.Fields()->KppEdit(), u"\r"_qs);  // Enter anywhere is "Да"
    QCOMPARE(prompter.Texts(TScriptedPrompter::TKind::CheckError),
             fault.isEmpty() ? QStringList() : QStringList{fault});
    if (fault.isEmpty()) {
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(dialog.Fields()->SourseName(), name);
    } else {
      QVERIFY(dialog.isVisible());
      QCOMPARE(prompter.Events().front().Section, u"Доходы, облагаемые по ставке 13%"_qs);
      QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    }
  }

  void SourceDialogSkipAndCancel() {
    TScriptedPrompter prompter;
    prompter.Check(check_answer::kSkip);
    TfmInput13SourseIncome dialog(nullptr, prompter);
    dialog.show();
    QCOMPARE(dialog.Fields()->InnEdit()->accessibleName(), u"ИНН"_qs);
    QCOMPARE(dialog.Fields()->NameEdit()->accessibleName(), u"Наименование источника выплаты"_qs);
    dialog.SetPrimaryWorkplace(true);
    dialog.OkButton()->click();  // a skipped fault lets the dialog close
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.PrimaryWorkplace());
    TfmInput13SourseIncome escape(nullptr, prompter);
    escape.show();
    QTest::keyClick(escape.Fields()->NameEdit(), Qt::Key_Escape);
    QCOMPARE(escape.result(), int(QDialog::Rejected));
  }
};

QTEST_MAIN(EntryPiecesTest)
#include "entry_pieces_test.moc"
