// The image button: glyph strips, states and colours under the mouse, radio
// groups, the layout rule and the accelerator.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "entry/flash_button.h"
#include "entry/glyph_art.h"

namespace {
// A strip without alpha: every image a solid colour on an olive-free
// background whose bottom-left pixel is the transparent colour.
QPixmap SolidStrip(int count, int size) {
  static const QColor colours[] = {Qt::red, Qt::white, Qt::blue, Qt::green, Qt::yellow};
  QImage image(count * size, size, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 255));
  QPainter p(&image);
  for (int i = 0; i < count; ++i) p.fillRect(i * size + 2, 2, size - 4, size - 4, colours[i % 5]);
  p.end();
  return QPixmap::fromImage(image);
}

QColor Centre(const QPixmap& image) {
  return image.toImage().pixelColor(image.width() / 2, image.height() / 2);
}

void Press(TFlashButton& b, QPoint at) { QTest::mousePress(&b, Qt::LeftButton, {}, at); }
void Release(TFlashButton& b, QPoint at) { QTest::mouseRelease(&b, Qt::LeftButton, {}, at); }
// Alt and the Russian letter В, through the shortcut machinery.
void AltVe(QWidget* w) {
  QTest::sendKeyEvent(QTest::Press, w, Qt::Key(0x0412), u"в"_qs, Qt::AltModifier);
  QTest::sendKeyEvent(QTest::Release, w, Qt::Key(0x0412), u"в"_qs, Qt::AltModifier);
}
}  // namespace

class TFlashButtonTest : public QObject {
  Q_OBJECT
 private slots:
  void glyphCountFromStrip();
  void imagePerState();
  void groupBehaviour();
  void releaseOutsideNeitherClicksNorLatches();
  void coloursFollowPointerAndDown();
  void layoutRule_data();
  void layoutRule();
  void accelerator();
  void actionDrivesCaptionAndClick();
  void ownStripsHaveTheDesignedSizes();
  void sharedCacheReleasesImages();
  void accessibleNameAndRole_data();
  void accessibleNameAndRole();
  void accessibleGroupAndPress();
};

void TFlashButtonTest::glyphCountFromStrip() {
  TFlashButton b;
  QCOMPARE(b.TransparentColor(), QColor(128, 128, 0));
  b.SetGlyph(QPixmap(160, 32));
  QCOMPARE(b.NumGlyphs(), 5);
  b.SetGlyph(QPixmap(100, 32));  // not a multiple: the count stays
  QCOMPARE(b.NumGlyphs(), 5);
  b.SetGlyph(QPixmap(64, 32));
  QCOMPARE(b.NumGlyphs(), 2);
  b.SetGlyph(QPixmap(320, 32));  // ten images: at most five are used
  QCOMPARE(b.NumGlyphs(), 5);
  b.SetNumGlyphs(9);
  QCOMPARE(b.NumGlyphs(), 5);
}

void TFlashButtonTest::imagePerState() {
  QWidget parent;
  TFlashButton five(&parent);
  five.SetGlyph(SolidStrip(5, 16));
  QCOMPARE(five.TransparentColor(), QColor(255, 0, 255));
  QCOMPARE(Centre(five.ImageFor(TFlashState::Up)), QColor(Qt::red));
  QCOMPARE(Centre(five.ImageFor(TFlashState::Pressed)), QColor(Qt::blue));
  QCOMPARE(Centre(five.ImageFor(TFlashState::Down)), QColor(Qt::green));
  QCOMPARE(Centre(five.ImageFor(TFlashState::Hot)), QColor(Qt::yellow));
  // The disabled image is image 1 recoloured: its white becomes the highlight.
  QCOMPARE(Centre(five.ImageFor(TFlashState::Disabled)).rgb(), five.palette().color(QPalette::Light).rgb());
  // The transparent colour is masked out.
  QCOMPARE(five.ImageFor(TFlashState::Up).toImage().pixelColor(0, 0).alpha(), 0);

  TFlashButton one(&parent);
  one.SetGlyph(SolidStrip(1, 16));
  for (TFlashState s : {TFlashState::Up, TFlashState::Pressed, TFlashState::Down, TFlashState::Hot})
    QCOMPARE(Centre(one.ImageFor(s)), QColor(Qt::red));
  // Embossed: the shape in the shadow colour, its highlight one pixel off.
  const QImage embossed = one.ImageFor(TFlashState::Disabled).toImage();
  QCOMPARE(embossed.pixelColor(8, 8).rgb(), one.palette().color(QPalette::Dark).rgb());
  QCOMPARE(embossed.pixelColor(14, 14).rgb(), one.palette().color(QPalette::Light).rgb());
  QCOMPARE(embossed.pixelColor(0, 0).alpha(), 0);

  TFlashButton two(&parent);  // below three images, pressed uses image 0
  two.SetGlyph(SolidStrip(2, 16));
  QCOMPARE(Centre(two.ImageFor(TFlashState::Pressed)), QColor(Qt::red));
  QCOMPARE(Centre(two.ImageFor(TFlashState::Hot)), QColor(Qt::red));
}

