// The splash's wait: at least its time by the monotonic clock, asleep in the
// event loop, the window's events handled meanwhile.
#include "app/start_splash.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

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

  // A key or a click sends the splash away at once, whatever its time: the
  // wait returns and the splash is hidden. The splash's time here is far
  // longer than any test; the safety timer only keeps a broken dismissal
  // from hanging the test and is reported as a failure.
  void keyOrClickSendsTheSplashAway_data() {
    QTest::addColumn<bool>("key");
    QTest::newRow("key") << true;
    QTest::newRow("click") << false;
  }
  void keyOrClickSendsTheSplashAway() {
    QFETCH(bool, key);
    TfmStart splash(10 * 60 * 1000);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    bool rescued = false;
    QTimer::singleShot(0, &splash, [&] {
      if (key)
        QTest::keyClick(&splash, Qt::Key_Space);
      else
        QTest::mouseClick(&splash, Qt::LeftButton);
    });
    QTimer::singleShot(60 * 1000, &splash, [&] {
      rescued = true;
      splash.Dismiss();
    });
    splash.WaitUntilElapsed();
    QVERIFY(!rescued);
    QVERIFY(splash.Dismissed());
    QVERIFY(splash.Elapsed());
    QVERIFY(!splash.isVisible());
  }

  // Once the splash has gone by its time, keys and clicks belong to the
  // window behind it: nothing is swallowed.
  void keysAfterTheSplashReachTheWindow() {
    QWidget window;
    window.setFocusPolicy(Qt::StrongFocus);
    struct TCounter : QObject {
      int keys = 0;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) ++keys;
        return false;
      }
    } counter;
    window.installEventFilter(&counter);
    {
      TfmStart splash(1);
      splash.show();
      splash.WaitUntilElapsed();
      splash.hide();
      QVERIFY(!splash.Dismissed());
      window.show();
      QTest::keyClick(&window, Qt::Key_A);
    }
    QCOMPARE(counter.keys, 1);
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
