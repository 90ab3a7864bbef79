// The windows of the dialogs themselves: the check dialogs have a dialog
// border (a title and a close button only) and their own caption, and a
// message box whose owner is not on the screen yet stands centred on the
// screen rather than in its corner.

#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "entry/check_error.h"
#include "entry/prompter.h"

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