void TFlashButtonTest::groupBehaviour() {
  QWidget parent;
  TFlashButton a(&parent), b(&parent), other(&parent), plain(&parent);
  for (TFlashButton* x : {&a, &b}) {
    x->resize(40, 40);
    x->SetGroupIndex(1);
  }
  other.SetGroupIndex(2);
  other.SetDown(true);
  plain.SetDown(true);  // group 0 never latches
  QVERIFY(!plain.Down());

  QSignalSpy clicks(&b, &TFlashButton::clicked);
  a.SetDown(true);
  QCOMPARE(a.State(), TFlashState::Down);
  Press(b, {5, 5});
  QCOMPARE(b.State(), TFlashState::Pressed);
  Release(b, {5, 5});
  QVERIFY(b.Down());
  QVERIFY(!a.Down());
  QCOMPARE(a.State(), TFlashState::Up);
  QVERIFY(other.Down());  // another group is not touched
  QCOMPARE(clicks.count(), 1);

  // Clicking the down button again keeps it down (AllowAllUp off) but clicks.
  Press(b, {5, 5});
  Release(b, {5, 5});
  QVERIFY(b.Down());
  QCOMPARE(clicks.count(), 2);

  // AllowAllUp is shared by the group; then the last one may go up.
  a.SetAllowAllUp(true);
  QVERIFY(b.AllowAllUp());
  Press(b, {5, 5});
  Release(b, {5, 5});
  QVERIFY(!b.Down());

  // Disabled and enabled again: a down grouped button shows down again.
  b.SetDown(true);
  b.setEnabled(false);
  QCOMPARE(b.State(), TFlashState::Disabled);
  b.setEnabled(true);
  QCOMPARE(b.State(), TFlashState::Down);
}

void TFlashButtonTest::releaseOutsideNeitherClicksNorLatches() {
  QWidget parent;
  TFlashButton b(&parent);
  b.resize(40, 40);
  b.SetGroupIndex(1);
  QSignalSpy clicks(&b, &TFlashButton::clicked);
  Press(b, {5, 5});
  QTest::mouseMove(&b, {60, 60});
  Release(b, {60, 60});
  QVERIFY(!b.Down());
  QCOMPARE(b.State(), TFlashState::Up);
  QCOMPARE(clicks.count(), 0);
}

void TFlashButtonTest::coloursFollowPointerAndDown() {
  QWidget parent;
  TFlashButton b(&parent);
  b.resize(40, 40);
  b.SetGroupIndex(1);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(&b, &enter);
  QCOMPARE(b.State(), TFlashState::Hot);
  QCOMPARE(b.CurrentFrameColor(), QColor(8, 36, 102));
  QCOMPARE(b.CurrentFieldColor(), QColor(176, 188, 208));
  b.SetDown(true);
  QCOMPARE(b.CurrentFieldColor(), QColor(132, 146, 181));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&b, &leave);
  QCOMPARE(b.CurrentFieldColor(), QColor(208, 212, 216));
  QCOMPARE(b.CurrentFrameColor(), QColor(8, 36, 102));
  b.SetDown(false);  // refused: AllowAllUp is off
  QVERIFY(b.Down());

  // The painted pixels carry those colours: frame on the edge, field inside.
  const QImage shot = b.grab().toImage();
  QCOMPARE(shot.pixelColor(0, 0), QColor(8, 36, 102));
  QCOMPARE(shot.pixelColor(3, 3), QColor(208, 212, 216));
}

