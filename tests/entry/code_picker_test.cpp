// The pickers of the document kind and the region: what they list, the row
// they open on, and how they close, run through the dialog seam.

#include "entry/code_picker.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include "entry/income_dict.h"
#include "entry/input_deduct_code.h"
#include "entry/input_income_code.h"
#include "entry/input_tax_office_number.h"
#include "scripted_prompter.h"

namespace {
// Enter, DoubleClick and Yes are expected to accept; Escape and No to cancel.
enum class TClose { Enter, DoubleClick, Yes, Escape, No };

// Joins code and name with one space, the form used by the expected strings; unlike the other
// test's helper it takes the first selected row when there are several.
QString Selected(const TfmCodePicker& picker) {
  const auto rows = picker.List()->selectedItems();
  return rows.isEmpty() ? QString()
                        : rows.constFirst()->text(0) + u' ' + rows.constFirst()->text(1);
}
}  // namespace
// Needed so that TClose can serve as a QTest data column.
Q_DECLARE_METATYPE(TClose)

class TCodePickerTest : public QObject {
  Q_OBJECT
 private slots:
  void listsTheTable_data();
  void listsTheTable();
  void preselection_data();
  void preselection();
  void closing_data();
  void closing();
  void inspectionPickerChoosesLikeTheOthers();
  void longestNameShowsWhole_data();
  void longestNameShowsWhole();
};

void TCodePickerTest::listsTheTable_data() {
  QTest::addColumn<bool>("region");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("column");
  QTest::addColumn<int>("rows");
  QTest::addColumn<QString>("last");
  // 18 document kinds ending at code 91; 90 regions ending at the four-digit code 9901.
  QTest::newRow("document kinds") << false << u"Справочник видов документов"_qs
                                  << u"Наименование документа"_qs << 18
                                  << u"91 Иные документы, выдаваемые органами МВД"_qs;
  QTest::newRow("regions") << true << u"Справочник регионов"_qs << u"Наименование региона"_qs << 90
                           << u"9901 город и космодром Байконур"_qs;
}

void TCodePickerTest::listsTheTable() {
  QFETCH(bool, region);
  QFETCH(QString, caption);
  QFETCH(QString, column);
  QFETCH(int, rows);
  QFETCH(QString, last);
  // Both pickers are held through the TfmCodePicker base, so every check below goes through the
  // shared interface.
  std::unique_ptr<TfmCodePicker> picker;
  if (region)
    picker = std::make_unique<TfmRegionName>(nullptr);
  else
    picker = std::make_unique<TfmDocType>(nullptr);
  QCOMPARE(picker->windowTitle(), caption);
  QTreeWidget* list = picker->List();
  QCOMPARE(list->headerItem()->text(0), u"Код"_qs);
  QCOMPARE(list->headerItem()->text(1), column);
  QCOMPARE(list->topLevelItemCount(), rows);
  // The first code is text with its leading zero, "01", not "1".
  QCOMPARE(list->topLevelItem(0)->text(0), u"01"_qs);
  QTreeWidgetItem* lastRow = list->topLevelItem(rows - 1);
  QCOMPARE(lastRow->text(0) + u' ' + lastRow->text(1), last);
  // The column widths must be 60 and 570 right after construction, before any fitting to a screen.
  QCOMPARE(list->columnWidth(0), 60);
  QCOMPARE(list->columnWidth(1), 570);
  QCOMPARE(picker->YesButton()->text(), u"Да"_qs);
  QCOMPARE(picker->CancelButton()->text(), u"Нет"_qs);
}

// A stored 0 opens on the first row; a stored code missing from the table (8, or 99 for regions)
// leaves no row selected.
void TCodePickerTest::preselection_data() {
  QTest::addColumn<bool>("region");
  QTest::addColumn<int>("stored");
  QTest::addColumn<QString>("selected");
  QTest::newRow("no kind yet: 01") << false << 0 << u"01 Паспорт гражданина СССР"_qs;
  QTest::newRow("kind 21") << false << 21 << u"21 Паспорт гражданина РФ"_qs;
  QTest::newRow("kind 8 is not in the table") << false << 8 << QString();
  QTest::newRow("no region yet: 01") << true << 0 << u"01 Республика Адыгея"_qs;
  QTest::newRow("region 77") << true << 77 << u"77 г. Москва"_qs;
  QTest::newRow("region 9901") << true << 9901 << u"9901 город и космодром Байконур"_qs;
  QTest::newRow("region 99 is not in the table") << true << 99 << QString();
}

