#pragma once
// TfmStart: the splash window shown while the program starts. It stays at
// least three seconds: its timer fires once after 3000 ms and stops itself;
// start-up waits for that before the main window takes over.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class TfmStart : public QWidget {
  Q_OBJECT
 public:
  explicit TfmStart(int milliseconds = 3000);
  // The splash's time is over by the monotonic clock and its timer stopped.
  bool Elapsed() const { return !tmStartTimer->isActive(); }
  // Runs the event loop, asleep between events, until Elapsed(); returns at
  // once when it already is.
  void WaitUntilElapsed();
  QTimer* tmStartTimer;

 private:
  void tmStartTimerTimer();

  QElapsedTimer shown_;
  qint64 minimumNs_;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The picture of the splash and of the About box: the program's name on a
// blue field, drawn by the program itself.
void PaintProgramBanner(class QPainter& painter, const QRect& area, bool withSubtitle);