void TFlashButtonTest::layoutRule_data() {
  QTest::addColumn<int>("layout");
  QTest::addColumn<int>("margin");
  QTest::addColumn<int>("spacing");
  QTest::addColumn<QPoint>("glyph");
  QTest::addColumn<QPoint>("text");
  // Area 185 x 71, image 48 x 48, caption 100 x 15.
  QTest::newRow("top, centred") << int(TFlashButton::blGlyphTop) << -1 << 4 << QPoint(69, 2) << QPoint(43, 54);
  QTest::newRow("top, margin 5") << int(TFlashButton::blGlyphTop) << 5 << 4 << QPoint(69, 5) << QPoint(43, 57);
  QTest::newRow("bottom, margin 5") << int(TFlashButton::blGlyphBottom) << 5 << 4 << QPoint(69, 18) << QPoint(43, -1);
  QTest::newRow("left, centred") << int(TFlashButton::blGlyphLeft) << -1 << 4 << QPoint(17, 12) << QPoint(69, 28);
  QTest::newRow("left, spread evenly") << int(TFlashButton::blGlyphLeft) << -1 << -1 << QPoint(12, 12) << QPoint(72, 28);
  QTest::newRow("right, margin 3, spacing spread") << int(TFlashButton::blGlyphRight) << 3 << -1 << QPoint(134, 12) << QPoint(17, 28);
}

void TFlashButtonTest::layoutRule() {
  QFETCH(int, layout);
  QFETCH(int, margin);
  QFETCH(int, spacing);
  QFETCH(QPoint, glyph);
  QFETCH(QPoint, text);
  const TFlashLayoutResult r = TFlashButton::CalcLayout(
      QSize(185, 71), QSize(48, 48), QSize(100, 15), TFlashButton::TButtonLayout(layout), margin,
      spacing, false);
  QCOMPARE(r.GlyphPos, glyph);
  QCOMPARE(r.TextRect.topLeft(), text);
  // Right to left swaps left and right.
  const TFlashLayoutResult rtl = TFlashButton::CalcLayout(
      QSize(185, 71), QSize(48, 48), QSize(0, 0), TFlashButton::blGlyphLeft, 3, 4, true);
  QCOMPARE(rtl.GlyphPos.x(), 185 - 3 - 48);
}

void TFlashButtonTest::accelerator() {
  QWidget window;
  TFlashButton b(&window);
  b.SetCaption(u"&Вычеты"_qs);
  QSignalSpy clicks(&b, &TFlashButton::clicked);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QApplication::setActiveWindow(&window);
  AltVe(&window);
  QCOMPARE(clicks.count(), 1);
  b.setEnabled(false);
  AltVe(&window);
  QCOMPARE(clicks.count(), 1);
  b.setEnabled(true);
  b.hide();
  AltVe(&window);
  QCOMPARE(clicks.count(), 1);
}

void TFlashButtonTest::actionDrivesCaptionAndClick() {
  QWidget parent;
  QAction action(u"Печать"_qs);
  TFlashButton b(&parent);
  b.resize(80, 47);
  b.SetAction(&action);
  QCOMPARE(b.Caption(), u"Печать"_qs);
  QSignalSpy triggered(&action, &QAction::triggered);
  Press(b, {10, 10});
  Release(b, {10, 10});
  QCOMPARE(triggered.count(), 1);
  action.setEnabled(false);
  QVERIFY(!b.isEnabled());
}

void TFlashButtonTest::ownStripsHaveTheDesignedSizes() {
  for (int size : {24, 48, 34, 35, 22}) {
    const QPixmap strip = MakeGlyphStrip(TGlyphArt::Print, size);
    QCOMPARE(strip.size(), QSize(5 * size, size));
    TFlashButton b;
    b.SetGlyph(strip);
    QCOMPARE(b.NumGlyphs(), 5);
    // Pictures differ per state and are not empty.
    QVERIFY(b.ImageFor(TFlashState::Up).toImage() != b.ImageFor(TFlashState::Hot).toImage());
    QVERIFY(b.ImageFor(TFlashState::Up).toImage() != QImage(size, size, QImage::Format_ARGB32));
  }
}

