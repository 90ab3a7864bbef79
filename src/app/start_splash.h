#pragma once
// TfmStart: the splash window shown while the program starts. It stays at
// least three seconds: its timer fires once after 3000 ms and stops itself;
// start-up waits for that before the main window takes over. A person who
// does not want to wait presses any key or clicks anywhere: the splash goes
// at once, and the wait with it.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class TfmStart : public QWidget {
  Q_OBJECT
 public:
  explicit TfmStart(int milliseconds = 3000);
  // The splash's time is over by the monotonic clock and its timer stopped,
  // or a key or a click has dismissed it.
  bool Elapsed() const { return !tmStartTimer->isActive(); }
  // A key or a click ended the splash before its time.
  bool Dismissed() const { return dismissed_; }
  // Ends the splash at once: the timer stops, the window hides and a running
  // WaitUntilElapsed() returns.
  void Dismiss();
  // Runs the event loop, asleep between events, until Elapsed(); returns at
  // once when it already is.
  void WaitUntilElapsed();
  QTimer* tmStartTimer;

 private:
  void tmStartTimerTimer();
  bool eventFilter(QObject* watched, QEvent* event) override;

  QElapsedTimer shown_;
  qint64 minimumNs_;
  bool dismissed_ = false;

 signals:
  void Ended();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};

// The picture of the splash and of the About box: the program's name on a
// blue field, drawn by the program itself.
void PaintProgramBanner(class QPainter& painter, const QRect& area, bool withSubtitle);
