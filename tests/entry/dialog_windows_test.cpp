// The windows of the dialogs themselves: the check dialogs have a dialog
// border (a title and a close button only), their own caption and buttons
// with their results, the section check's box stands beside the control its
// fault points to, and a message box whose owner is not on the screen yet
// stands centred on the screen rather than in its corner.

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "entry/check_error.h"
#include "entry/prompter.h"

namespace {
QString Rect(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
}  // namespace

using namespace Qt::StringLiterals;

class DialogWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void checkDialogsHaveADialogBorder() {
    TfmCheckError one;
    TfmCheckAllError all;
    for (TCheckDialogBase* dialog : {static_cast<TCheckDialogBase*>(&one),
                                     static_cast<TCheckDialogBase*>(&all)}) {
      const Qt::WindowFlags flags = dialog->windowFlags();
      QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
      QVERIFY(flags.testFlag(Qt::WindowTitleHint));
      QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
      QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
      QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
      QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Проверка"));
      dialog->SetSection(QStringLiteral("Доходы"));
      dialog->SetMessage(QStringLiteral("Не указан ИНН источника выплаты"));
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Проверка: Доходы"));
      dialog->show();
      // Not resizable: the size is the one its contents need.
      QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
      dialog->hide();
    }
  }

  // Each button ends the dialog with its designed result; closing the
  // window skips (the section check) or cancels (the whole check).
  void checkDialogButtonsGiveTheirResults_data() {
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("button");  // -1: the window closed
    QTest::addColumn<int>("result");
    QTest::newRow("section: fix") << false << 0 << check_answer::kFix;
    QTest::newRow("section: skip") << false << 1 << check_answer::kSkip;
    QTest::newRow("section: skip all") << false << 2 << check_answer::kSkipAll;
    QTest::newRow("section: closed") << false << -1 << check_answer::kSkip;
    QTest::newRow("whole: fix") << true << 0 << check_answer::kFix;
    QTest::newRow("whole: cancel") << true << 1 << check_answer::kSkip;
    QTest::newRow("whole: closed") << true << -1 << check_answer::kSkip;
  }
  void checkDialogButtonsGiveTheirResults() {
    QFETCH(bool, whole);
    QFETCH(int, button);
    QFETCH(int, result);
    TfmCheckError one;
    TfmCheckAllError all;
    TCheckDialogBase* dialog = whole ? static_cast<TCheckDialogBase*>(&all) : &one;
    const QList<QPushButton*> buttons =
        whole ? QList<QPushButton*>{all.FixButton(), all.CancelButton()}
              : QList<QPushButton*>{one.FixButton(), one.SkipButton(), one.SkipAllButton()};
    QStringList captions;
    for (QPushButton* b : buttons) captions << b->text();
    const QStringList designed =
        whole ? QStringList{u"Исправить"_s, u"Отмена"_s}
              : QStringList{u"Исправить"_s, u"Пропустить"_s, u"Пропустить все"_s};
    QCOMPARE(captions, designed);
    QVERIFY(buttons.front()->isDefault());
    dialog->SetMessage(u"Не указан ИНН источника выплаты"_s);
    QCOMPARE(dialog->Message(), u"Не указан ИНН источника выплаты"_s);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    if (button < 0)
      dialog->close();
    else
      QTest::mouseClick(buttons.at(button), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), result);
  }

  // Below the control if there is room, else above, else beside it; always
  // on the screen.
  void placeBesideTheControl_data() {
    QTest::addColumn<QRect>("control");
    QTest::addColumn<QString>("side");  // "": no free place on the screen
    QTest::newRow("top") << QRect(100, 40, 200, 24) << u"below"_s;
    QTest::newRow("middle") << QRect(100, 380, 200, 24) << u"below"_s;
    QTest::newRow("bottom") << QRect(100, 700, 200, 24) << u"above"_s;
    QTest::newRow("bottom right corner") << QRect(950, 730, 70, 24) << u"above"_s;
    QTest::newRow("off the left edge") << QRect(-50, 300, 100, 24) << u"below"_s;
    QTest::newRow("tall list on the left") << QRect(10, 10, 200, 740) << u"right"_s;
    QTest::newRow("tall list on the right") << QRect(800, 10, 200, 740) << u"left"_s;
    QTest::newRow("the whole screen") << QRect(0, 0, 1024, 768) << QString();
  }
  void placeBesideTheControl() {
    QFETCH(QRect, control);
    QFETCH(QString, side);
    const QRect screen(0, 0, 1024, 768);
    const QSize box(420, 130);
    const QRect place = PlaceBeside(box, control, screen);
    QCOMPARE(place.size(), box);
    QVERIFY(screen.contains(place));
    if (side.isEmpty()) return;
    QVERIFY(!place.intersects(control));
    const QMap<QString, bool> sides = {{u"below"_s, place.top() > control.bottom()},
                                       {u"above"_s, place.bottom() < control.top()},
                                       {u"right"_s, place.left() > control.right()},
                                       {u"left"_s, place.right() < control.left()}};
    QVERIFY2(sides.value(side), qPrintable(Rect(place)));
  }

  // The real box, shown for a control at the top, the middle and the bottom
  // of its window and for one as tall as the window: it never covers the
  // control and stays on the screen.
  void checkBoxStandsBesideItsControl_data() {
    QTest::addColumn<QString>("where");
    for (const char* where : {"top", "middle", "bottom", "tall"}) QTest::newRow(where) << where;
  }
  void checkBoxStandsBesideItsControl() {
    QFETCH(QString, where);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(screen.adjusted(20, 20, -20, -20));
    const int h = window.height();
    QWidget* control = where == u"tall"_s ? static_cast<QWidget*>(new QPlainTextEdit(&window))
                                          : new QLineEdit(&window);
    const QMap<QString, QRect> at = {{u"top"_s, QRect(20, 8, 240, 24)},
                                     {u"middle"_s, QRect(20, h / 2 - 12, 240, 24)},
                                     {u"bottom"_s, QRect(20, h - 32, 240, 24)},
                                     {u"tall"_s, QRect(20, 8, 150, h - 16)}};
    control->setGeometry(at.value(where));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QRect shown;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<TfmCheckError*>(QApplication::activeModalWidget());
      if (!box) return;
      shown = box->frameGeometry();
      box->done(check_answer::kSkipAll);
    });
    QCOMPARE(
        TQtPrompter().CheckError(&window, control, u"Доходы"_s,
                                 u"Номер ИНН источника выплаты «ООО Ромашка» введен неверно"_s),
        check_answer::kSkipAll);
    QVERIFY(!shown.isEmpty());
    const QRect field(control->mapToGlobal(QPoint(0, 0)), control->size());
    QVERIFY2(!shown.intersects(field), qPrintable(Rect(shown) + u" over "_s + Rect(field)));
    QVERIFY2(screen.contains(shown), qPrintable(Rect(shown)));
  }

  void boxOfAHiddenOwnerIsCentredOnTheScreen() {
    QWidget owner;  // a main window still being built: not shown
    owner.setGeometry(0, 0, 240, 160);  // its centre is far from the screen's
    QRect shown;
    QString title;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      shown = box->frameGeometry();
      title = box->windowTitle();
      box->close();
    });
    TQtPrompter().ShowError(&owner, QStringLiteral("Неправильный формат файла декларации"));
    QVERIFY(!shown.isEmpty());
    QCOMPARE(title, QStringLiteral("Фиснар"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(qAbs(shown.center().x() - screen.center().x()) <= 2 &&
                 qAbs(shown.center().y() - screen.center().y()) <= 2,
             qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())));
  }
};

QTEST_MAIN(DialogWindowsTest)
#include "dialog_windows_test.moc"
