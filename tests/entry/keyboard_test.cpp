// The keyboard without a mouse: dates typed from paper, pickers that find a
// typed code or name, list keys, Alt letters.
#include "entry/keyboard.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "entry/code_picker.h"
#include "entry/expense_month_grid.h"
#include "entry/flash_button.h"
#include "entry/list_panel.h"
#include "entry/month_grid.h"
#include "entry/widget_values.h"
#include "scripted_prompter.h"
#include "type_keys.h"

using namespace Qt::StringLiterals;

namespace {

// A shown window with a field before the date, so that the date can be left.
struct TDateWindow {
  QWidget window;
  QLineEdit* before = new QLineEdit(&window);
  QDateEdit* date = new QDateEdit(&window);
  TDateWindow(TPrompter& prompter, QDate min, QDate max, QDate shown) {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(date);
    date->setCalendarPopup(true);
    date->setDisplayFormat(u"dd.MM.yyyy"_s);
    date->setDateRange(min, max);
    date->setDate(shown);
    MakeDateTypeable(date, prompter);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
  }
  void Enter() {
    before->setFocus(Qt::TabFocusReason);
    date->setFocus(Qt::TabFocusReason);
  }
  void Leave() { before->setFocus(Qt::BacktabFocusReason); }
};

QStringList Visible(QTreeWidget* list) {
  QStringList codes;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (!list->topLevelItem(i)->isHidden()) codes << list->topLevelItem(i)->text(0);
  return codes;
}

QString Selected(QTreeWidget* list) {
  const auto rows = list->selectedItems();
  return rows.isEmpty() ? QString() : rows.first()->text(0);
}

// A list of one column with all three buttons, as the source lists have.
TListPanel::TOptions OneColumnList() {
  return {u"lv"_s,       u"Список"_s,  {u"Имя"_s},  u"fbAdd"_s,   u"Добавить"_s,
          u"fbDelete"_s, u"Удалить"_s, u"fbEdit"_s, u"Изменить"_s};
}

}  // namespace

class TKeyboardTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

  // Digits typed one after another fill day, month and year; a date the
  // control cannot hold, or a day its month has not, is refused with a
  // message and the control goes back to its date rather than mending what
  // was typed (the control alone would show 28.02 for 31.02, and keep the 30
  // it shows for a 31 typed over June when July is typed next).
  void TypedDates_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::newRow("digits only") << u"03051975"_s << u"03.05.1975"_s << QString();
    QTest::newRow("dots typed too") << u"3.5.1975"_s << u"03.05.1975"_s << QString();
    // The control moves on by itself after "30" and "12": the dots then are
    // not a second step on.
    QTest::newRow("dots after full parts") << u"30.12.1975"_s << u"30.12.1975"_s << QString();
    QTest::newRow("the first day allowed") << u"01011900"_s << u"01.01.1900"_s << QString();
    QTest::newRow("before the range")
        << u"31121899"_s << u"15.06.2000"_s
        << u"Дата должна быть в пределах от 01.01.1900 до 31.12.2002"_s;
    QTest::newRow("after the range")
        << u"01012003"_s << u"15.06.2000"_s
        << u"Дата должна быть в пределах от 01.01.1900 до 31.12.2002"_s;
    const QString noFeb31 = u"Даты 31.02.2002 не существует: в феврале 2002 года 28 дней"_s;
    QTest::newRow("31 February") << u"31022002"_s << u"15.06.2000"_s << noFeb31;
    QTest::newRow("31 February, Enter") << u"31022002\r"_s << u"15.06.2000"_s << noFeb31;
    QTest::newRow("30 February, dots typed")
        << u"30.2.2002"_s << u"15.06.2000"_s
        << u"Даты 30.02.2002 не существует: в феврале 2002 года 28 дней"_s;
    QTest::newRow("29 February, not a leap year")
        << u"29022002"_s << u"15.06.2000"_s
        << u"Даты 29.02.2002 не существует: в феврале 2002 года 28 дней"_s;
    QTest::newRow("29 February, a leap year") << u"29022000"_s << u"29.02.2000"_s << QString();
    QTest::newRow("31 April") << u"31042002"_s << u"15.06.2000"_s
                              << u"Даты 31.04.2002 не существует: в апреле 2002 года 30 дней"_s;
    QTest::newRow("31 typed over June, then July") << u"31072002"_s << u"31.07.2002"_s << QString();
    QTest::newRow("the year left half typed") << u"150519"_s << u"15.06.2000"_s << QString();
  }
  void TypedDates() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    TScriptedPrompter prompter;
    TDateWindow w(prompter, QDate(1900, 1, 1), QDate(2002, 12, 31), QDate(2000, 6, 15));
    QSignalSpy changes(w.date, &QDateEdit::dateChanged);
    w.Enter();
    TypeKeys(w.date, typed);
    w.Leave();
    QTRY_COMPARE(prompter.Errors(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(w.date->text(), shown);
    if (!message.isEmpty()) {
      QTRY_VERIFY(w.date->hasFocus());  // back to be typed again
      w.Leave();
    }
    QCOMPARE(w.date->minimumDate(), QDate(1900, 1, 1));
    QCOMPARE(w.date->maximumDate(), QDate(2002, 12, 31));
    QCOMPARE(prompter.Errors().size(), message.isEmpty() ? 0 : 1);  // said once
    QVERIFY(changes.count() > 0 || shown == u"15.06.2000"_s);
  }

  // A date not given yet (the lowest date, shown as a word) is typed like
  // any other, from the first real date on; passed by, or left with a digit
  // or two, it stays not given.
  void DateNotGivenYet_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("message");
    const QDate none(1899, 12, 30);
    const QString range = u"Дата должна быть в пределах от 01.01.1900 до 31.12.2002"_s;
    QTest::newRow("typed") << u"15052000"_s << u"15.05.2000"_s << QDate(2000, 5, 15) << QString();
    QTest::newRow("passed by") << QString() << u"не указана"_s << none << QString();
    QTest::newRow("the first day")
        << u"01011900"_s << u"01.01.1900"_s << QDate(1900, 1, 1) << QString();
    // The control starts from 31.12.2002: "02" then pares the 29 to 28.
    QTest::newRow("29 February of a leap year")
        << u"29021976"_s << u"29.02.1976"_s << QDate(1976, 2, 29) << QString();
    QTest::newRow("the word's own day") << u"30121899"_s << u"не указана"_s << none << range;
    QTest::newRow("before the first day") << u"31121899"_s << u"не указана"_s << none << range;
    QTest::newRow("after the last day") << u"01012003"_s << u"не указана"_s << none << range;
    QTest::newRow("one digit") << u"0"_s << u"не указана"_s << none << QString();
  }
  void DateNotGivenYet() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QDate, date);
    QFETCH(QString, message);
    TScriptedPrompter prompter;
    TDateWindow w(prompter, QDate(1899, 12, 30), QDate(2002, 12, 31), QDate(1899, 12, 30));
    w.date->setSpecialValueText(u"не указана"_s);
    SetEarliestTypedDate(w.date, QDate(1900, 1, 1));
    QCOMPARE(w.date->text(), u"не указана"_s);
    w.Enter();
    QCOMPARE(w.date->text(), u"не указана"_s);  // no date nobody means while it is typed
    TypeKeys(w.date, typed);
    w.Leave();
    QTRY_COMPARE(prompter.Errors(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(w.date->text(), shown);
    QCOMPARE(w.date->date(), date);
    if (!message.isEmpty()) {
      QTRY_VERIFY(w.date->hasFocus());
      w.Leave();
      QCOMPARE(w.date->text(), shown);
    }
    QCOMPARE(w.date->minimumDate(), QDate(1899, 12, 30));
  }

  // Entered backwards (Shift+Tab from the next field) a date is still typed
  // from its day, not into its year.
  void DateEnteredBackwards() {
    TScriptedPrompter prompter;
    TDateWindow w(prompter, QDate(1900, 1, 1), QDate(2002, 12, 31), QDate(2000, 6, 15));
    w.Leave();
    w.date->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(w.date->currentSection(), QDateTimeEdit::DaySection);
    TypeKeys(w.date, u"03051975"_s);
    w.Leave();
    QCOMPARE(w.date->date(), QDate(1975, 5, 3));
    QCOMPARE(prompter.Errors(), QStringList());
  }

  // F4 and Alt+Down open the calendar; Escape closes it and leaves the date.
  void CalendarFromTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
  }
  void CalendarFromTheKeyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TScriptedPrompter prompter;
    TDateWindow w(prompter, QDate(1900, 1, 1), QDate(2002, 12, 31), QDate(2000, 6, 15));
    w.Enter();
    QTest::keyClick(w.date, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto* calendar = QApplication::activePopupWidget()->findChild<QCalendarWidget*>();
    QVERIFY(calendar);
    QCOMPARE(calendar->selectedDate(), QDate(2000, 6, 15));
    QApplication::activePopupWidget()->close();
    QCOMPARE(w.date->date(), QDate(2000, 6, 15));
  }

  // Typed digits narrow the region picker to the codes that start with them,
  // letters to the names that contain them; Backspace widens again, a key
  // that finds nothing is dropped, Enter chooses what was found.
  void RegionPickerFindsWhatIsTyped() {
    TfmRegionName picker(nullptr);
    picker.Preselect(0);
    QTreeWidget* list = picker.List();
    struct TStep {
      QString Keys;
      QString Selected;
      qsizetype Shown;  // rows left; -1 all
    };
    const TStep steps[] = {
        {u"7"_s, u"70"_s, 10},   // "7" → the first 7x
        {u"7"_s, u"77"_s, 1},    // "77" → 77, not 71 as a cycling search gives
        {u"9"_s, u"77"_s, 1},    // "779" matches nothing: dropped
        {u"\b"_s, u"77"_s, 10},  // back to "7": the row stays chosen
        {u"\b"_s, u"77"_s, -1},  // nothing typed: every row
        {u"москов"_s, u"50"_s, 1},
    };
    for (const TStep& step : steps) {
      TypeKeys(list, step.Keys);
      QCOMPARE(Selected(list), step.Selected);
      QCOMPARE(Visible(list).size(), step.Shown < 0 ? list->topLevelItemCount() : step.Shown);
    }
    TypeKeys(list, u"\r"_s);
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(picker.ChosenCode(), std::optional<uint16_t>(50));
  }

  // Through the dialog seam: the chosen code comes back, as from a click.
  void PickRegionByTypedCode() {
    TScriptedPrompter prompter;
    prompter.Dialog([](QDialog& d) {
      auto* list = d.findChild<QTreeWidget*>(u"lvCodes"_s);
      TypeKeys(list, u"77\r"_s);
      return d.result();
    });
    const std::optional<TPicked> picked = PickRegion(prompter, nullptr, 0);
    QVERIFY(picked);
    QCOMPARE(picked->Code, 77);
    QCOMPARE(picked->Name, u"г. Москва"_s);
  }

  // Insert adds, Delete deletes, Enter edits — through the buttons, so a
  // switched-off button switches its key off too.
  void ListKeysGoThroughTheButtons() {
    TListPanel panel(nullptr, OneColumnList());
    panel.AddRow({u"первая"_s});
    panel.SelectRow(0);
    QSignalSpy added(&panel, &TListPanel::addClicked);
    QSignalSpy deleted(&panel, &TListPanel::deleteClicked);
    QSignalSpy edited(&panel, &TListPanel::editRequested);
    QTest::keyClick(panel.List(), Qt::Key_Insert);
    QTest::keyClick(panel.List(), Qt::Key_Delete);
    QTest::keyClick(panel.List(), Qt::Key_Return);
    QCOMPARE((QList<int>{int(added.count()), int(deleted.count()), int(edited.count())}),
             (QList<int>{1, 1, 1}));
    panel.DeleteButton()->setEnabled(false);
    QTest::keyClick(panel.List(), Qt::Key_Delete);
    QCOMPARE(deleted.count(), 1);
    for (TFlashButton* b : {panel.AddButton(), panel.DeleteButton(), panel.EditButton()})
      QVERIFY(b->TabStop());
  }

  // When a dialog closes, the control that opened it has the focus again in
  // an active window: also when another window took the focus meanwhile (a
  // display without a window manager hands it to no one), and for a dialog
  // opened from a dialog.
  void FocusComesBackAfterADialog_data() {
    QTest::addColumn<bool>("stolen");
    QTest::addColumn<bool>("nested");
    QTest::newRow("as it was") << false << false;
    QTest::newRow("another window took the focus") << true << false;
    QTest::newRow("a dialog from a dialog") << true << true;
  }
  void FocusComesBackAfterADialog() {
    QFETCH(bool, stolen);
    QFETCH(bool, nested);
    ReturnFocusAfterDialogs();
    ReturnFocusAfterDialogs();  // once is enough; twice changes nothing
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* opener = new QPushButton(u"Открыть"_s, &window);
    layout->addWidget(before);
    layout->addWidget(opener);
    layout->addWidget(new QLineEdit(&window));
    QWidget other;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QPushButton* inner = nullptr;  // the nested dialog's opener, in the first dialog
    QString focusInDialog;
    auto openDialog = [&](QWidget* parent, auto&& inside) {
      QDialog dialog(parent);
      auto* field = new QLineEdit(&dialog);
      new QVBoxLayout(&dialog);
      dialog.layout()->addWidget(field);
      QTimer::singleShot(0, &dialog, [&] {
        field->setFocus();
        inside(dialog);
        if (stolen) {
          other.show();
          other.activateWindow();
          QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        dialog.accept();
      });
      dialog.exec();
    };
    connect(opener, &QPushButton::clicked, &window, [&] {
      openDialog(&window, [&](QDialog& first) {
        if (!nested) return;
        inner = new QPushButton(u"Выбрать"_s, &first);
        inner->setObjectName(u"inner"_s);
        first.layout()->addWidget(inner);
        inner->show();
        inner->setFocus();
        openDialog(&first, [](QDialog&) {});
        QTRY_VERIFY(first.isActiveWindow());
        QTRY_VERIFY(QApplication::focusWidget());
        focusInDialog = QApplication::focusWidget()->objectName();
      });
    });
    opener->setFocus();
    QTest::keyClick(opener, Qt::Key_Space);
    QTRY_VERIFY(window.isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), opener);
    if (nested) QCOMPARE(focusInDialog, u"inner"_s);
  }

  // A row added from the keyboard leaves the focus in the list, on the new
  // row; an addition given up leaves it where it was.
  void FocusOnTheNewRow_data() {
    QTest::addColumn<bool>("added");
    QTest::newRow("added") << true;
    QTest::newRow("given up") << false;
  }
  void FocusOnTheNewRow() {
    QFETCH(bool, added);
    TListPanel panel(nullptr, OneColumnList());
    panel.AddRow({u"первая"_s});
    connect(&panel, &TListPanel::addClicked, &panel, [&] {
      if (!added) return;
      panel.AddRow({u"вторая"_s});
      panel.SelectRow(1);
    });
    panel.show();
    panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    panel.AddButton()->setFocus();
    QTest::keyClick(panel.AddButton(), Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), added ? static_cast<QWidget*>(panel.List())
                                                : static_cast<QWidget*>(panel.AddButton()));
    QCOMPARE(panel.SelectedRow(), added ? 1 : -1);
  }

  // Tab runs month by month: a month's box, its amount (the four amounts of
  // the expense grid), the next month's box; months with labels go field
  // to field.
  void MonthGridsTabMonthByMonth_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QStringList>("stops");
    QStringList boxes, labels, expenses;
    for (int m = 1; m <= 12; ++m) {
      const QString n = QString::number(m);
      boxes << u"chb"_s + n << u"me"_s + n;
      labels << u"me"_s + n;
      expenses << u"chbExpenseInfo"_s + n << u"meMatExpenses"_s + n << u"meAmortizationDeduct"_s + n
               << u"meWorkPayExpenses"_s + n << u"meOtherExpenses"_s + n;
    }
    QTest::newRow("boxes") << u"boxes"_s << boxes;
    QTest::newRow("labels") << u"labels"_s << labels;
    QTest::newRow("expenses") << u"expenses"_s << expenses;
  }
  void MonthGridsTabMonthByMonth() {
    QFETCH(QString, grid);
    QFETCH(QStringList, stops);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    layout->addWidget(before);
    if (grid == u"expenses"_s) {
      layout->addWidget(new TExpenseMonthGrid(&window));
    } else {
      TMonthGrid::TOptions options;
      options.CheckBoxes = grid == u"boxes"_s;
      layout->addWidget(new TMonthGrid(&window, options));
    }
    auto* after = new QLineEdit(&window);
    after->setObjectName(u"after"_s);
    layout->addWidget(after);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (qsizetype i = 0; i <= stops.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, stops + QStringList{u"after"_s});
  }

  // Captions much alike (twelve months running from January) each get a
  // letter of their own, also where the first free letter of each in turn
  // would leave the last without one: letters are handed on.
  void AltLettersForCaptionsMuchAlike() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    const QStringList captions{u"Январь:"_s,    u"Янв.-Фев.:"_s, u"Янв.-Март:"_s, u"Янв.-Апр.:"_s,
                               u"Янв.-Май:"_s,  u"Янв.-Июнь:"_s, u"Янв.-Июль:"_s, u"Янв.-Авг.:"_s,
                               u"Янв.-Сен.:"_s, u"Янв.-Окт.:"_s, u"Янв.-Ноя.:"_s, u"Янв.-Дек.:"_s};
    QStringList marked;
    QList<QWidget*> captioned;
    for (const QString& caption : captions) {
      auto* label = new QLabel(caption, &window);
      auto* field = new QLineEdit(&window);
      label->setBuddy(field);
      layout->addWidget(label);
      layout->addWidget(field);
      captioned << label;
    }
    for (const QString& text : {u"Да"_s, u"Нет"_s}) {
      captioned << new QPushButton(text, &window);
      layout->addWidget(captioned.last());
    }
    AssignAltLetters(&window);
    QSet<QChar> letters;
    for (QWidget* w : captioned) {
      const QString text = qobject_cast<QLabel*>(w) ? static_cast<QLabel*>(w)->text()
                                                    : static_cast<QPushButton*>(w)->text();
      const QChar letter = AltLetter(text);
      QVERIFY2(!letter.isNull() && !letters.contains(letter), qPrintable(text));
      letters.insert(letter);
    }
  }

  // A Tab stop image button is clicked by Space and Enter.
  void ImageButtonTakesSpaceAndEnter() {
    TFlashButton b;
    b.SetTabStop(true);
    QSignalSpy clicks(&b, &TFlashButton::clicked);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(&b, key);
    QCOMPARE(clicks.count(), 3);
    b.setEnabled(false);
    QTest::keyClick(&b, Qt::Key_Space);
    QCOMPARE(clicks.count(), 3);
  }

  // Every caption gets a letter of its own; the words stay, the menu bar's
  // letters and letters marked by hand are left to their owners, and giving
  // the letters again gives the same ones.
  void AltLettersAreUniqueWithinTheWindow() {
    QMainWindow window;
    window.menuBar()->addMenu(u"&Файл"_s);
    window.menuBar()->addMenu(u"&Справка"_s);
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    const QStringList captions{u"Фамилия:"_s, u"Серия и номер:"_s, u"Сумма:"_s, u"Сумма:"_s,
                               u"&Итого:"_s,  u"Имя:"_s,           u"Ф.И.О.:"_s};
    QList<QLabel*> labels;
    for (const QString& caption : captions) {
      auto* label = new QLabel(caption, central);
      auto* field = new QLineEdit(central);
      label->setBuddy(field);
      layout->addWidget(label);
      layout->addWidget(field);
      labels << label;
    }
    auto* box = new QCheckBox(u"Являюсь иностранным лицом"_s, central);
    auto* button = new QPushButton(u"Да"_s, central);
    auto* plain = new QLabel(u"Без поля"_s, central);
    AssignAltLetters(&window);
    const QStringList first = [&] {
      QStringList texts;
      for (QLabel* l : labels) texts << l->text();
      return texts << box->text() << button->text();
    }();
    QSet<QChar> letters{u'Ф', u'С'};
    for (const QString& text : first) {
      const QChar letter = AltLetter(text);
      QVERIFY2(!letter.isNull(), qPrintable(text));
      QVERIFY2(!letters.contains(letter), qPrintable(text));
      letters.insert(letter);
      QString words = text;
      QCOMPARE(words.remove(u'&'),
               QString(captions.value(first.indexOf(text), words)).remove(u'&'));
    }
    QCOMPARE(labels[4]->text(), u"&Итого:"_s);
    QCOMPARE(plain->text(), u"Без поля"_s);
    AssignAltLetters(&window);
    QStringList again;
    for (QLabel* l : labels) again << l->text();
    again << box->text() << button->text();
    QCOMPARE(again, first);
  }
};

QTEST_MAIN(TKeyboardTest)
#include "keyboard_test.moc"