void TFlashButtonTest::sharedCacheReleasesImages() {
  const QSize size(13, 13);
  {
    TFlashButton a, b;
    a.SetGlyph(SolidStrip(5, 13));
    b.SetGlyph(SolidStrip(5, 13));
    a.ImageFor(TFlashState::Up);
    a.ImageFor(TFlashState::Hot);
    b.ImageFor(TFlashState::Up);
    QCOMPARE(FlashButtonSharedImages(size), 3);
    a.SetGlyph(SolidStrip(5, 13));  // a new strip drops the prepared images
    QCOMPARE(FlashButtonSharedImages(size), 1);
  }
  QCOMPARE(FlashButtonSharedImages(size), 0);
}

// What a screen reader hears: a push button named by its caption, or by its
// hint where there is no caption.
void TFlashButtonTest::accessibleNameAndRole_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("hint");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("description");
  QTest::newRow("caption") << u"Вычеты"_qs << u"Стандартные, социальные и имущественный"_qs
                           << u"Вычеты"_qs << u"Стандартные, социальные и имущественный"_qs;
  QTest::newRow("accelerator mark") << u"&Вход && выход"_qs << QString() << u"Вход & выход"_qs
                                    << QString();
  QTest::newRow("hint without caption") << QString() << u"Адрес постоянного места жительства"_qs
                                        << u"Адрес постоянного места жительства"_qs << QString();
}

void TFlashButtonTest::accessibleNameAndRole() {
  QFETCH(QString, caption);
  QFETCH(QString, hint);
  TFlashButton b;
  b.SetCaption(caption);
  b.setToolTip(hint);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&b);
  QVERIFY(a);
  QCOMPARE(a->role(), QAccessible::Button);
  QTEST(a->text(QAccessible::Name), "name");
  QTEST(a->text(QAccessible::Description), "description");
  QVERIFY(!a->state().focusable);
  QVERIFY(!a->state().checkable);

  QSignalSpy clicks(&b, &TFlashButton::clicked);
  QAccessibleActionInterface* actions = a->actionInterface();
  QVERIFY(actions);
  QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  actions->doAction(QAccessibleActionInterface::pressAction());
  QCOMPARE(clicks.count(), 1);

  b.setEnabled(false);
  QVERIFY(a->state().disabled);
  QVERIFY(actions->actionNames().isEmpty());
  actions->doAction(QAccessibleActionInterface::pressAction());
  QCOMPARE(clicks.count(), 1);
}

// A section button latches like a radio button: the pressed one reports
// checked and pressed, the one it replaced no longer does. (That both tell
// the screen reader is seen in the end-to-end test: without a bridge to
// the accessibility bus Qt sends no events.)
void TFlashButtonTest::accessibleGroupAndPress() {
  QWidget column;
  TFlashButton first(&column), second(&column);
  for (TFlashButton* b : {&first, &second}) b->SetGroupIndex(1);
  first.SetCaption(u"Задание Условий"_qs);
  second.SetCaption(u"Сведения о декларанте"_qs);
  first.SetDown(true);
  QAccessibleInterface* a1 = QAccessible::queryAccessibleInterface(&first);
  QAccessibleInterface* a2 = QAccessible::queryAccessibleInterface(&second);
  QVERIFY(a1->state().checkable && a1->state().checked && a1->state().pressed);
  QVERIFY(a2->state().checkable && !a2->state().checked && !a2->state().pressed);

  a2->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QVERIFY(second.Down());
  QVERIFY(!first.Down());
  QVERIFY(a2->state().checked && a2->state().pressed);
  QVERIFY(!a1->state().checked && !a1->state().pressed);

  // Pressing the down button again keeps it down.
  a2->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QVERIFY(second.Down() && a2->state().checked);

  // A new caption, or a new hint of a button without one, is a new name.
  second.SetCaption(u"Персональные данные"_qs);
  QCOMPARE(a2->text(QAccessible::Name), u"Персональные данные"_qs);
  second.SetCaption(QString());
  second.setToolTip(u"Персональные данные налогоплательщика"_qs);
  QCOMPARE(a2->text(QAccessible::Name), u"Персональные данные налогоплательщика"_qs);
}

QTEST_MAIN(TFlashButtonTest)
#include "flash_button_test.moc"
