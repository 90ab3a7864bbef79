// The splash's wait: at least its time by the monotonic clock, asleep in the
// event loop, the window's events handled meanwhile.
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "app/start_splash.h"

class TStartSplashTest : public QObject {
  Q_OBJECT
 private slots:
  void staysItsWholeTimeByTheClock() {
    for (int ms : {1, 40, 250}) {
      QElapsedTimer clock;
      clock.start();
      TfmStart splash(ms);
      QVERIFY(!splash.Elapsed());
      splash.WaitUntilElapsed();
      QVERIFY(splash.Elapsed());
      QVERIFY(!splash.tmStartTimer->isActive());
      QVERIFY2(clock.nsecsElapsed() >= qint64(ms) * 1000000, qPrintable(QString::number(ms)));
    }
  }

  // Start-up may take longer than the splash's time: the wait then costs
  // nothing, and a second wait returns at once as well.
  void elapsedSplashDoesNotWait() {
    TfmStart splash(5);
    QTest::qWait(30);
    QVERIFY(splash.Elapsed());
    QElapsedTimer clock;
    clock.start();
    splash.WaitUntilElapsed();
    splash.WaitUntilElapsed();
    QVERIFY(clock.elapsed() < 1000);
  }

  // Events keep being handled during the wait (the splash is repainted, the
  // main window's timers run).
  void eventsRunWhileWaiting() {
    TfmStart splash(60);
    bool ran = false;
    QTimer::singleShot(10, [&ran] { ran = true; });
    splash.WaitUntilElapsed();
    QVERIFY(ran);
  }
};

QTEST_MAIN(TStartSplashTest)
#include "start_splash_test.moc"
