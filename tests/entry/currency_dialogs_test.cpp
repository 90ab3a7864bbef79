// The two dialogs of the foreign-currency section: the currency picker and
// the source name.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "entry/input_currency_code.h"
#include "entry/input_currency_sourse_income.h"
#include "entry/masked_edit.h"
#include "type_keys.h"

namespace {
// Four entries kept in this order. The fourth repeats code 978 under another name, so a picker
// opened on 978 has two matching rows, at index 1 and index 3, to choose between.
std::vector<TCurrencyEntry> Currencies() {
  // The same code twice: the picker opens on the last of them.
  return {{u"840"_qs, u"Доллар США"_qs, u"1"_qs, {}},
          {u"978"_qs, u"Евро"_qs, u"1"_qs, {}},
          {u"392"_qs, u"Иен"_qs, u"100"_qs, {}},
          {u"978"_qs, u"Евро (второй)"_qs, u"1"_qs, {}}};
}
}  // namespace

// Each slot that has a _data partner runs once per row that the partner adds, and QFETCH reads
// that row's columns by name.
class TCurrencyDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void pickerListsFileOrder();
  void pickerPreselects_data();
  void pickerPreselects();
  void pickerCloses_data();
  void pickerCloses();
  void pickerWithoutCurrencies();
  void sourceNameDialog();
  void sourceNameCloses_data();
  void sourceNameCloses();
};

// Checks the built form: object names, captions, column headers and button texts. It also checks
// that rows keep the vector's order, so entry index 2 ("392", "Иен") shows as row 2.
void TCurrencyDialogsTest::pickerListsFileOrder() {
  // The starting code "0" matches no entry, so this case does not depend on which row is
  // preselected.
  TfmInputCurrencyCode picker(nullptr, Currencies(), u"0"_qs);
  QCOMPARE(picker.objectName(), u"fmInputCurrencyCode"_qs);
  QCOMPARE(picker.windowTitle(), u"Справочник валют"_qs);
  QTreeWidget* list = picker.List();
  QCOMPARE(list->objectName(), u"lvCurrencys"_qs);
  QCOMPARE(list->headerItem()->text(0), u"Код"_qs);
  QCOMPARE(list->headerItem()->text(1), u"Наименование валюты"_qs);
  QCOMPARE(list->topLevelItemCount(), 4);
  QCOMPARE(list->topLevelItem(2)->text(0), u"392"_qs);
  QCOMPARE(list->topLevelItem(2)->text(1), u"Иен"_qs);
  QCOMPARE(picker.findChild<QPushButton*>(u"bnYes"_qs)->text(), u"Да"_qs);
  QCOMPARE(picker.findChild<QPushButton*>(u"bnCansel"_qs)->text(), u"Нет"_qs);
}

// Each row pairs a starting code with the row and name the picker must choose. "0" (the empty
// field) and "999" (not listed) both fall back to row 0, the first entry. 978 picks row 3, the
// later of its two entries.
void TCurrencyDialogsTest::pickerPreselects_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("name");
  QTest::newRow("a code listed once") << u"392"_qs << 2 << u"Иен"_qs;
  QTest::newRow("a code listed twice: the last") << u"978"_qs << 3 << u"Евро (второй)"_qs;
  QTest::newRow("empty field") << u"0"_qs << 0 << u"Доллар США"_qs;
  QTest::newRow("a code not listed") << u"999"_qs << 0 << u"Доллар США"_qs;
}

void TCurrencyDialogsTest::pickerPreselects() {
  QFETCH(QString, code);
  QFETCH(int, row);
  QFETCH(QString, name);
  TfmInputCurrencyCode picker(nullptr, Currencies(), code);
  QTreeWidget* list = picker.List();
  // Both the current item and its selection are checked, because the chosen name is read from the
  // current row.
  QCOMPARE(list->indexOfTopLevelItem(list->currentItem()), row);
  QVERIFY(list->currentItem()->isSelected());
  QCOMPARE(picker.ChosenName(), name);
  // Moving through the list changes the choice.
  list->setCurrentItem(list->topLevelItem(1));
  QCOMPARE(picker.ChosenCode(), u"978"_qs);
  QCOMPARE(picker.ChosenName(), u"Евро"_qs);
}

void TCurrencyDialogsTest::pickerCloses_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("result");
  QTest::newRow("Enter in the list") << u"enter"_qs << int(QDialog::Accepted);
  QTest::newRow("double click") << u"double"_qs << int(QDialog::Accepted);
  QTest::newRow("Да") << u"yes"_qs << int(QDialog::Accepted);
  QTest::newRow("Нет") << u"no"_qs << int(QDialog::Rejected);
  QTest::newRow("Esc") << u"esc"_qs << int(QDialog::Rejected);
}