void TCodePickerTest::preselection() {
  QFETCH(bool, region);
  QFETCH(int, stored);
  QFETCH(QString, selected);
  QWidget owner;
  TScriptedPrompter prompter;
  QString seen;
  bool focused = false;
  // The scripted prompter runs this callback in place of a modal run; it records the state and
  // returns Rejected, so nothing is picked.
  prompter.Dialog([&](QDialog& d) {
    auto& picker = static_cast<TfmCodePicker&>(d);
    seen = Selected(picker);
    // The list holds the dialog's focus, so keys go to it once it is shown.
    focused = picker.focusWidget() == picker.List();
    return int(QDialog::Rejected);
  });
  const auto picked = region ? PickRegion(prompter, &owner, uint16_t(stored))
                             : PickDocType(prompter, &owner, uint16_t(stored));
  // The prompter must have recorded exactly one dialog, under the object name of the picker that
  // was asked for.
  QCOMPARE(prompter.Texts(TScriptedPrompter::TKind::Dialog),
           QStringList{region ? u"fmRegionName"_qs : u"fmDocType"_qs});
  QCOMPARE(seen, selected);
  QVERIFY(focused);
  QVERIFY(!picked);
}

void TCodePickerTest::closing_data() {
  QTest::addColumn<int>("stored");
  QTest::addColumn<TClose>("close");
  // -1 marks the rows in which nothing is picked.
  QTest::addColumn<int>("code");  // -1: nothing picked
  QTest::addColumn<QString>("name");
  // Down moves from the preselected 21 to the next row in the table, 22, which Enter then accepts.
  QTest::newRow("Enter on the row moved to")
      << 21 << TClose::Enter << 22 << u"Загранпаспорт гражданина РФ"_qs;
  // The third row (index 2) is code 03.
  QTest::newRow("double click on a row")
      << 0 << TClose::DoubleClick << 3 << u"Свидетельство о рождении"_qs;
  QTest::newRow("Да keeps the preselected row")
      << 10 << TClose::Yes << 10 << u"Иностранный паспорт"_qs;
  QTest::newRow("Escape cancels") << 21 << TClose::Escape << -1 << QString();
  QTest::newRow("Нет cancels") << 21 << TClose::No << -1 << QString();
  // A stored 8 leaves no row selected, so Да has nothing to return.
  QTest::newRow("Да without a row picks nothing") << 8 << TClose::Yes << -1 << QString();
}

