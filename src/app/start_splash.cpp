#include "app/start_splash.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "entry/glyph_art.h"

void PaintProgramBanner(QPainter& p, const QRect& area, bool withSubtitle) {
  QLinearGradient g(area.topLeft(), area.bottomRight());
  g.setColorAt(0, QColor(24, 52, 110));
  g.setColorAt(1, QColor(70, 118, 190));
  p.fillRect(area, g);
  const int icon = std::min(area.height() / 2, 96);
  p.drawPixmap(area.left() + 16, area.top() + (area.height() - icon) / 2,
               MakeGlyphStrip(TGlyphArt::InitialData, icon).copy(0, 0, icon, icon));
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(std::max(area.height() / 5, 18));
  p.setFont(f);
  p.setPen(Qt::white);
  const QRect text = area.adjusted(icon + 32, 0, -12, 0);
  if (!withSubtitle) {
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Фиснар"));
    return;
  }
  p.drawText(text.adjusted(0, 0, 0, -area.height() / 4), Qt::AlignVCenter | Qt::AlignLeft,
             QStringLiteral("Фиснар"));
  f.setBold(false);
  f.setPixelSize(std::max(area.height() / 16, 11));
  p.setFont(f);
  p.drawText(text.adjusted(0, area.height() / 4, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
             QStringLiteral("Декларация 3-НДФЛ\nза 2002 год"));
}

TfmStart::TfmStart(int milliseconds) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("fmStart"));
  setFixedSize(400, 300);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  tmStartTimer = new QTimer(this);
  tmStartTimer->setObjectName(QStringLiteral("tmStartTimer"));
  tmStartTimer->setSingleShot(true);
  // A coarse timer may fire up to 5 % early; the splash promises its time.
  tmStartTimer->setTimerType(Qt::PreciseTimer);
  connect(tmStartTimer, &QTimer::timeout, this, &TfmStart::tmStartTimerTimer);
  minimumNs_ = qint64(milliseconds) * 1000000;
  shown_.start();
  tmStartTimer->start(milliseconds);
}

void TfmStart::tmStartTimerTimer() {
  // Timers count whole milliseconds and may round towards the deadline:
  // whatever is left by the clock is waited out.
  const qint64 leftNs = minimumNs_ - shown_.nsecsElapsed();
  if (leftNs > 0) {
    tmStartTimer->start(static_cast<int>((leftNs + 999999) / 1000000));
    return;
  }
  emit Ended();
}

void TfmStart::Dismiss() {
  if (dismissed_ || Elapsed()) return;
  dismissed_ = true;
  tmStartTimer->stop();
  hide();
  emit Ended();
}

void TfmStart::WaitUntilElapsed() {
  if (Elapsed()) return;
  // Blocks in the event loop until the timer's last tick or a dismissal: no
  // polling, the process sleeps while it waits.
  QEventLoop loop;
  connect(this, &TfmStart::Ended, &loop, &QEventLoop::quit);
  loop.exec();
}

void TfmStart::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The splash may not hold the keyboard focus (window managers seldom give
  // it to a splash), so its keys and clicks are watched for the whole
  // program while it is up.
  qApp->installEventFilter(this);
}

void TfmStart::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  QWidget::hideEvent(event);
}

bool TfmStart::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress) return QWidget::eventFilter(watched, event);
  if (!isVisible()) return false;
  Dismiss();
  // The key or click was meant for the splash, not for a window still being
  // built behind it.
  return true;
}

void TfmStart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintProgramBanner(p, rect(), true);
}
