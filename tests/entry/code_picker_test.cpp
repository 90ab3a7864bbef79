// The pickers of the document kind and the region: what they list, the row
// they open on, and how they close, run through the dialog seam.

#include "entry/code_picker.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "entry/input_tax_office_number.h"
#include "scripted_prompter.h"

namespace {
enum class TClose { Enter, DoubleClick, Yes, Escape, No };

QString Selected(const TfmCodePicker& picker) {
  const auto rows = picker.lvCodes->selectedItems();
  return rows.isEmpty() ? QString() : rows.constFirst()->text(0) + u' ' + rows.constFirst()->text(1);
}
}  // namespace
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
};

void TCodePickerTest::listsTheTable_data() {
  QTest::addColumn<bool>("region");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("column");
  QTest::addColumn<int>("rows");
  QTest::addColumn<QString>("last");
  QTest::newRow("document kinds") << false << u"Справочник видов документов"_qs << u"Наименование документа"_qs << 18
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
  std::unique_ptr<TfmCodePicker> picker;
  if (region)
    picker = std::make_unique<TfmRegionName>(nullptr);
  else
    picker = std::make_unique<TfmDocType>(nullptr);
  QCOMPARE(picker->windowTitle(), caption);
  QTreeWidget* list = picker->lvCodes;
  QCOMPARE(list->headerItem()->text(0), u"Код"_qs);
  QCOMPARE(list->headerItem()->text(1), column);
  QCOMPARE(list->topLevelItemCount(), rows);
  QCOMPARE(list->topLevelItem(0)->text(0), u"01"_qs);
  QTreeWidgetItem* lastRow = list->topLevelItem(rows - 1);
  QCOMPARE(lastRow->text(0) + u' ' + lastRow->text(1), last);
  QCOMPARE(list->columnWidth(0), 60);
  QCOMPARE(list->columnWidth(1), 570);
  QCOMPARE(picker->bnYes->text(), u"Да"_qs);
  QCOMPARE(picker->bnCansel->text(), u"Нет"_qs);
}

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
  prompter.Dialog([&](QDialog& d) {
    auto& picker = static_cast<TfmCodePicker&>(d);
    seen = Selected(picker);
    // The list holds the dialog's focus, so keys go to it once it is shown.
    focused = picker.focusWidget() == picker.lvCodes;
    return int(QDialog::Rejected);
  });
  const auto picked = region ? PickRegion(prompter, &owner, uint16_t(stored))
                             : PickDocType(prompter, &owner, uint16_t(stored));
  QCOMPARE(prompter.Texts(TScriptedPrompter::TKind::Dialog),
           QStringList{region ? u"fmRegionName"_qs : u"fmDocType"_qs});
  QCOMPARE(seen, selected);
  QVERIFY(focused);
  QVERIFY(!picked);
}

void TCodePickerTest::closing_data() {
  QTest::addColumn<int>("stored");
  QTest::addColumn<TClose>("close");
  QTest::addColumn<int>("code");  // -1: nothing picked
  QTest::addColumn<QString>("name");
  QTest::newRow("Enter on the row moved to") << 21 << TClose::Enter << 22 << u"Загранпаспорт гражданина РФ"_qs;
  QTest::newRow("double click on a row") << 0 << TClose::DoubleClick << 3 << u"Свидетельство о рождении"_qs;
  QTest::newRow("Да keeps the preselected row") << 10 << TClose::Yes << 10 << u"Иностранный паспорт"_qs;
  QTest::newRow("Escape cancels") << 21 << TClose::Escape << -1 << QString();
  QTest::newRow("Нет cancels") << 21 << TClose::No << -1 << QString();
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
    d.show();
    exposed = QTest::qWaitForWindowExposed(&d);
    switch (close) {
      case TClose::Enter:
        QTest::keyClick(picker.lvCodes, Qt::Key_Down);
        QTest::keyClick(picker.lvCodes, Qt::Key_Return);
        break;
      case TClose::DoubleClick: {
        QTreeWidgetItem* third = picker.lvCodes->topLevelItem(2);
        picker.lvCodes->scrollToItem(third);
        const QPoint at = picker.lvCodes->visualItemRect(third).center();
        QTest::mouseClick(picker.lvCodes->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(picker.lvCodes->viewport(), Qt::LeftButton, {}, at);
        break;
      }
      case TClose::Yes: QTest::mouseClick(picker.bnYes, Qt::LeftButton); break;
      case TClose::Escape: QTest::keyClick(picker.lvCodes, Qt::Key_Escape); break;
      case TClose::No: QTest::mouseClick(picker.bnCansel, Qt::LeftButton); break;
    }
    closed = !d.isVisible();
    return d.result();
  });
  const auto picked = PickDocType(prompter, &owner, uint16_t(stored));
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
  const std::vector<TInspectionEntry> entries{{u"7701"_qs, u"ИМНС №1 по г. Москве"_qs},
                                              {u"7702"_qs, u"ИМНС №2 по г. Москве"_qs},
                                              {u"7703"_qs, u"ИМНС №3 по г. Москве"_qs}};
  TfmInputInspectionNumber picker(nullptr, entries);
  QTreeWidget* list = picker.lvInspections;
  QCOMPARE(list->headerItem()->text(1), u"Наименование региона"_qs);
  QCOMPARE(list->columnWidth(1), 570);
  QCOMPARE(list->accessibleName(), u"Справочник инспекций"_qs);

  picker.Preselect(u"7702"_qs);
  picker.show();
  QVERIFY(QTest::qWaitForWindowExposed(&picker));
  emit list->itemActivated(list->currentItem(), 0);
  QVERIFY(picker.isVisible());

  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  QVERIFY(!picker.isVisible());
  QCOMPARE(picker.result(), int(QDialog::Accepted));
  QCOMPARE(picker.ChosenCode(), u"7703"_qs);
  QCOMPARE(picker.ChosenName(), u"ИМНС №3 по г. Москве"_qs);
}

QTEST_MAIN(TCodePickerTest)
#include "code_picker_test.moc"