void TCodePickerTest::closing() {
  QFETCH(int, stored);
  QFETCH(TClose, close);
  QFETCH(int, code);
  QFETCH(QString, name);
  QWidget owner;
  TScriptedPrompter prompter;
  bool exposed = false, closed = false;
  prompter.Dialog([&](QDialog& d) {
    auto& picker = static_cast<TfmCodePicker&>(d);
    // The callback shows the dialog itself and waits until it is exposed, so the key presses and
    // clicks below are delivered to visible widgets.
    d.show();
    exposed = QTest::qWaitForWindowExposed(&d);
    switch (close) {
      case TClose::Enter:
        QTest::keyClick(picker.List(), Qt::Key_Down);
        QTest::keyClick(picker.List(), Qt::Key_Return);
        break;
      case TClose::DoubleClick: {
        QTreeWidgetItem* third = picker.List()->topLevelItem(2);
        // The row is scrolled into view first, so that its rectangle lies inside the viewport that
        // receives the clicks.
        picker.List()->scrollToItem(third);
        const QPoint at = picker.List()->visualItemRect(third).center();
        QTest::mouseClick(picker.List()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(picker.List()->viewport(), Qt::LeftButton, {}, at);
        break;
      }
      case TClose::Yes:
        QTest::mouseClick(picker.YesButton(), Qt::LeftButton);
        break;
      case TClose::Escape:
        QTest::keyClick(picker.List(), Qt::Key_Escape);
        break;
      case TClose::No:
        QTest::mouseClick(picker.CancelButton(), Qt::LeftButton);
        break;
    }
    // The input must actually hide the dialog; its result is returned the way a modal run would
    // return it.
    closed = !d.isVisible();
    return d.result();
  });
  const auto picked = PickDocType(prompter, &owner, uint16_t(stored));
  // Done must hold once the picker call has returned.
  QVERIFY(prompter.Done());
  QVERIFY(exposed);
  QVERIFY(closed);
  if (code < 0) {
    QVERIFY(!picked);
  } else {
    QVERIFY(picked);
    QCOMPARE(int(picked->Code), code);
    QCOMPARE(picked->Name, name);
  }
}

// The inspection picker lists its entries like the other pickers and closes
// only on a choice: Enter or a double click on a row, "Да". A row activated
// by a single click, as some desktop styles do, does not close it.
void TCodePickerTest::inspectionPickerChoosesLikeTheOthers() {
  // Three entries; preselecting 7702 and pressing Down must land on 7703.
  const std::vector<TInspectionEntry> entries{{u"7701"_qs, u"ИМНС №1 по г. Москве"_qs},
                                              {u"7702"_qs, u"ИМНС №2 по г. Москве"_qs},
                                              {u"7703"_qs, u"ИМНС №3 по г. Москве"_qs}};
  TfmInputInspectionNumber picker(nullptr, entries);
  QTreeWidget* list = picker.List();
  QCOMPARE(list->headerItem()->text(1), u"Наименование региона"_qs);
  QCOMPARE(list->columnWidth(1), 570);
  QCOMPARE(list->accessibleName(), u"Справочник инспекций"_qs);

  picker.Preselect(u"7702"_qs);
  picker.show();
  QVERIFY(QTest::qWaitForWindowExposed(&picker));
  // itemActivated is emitted directly, as some styles do on a single click, and the dialog must
  // stay open.
  emit list->itemActivated(list->currentItem(), 0);
  QVERIFY(picker.isVisible());

  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  QVERIFY(!picker.isVisible());
  QCOMPARE(picker.result(), int(QDialog::Accepted));
  QCOMPARE(picker.ChosenCode(), u"7703"_qs);
  QCOMPARE(picker.ChosenName(), u"ИМНС №3 по г. Москве"_qs);
}

// The income with the longest deduction name, whose deduction picker is the
// widest of them.
QString IncomeWithLongestDeduction() {
  QString income;
  // The strict > keeps the first income in dictionary order when names tie; lengths are counted in
  // QString code units, not pixels.
  qsizetype longest = 0;
  for (const TIncomeCodeEntry& e : IncomeDictionary().Incomes())
    for (const TDeductCodeEntry& d : e.Deductions)
      if (d.Name.size() > longest) {
        longest = d.Name.size();
        income = e.Code;
      }
  // Returns an empty code if no income has a deduction with a non-empty name.
  return income;
}

enum class TPicker { DocType, Region, Income, Income13, Deduction };
Q_DECLARE_METATYPE(TPicker)

std::unique_ptr<TCodeListDialog> MakePicker(TPicker kind) {
  switch (kind) {
    case TPicker::DocType:
      return std::make_unique<TfmDocType>(nullptr);
    case TPicker::Region:
      return std::make_unique<TfmRegionName>(nullptr);
    case TPicker::Income:
      return std::make_unique<TfmInputIncomeCode>(nullptr, QString(), QString());
    case TPicker::Income13:
      return std::make_unique<TfmInputIncomeCode>(nullptr, QString(), u"13"_qs);
    case TPicker::Deduction:
      return std::make_unique<TfmInputDeductCode>(nullptr, QString(), IncomeWithLongestDeduction());
  }
  // Reached only for a value outside the enum.
  return nullptr;
}

// Room to read: on a 1024 x 768 screen (and at scale 2 on 2048 x 1536, the
// same room in the program's own pixels) the picker stays on the screen and
// the longest name of its list shows whole in the name column, with no
// scroll bar across. Checked from the widgets' geometry, offscreen.
void TCodePickerTest::longestNameShowsWhole_data() {
  QTest::addColumn<TPicker>("kind");
  QTest::addColumn<QSize>("screen");
  // Each picker kind gets two rows, one for each screen size.
  const QSize small(1024, 768 - 32), large(1280, 1024 - 32);
  for (const auto& [name, kind] :
       {std::pair{"document kinds", TPicker::DocType}, std::pair{"regions", TPicker::Region},
        std::pair{"every income", TPicker::Income}, std::pair{"incomes at 13 %", TPicker::Income13},
        std::pair{"deductions", TPicker::Deduction}}) {
    QTest::addRow("%s at 1024x768", name) << kind << small;
    QTest::addRow("%s at 1280x1024", name) << kind << large;
  }
}

void TCodePickerTest::longestNameShowsWhole() {
  QFETCH(TPicker, kind);
  QFETCH(QSize, screen);
  std::unique_ptr<TCodeListDialog> picker = MakePicker(kind);
  QTreeWidget* list = picker->List();
  // At least one row is needed, since the search for the longest name starts at row 0.
  QVERIFY(list->topLevelItemCount() > 0);
  // The picker is fitted to the screen before it is shown, so the geometry checked below comes
  // from that fitting.
  picker->FitTo(screen);
  picker->show();
  QVERIFY(QTest::qWaitForWindowExposed(picker.get()));

  // frameGeometry includes the window frame, so the whole window must fit across the screen.
  QVERIFY2(picker->frameGeometry().width() <= screen.width(),
           qPrintable(QString::number(picker->frameGeometry().width())));
  QTreeWidgetItem* longest = list->topLevelItem(0);
  const QFontMetrics metrics(list->font());
  // The longest name is found by its pixel advance in the list's font, since character counts do
  // not give widths in a proportional font.
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (metrics.horizontalAdvance(list->topLevelItem(i)->text(1)) >
        metrics.horizontalAdvance(longest->text(1)))
      longest = list->topLevelItem(i);
  list->scrollToItem(longest);
  // The rectangle of the name cell is taken after scrolling, so it belongs to a row that is in
  // view.
  const QRect cell = list->visualRect(list->model()->index(list->indexOfTopLevelItem(longest), 1));
  const int text = metrics.horizontalAdvance(longest->text(1));
  // The cell must be at least six pixels wider than the text.
  QVERIFY2(cell.width() >= text + 6,
           qPrintable(longest->text(1) + u": "_qs + QString::number(text) + u" in "_qs +
                      QString::number(cell.width())));
  QVERIFY2(cell.right() <= list->viewport()->width(), "the name column runs out of the list");
  QVERIFY(!list->horizontalScrollBar()->isVisible());
  // Fitting must leave the code column at its fixed 60.
  QCOMPARE(list->columnWidth(0), 60);
}

QTEST_MAIN(TCodePickerTest)
#include "code_picker_test.moc"