// Opened on 840 (row 0), the Down key moves to row 1 (978) before each way of closing is tried. An
// accepted close must report 978, except the double click, which lands on row 2 and must report
// 392.
void TCurrencyDialogsTest::pickerCloses() {
  QFETCH(QString, how);
  QFETCH(int, result);
  TfmInputCurrencyCode picker(nullptr, Currencies(), u"840"_qs);
  picker.show();
  // Key and mouse events are sent only after the window is exposed, so that a shown, mapped widget
  // receives them.
  QVERIFY(QTest::qWaitForWindowExposed(&picker));
  QTreeWidget* list = picker.List();
  QTest::keyClick(list, Qt::Key_Down);  // to the euro
  if (how == u"enter"_qs) QTest::keyClick(list, Qt::Key_Return);
  if (how == u"esc"_qs) QTest::keyClick(list, Qt::Key_Escape);
  if (how == u"yes"_qs) picker.findChild<QPushButton*>(u"bnYes"_qs)->click();
  if (how == u"no"_qs) picker.findChild<QPushButton*>(u"bnCansel"_qs)->click();
  if (how == u"double"_qs) {
    // Row 2's rectangle is in viewport coordinates, and the mouse events below go to the viewport,
    // not to the tree widget itself.
    const QRect r = list->visualItemRect(list->topLevelItem(2));
    // A double click starts with a click, as a mouse sends it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
  }
  // Whichever way it is closed, the dialog must be hidden and result() must hold the value the row
  // expects.
  QVERIFY(!picker.isVisible());
  QCOMPARE(picker.result(), result);
  if (result == QDialog::Accepted)
    QCOMPARE(picker.ChosenCode(), how == u"double"_qs ? u"392"_qs : u"978"_qs);
}

// With no entries, no row is current and ChosenCode is empty. Pressing "Да" then gives Rejected,
// not Accepted.
void TCurrencyDialogsTest::pickerWithoutCurrencies() {
  TfmInputCurrencyCode picker(nullptr, {}, u"840"_qs);
  QCOMPARE(picker.List()->topLevelItemCount(), 0);
  QVERIFY(picker.ChosenCode().isEmpty());
  picker.show();
  picker.findChild<QPushButton*>(u"bnYes"_qs)->click();
  QCOMPARE(picker.result(), int(QDialog::Rejected));
}

// The label is looked up by object name, and its buddy must be the very edit that NameEdit
// returns. A round trip through SetSourseName and SourseName keeps the text whole.
void TCurrencyDialogsTest::sourceNameDialog() {
  TfmInputCurrencySourseIncome dialog(nullptr);
  QCOMPARE(dialog.objectName(), u"fmInputCurrencySourseIncome"_qs);
  QCOMPARE(dialog.windowTitle(), u"Доход"_qs);
  TMaskedEdit* edit = dialog.NameEdit();
  QCOMPARE(edit->objectName(), u"meSourseName"_qs);
  QCOMPARE(edit->EditType(), TMaskedEdit::edtNone);
  // The label is the field's buddy, so the field is known by its caption.
  const auto* label = dialog.findChild<QLabel*>(u"lbSourseName"_qs);
  QCOMPARE(label->buddy(), edit);
  QCOMPARE(label->text(), u"Страна, город и наименование источника выплаты:"_qs);
  dialog.SetSourseName(u"США, Нью-Йорк, Acme Inc."_qs);
  QCOMPARE(dialog.SourseName(), u"США, Нью-Йорк, Acme Inc."_qs);
  edit->clear();
  // The 100 characters are typed as key presses, as a user would enter them, and SourseName then
  // holds only 94 of them.
  TypeKeys(edit, QString(100, QLatin1Char('x')));
  QCOMPARE(dialog.SourseName().size(), 94);
}

// Enter accepts and Esc rejects wherever the focus is. Even Enter on the "Нет" button gives
// Accepted, and Esc on "Да" gives Rejected.
void TCurrencyDialogsTest::sourceNameCloses_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("result");
  QTest::newRow("Enter in the field") << u"meSourseName"_qs << int(Qt::Key_Return) << int(QDialog::Accepted);
  QTest::newRow("Enter on Нет") << u"bnCansel"_qs << int(Qt::Key_Return) << int(QDialog::Accepted);
  QTest::newRow("Esc in the field") << u"meSourseName"_qs << int(Qt::Key_Escape) << int(QDialog::Rejected);
  QTest::newRow("Esc on Да") << u"bnOk"_qs << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void TCurrencyDialogsTest::sourceNameCloses() {
  QFETCH(QString, focus);
  QFETCH(int, key);
  QFETCH(int, result);
  TfmInputCurrencySourseIncome dialog(nullptr);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  // The focus target is found by object name and given focus before the key is sent to it.
  auto* target = dialog.findChild<QWidget*>(focus);
  target->setFocus();
  QTest::keyClick(target, Qt::Key(key));
  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), result);
}

// QTEST_MAIN supplies main(), which creates the application and runs every private slot. The
// included .moc file holds the meta-object code for a Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(TCurrencyDialogsTest)
#include "currency_dialogs_test.moc"
