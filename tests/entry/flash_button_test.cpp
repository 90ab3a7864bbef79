// The image button: glyph strips, states and colours under the mouse, radio
// groups, the layout rule and the accelerator.
#include "entry/flash_button.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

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

void Press(TFlashButton& b, QPoint at) {
  QTest::mousePress(&b, Qt::LeftButton, {}, at);
}
void Release(TFlashButton& b, QPoint at) {
  QTest::mouseRelease(&b, Qt::LeftButton, {}, at);
}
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
  void paintedImageFollowsThePlacement();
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
  QCOMPARE(Centre(five.ImageFor(TFlashState::Disabled)).rgb(),
           five.palette().color(QPalette::Light).rgb());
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

// The layout rule as the user sees it: where the image sits against the
// caption and the edges, for every placement and both spacing modes. Sizes
// are chosen so that each gap is a whole number, odd ones so that rounding
// must land within a pixel.
void TFlashButtonTest::layoutRule_data() {
  QTest::addColumn<int>("layout");
  QTest::addColumn<int>("margin");
  QTest::addColumn<int>("spacing");
  QTest::addColumn<QSize>("area");
  const QSize even(185, 71), odd(186, 72);
  for (int layout : {int(TFlashButton::blGlyphLeft), int(TFlashButton::blGlyphRight),
                     int(TFlashButton::blGlyphTop), int(TFlashButton::blGlyphBottom)}) {
    for (int margin : {-1, 0, 3})
      for (int spacing : {-1, 0, 4})
        for (QSize area : {even, odd})
          QTest::addRow("layout %d, margin %d, spacing %d, %dx%d", layout, margin, spacing,
                        area.width(), area.height())
              << layout << margin << spacing << area;
  }
}

void TFlashButtonTest::layoutRule() {
  QFETCH(int, layout);
  QFETCH(int, margin);
  QFETCH(int, spacing);
  QFETCH(QSize, area);
  const QSize glyph(48, 40), text(60, 15);
  const auto placement = TFlashButton::TButtonLayout(layout);
  const TFlashLayoutResult r =
      TFlashButton::CalcLayout(area, glyph, text, placement, margin, spacing, false);
  const QRect g(r.GlyphPos, glyph), t = r.TextRect;
  QCOMPARE(t.size(), text);

  const bool horizontal =
      placement == TFlashButton::blGlyphLeft || placement == TFlashButton::blGlyphRight;
  // Across the line of image and caption both are centred (within a pixel).
  auto centredAcross = [&](const QRect& box) {
    const int before = horizontal ? box.top() : box.left();
    const int after =
        horizontal ? area.height() - box.bottom() - 1 : area.width() - box.right() - 1;
    return std::abs(before - after) <= 1;
  };
  QVERIFY(centredAcross(g));
  QVERIFY(centredAcross(t));

  // Along the line: the image first for left and top, last for right and
  // bottom; gaps measured from the image's edge.
  const bool glyphFirst =
      placement == TFlashButton::blGlyphLeft || placement == TFlashButton::blGlyphTop;
  const QRect& first = glyphFirst ? g : t;
  const QRect& second = glyphFirst ? t : g;
  const int length = horizontal ? area.width() : area.height();
  const int lead = horizontal ? first.left() : first.top();
  const int gap =
      horizontal ? second.left() - first.right() - 1 : second.top() - first.bottom() - 1;
  const int trail = horizontal ? length - second.right() - 1 : length - second.bottom() - 1;
  const int glyphEdge = glyphFirst ? lead : trail;  // margin side: the image's edge
  const int textEdge = glyphFirst ? trail : lead;

  if (spacing >= 0) QCOMPARE(gap, spacing);
  if (margin >= 0) QCOMPARE(glyphEdge, margin);
  if (margin == -1 && spacing >= 0)
    QVERIFY(std::abs(glyphEdge - textEdge) <= 1);  // centred together
  if (margin == -1 && spacing == -1) {             // spread evenly: three equal gaps
    QVERIFY(std::abs(glyphEdge - gap) <= 2);
    QVERIFY(std::abs(textEdge - gap) <= 2);
  }
  if (margin >= 0 && spacing == -1) QVERIFY(std::abs(gap - textEdge) <= 1);  // the rest shared
  QVERIFY(gap >= 0);
  QVERIFY(!g.intersects(t));

  // Right to left mirrors a horizontal placement and leaves a vertical one.
  const TFlashLayoutResult mirrored =
      TFlashButton::CalcLayout(area, glyph, text, placement, margin, spacing, true);
  if (horizontal) {
    QCOMPARE(mirrored.GlyphPos.x(), area.width() - g.right() - 1);
    QCOMPARE(mirrored.TextRect.left(), area.width() - t.right() - 1);
  } else {
    QCOMPARE(mirrored.GlyphPos, r.GlyphPos);
  }

  // An image alone is placed as if there were no caption, without spacing.
  const TFlashLayoutResult alone =
      TFlashButton::CalcLayout(area, glyph, QSize(0, 0), placement, margin, 4, false);
  if (margin >= 0) {
    const int edge = glyphFirst ? (horizontal ? alone.GlyphPos.x() : alone.GlyphPos.y())
                                : length - (horizontal ? alone.GlyphPos.x() + glyph.width()
                                                       : alone.GlyphPos.y() + glyph.height());
    QCOMPARE(edge, margin);
  } else {
    const int before = horizontal ? alone.GlyphPos.x() : alone.GlyphPos.y();
    const int after = length - before - (horizontal ? glyph.width() : glyph.height());
    QVERIFY(std::abs(before - after) <= 1);
  }
}

// The painted button puts the image where the placement says: on a button
// with a caption, the image's colour is found on the placement's side only.
void TFlashButtonTest::paintedImageFollowsThePlacement() {
  QWidget parent;
  TFlashButton b(&parent);
  b.resize(120, 90);
  b.SetGlyph(SolidStrip(5, 24));  // up image: red
  b.SetCaption(u"Печать"_qs);
  struct Case {
    TFlashButton::TButtonLayout layout;
    bool horizontal, imageFirst;
  };
  for (const Case c :
       {Case{TFlashButton::blGlyphLeft, true, true}, Case{TFlashButton::blGlyphRight, true, false},
        Case{TFlashButton::blGlyphTop, false, true},
        Case{TFlashButton::blGlyphBottom, false, false}}) {
    b.SetLayout(c.layout);
    const QImage shot = b.grab().toImage();
    QRect red;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (shot.pixelColor(x, y) == QColor(Qt::red)) red |= QRect(x, y, 1, 1);
    QVERIFY2(!red.isEmpty(), "the image is painted");
    const int at = c.horizontal ? red.center().x() : red.center().y();
    const int middle = c.horizontal ? shot.width() / 2 : shot.height() / 2;
    QVERIFY2(c.imageFirst ? at < middle : at > middle, qPrintable(QString::number(c.layout)));
    // The caption's dark pixels lie on the other side.
    QRect dark;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (qGray(shot.pixel(x, y)) < 80 && !red.contains(x, y)) dark |= QRect(x, y, 1, 1);
    QVERIFY2(!dark.isEmpty(), "the caption is painted");
    const int textAt = c.horizontal ? dark.center().x() : dark.center().y();
    QVERIFY(c.imageFirst ? textAt > at : textAt < at);
  }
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
  QTest::newRow("accelerator mark")
      << u"&Вход && выход"_qs << QString() << u"Вход & выход"_qs << QString();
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
  first.SetCaption(u"Задание условий"_qs);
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
