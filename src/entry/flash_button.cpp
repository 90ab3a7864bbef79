/*
 * Implements a flat tool-bar button drawn by hand. It shows a strip of up to five same-size images
 * (one per TFlashState) and a caption, placed by CalcLayout and painted with field and bevel
 * colours chosen by the current state. The state changes through mouse, keyboard, enable and
 * shortcut events. Buttons under one parent that share a nonzero group index latch like radio
 * buttons, and TellGroup releases the others. Prepared images go into a process-wide cache keyed
 * by image size, so equal-sized buttons share one list. Each button keeps its slot numbers and
 * releases them when its images must be rebuilt or it is destroyed.
 */
#include "entry/flash_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCursor>
#include <algorithm>
#include <cstdlib>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QKeyEvent>
#include <vector>

namespace {

// One list of prepared images per image size, shared by every button. Free
// places are reused; a list goes when its last image is released.
class TGlyphCache {
 public:
  // Reuses the most recently freed slot before growing the list. used counts live images, not list
  // length: add A and B (slots 0 and 1), release 0, add C, and C gets slot 0.
  static int Add(QSize size, const QPixmap& image) {
    List& list = lists()[Key(size)];
    ++list.used;
    if (!list.free.empty()) {
      const int slot = list.free.back();
      list.free.pop_back();
      list.images[static_cast<size_t>(slot)] = image;
      return slot;
    }
    list.images.push_back(image);
    return static_cast<int>(list.images.size()) - 1;
  }
  // An unknown size or an out-of-range slot gives a null pixmap.
  static QPixmap Get(QSize size, int slot) {
    auto it = lists().find(Key(size));
    if (it == lists().end() || slot < 0 || static_cast<size_t>(slot) >= it->images.size())
      return {};
    return it->images[static_cast<size_t>(slot)];
  }
  static void Release(QSize size, int slot) {
    auto it = lists().find(Key(size));
    if (it == lists().end()) return;
    // The slot is emptied but kept in the list, so later slots keep their numbers. The whole list
    // is erased once used reaches 0.
    it->images[static_cast<size_t>(slot)] = QPixmap();
    it->free.push_back(slot);
    if (--it->used == 0) lists().erase(it);
  }
  static int Used(QSize size) {
    auto it = lists().find(Key(size));
    return it == lists().end() ? 0 : it->used;
  }

 private:
  struct List {
    std::vector<QPixmap> images;
    std::vector<int> free;
    int used = 0;
  };
  // The width fills the high 32 bits and the height the low 32, so 16×16 becomes (16 << 32) | 16.
  static quint64 Key(QSize s) { return (quint64(quint32(s.width())) << 32) | quint32(s.height()); }
  static QHash<quint64, List>& lists() {
    static QHash<quint64, List> all;
    return all;
  }
};

// Channels lie within 16 of each other and red is strictly between 64 and 200. (128,128,128)
// counts as grey; (40,40,40) is too dark. Such pixels take the shadow colour in a disabled image.
bool IsGreyish(QRgb p) {
  const int r = qRed(p), g = qGreen(p), b = qBlue(p);
  return std::abs(r - g) < 16 && std::abs(g - b) < 16 && r > 64 && r < 200;
}
// All three channels above 230. Such pixels take the highlight colour in a disabled image.
bool IsWhitish(QRgb p) { return qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) > 230; }

// What assistive technology sees of the button: a push button named by its
// caption, or by its hint when the tool bar shows no captions, that latches
// like a radio button when it is grouped. Without this Qt would report an
// unnamed filler, and a screen reader user could not tell the tool bar and
// the section column apart from empty space.
class TFlashButtonAccessible : public QAccessibleWidget {
 public:
  explicit TFlashButtonAccessible(TFlashButton* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  TFlashButton* Button() const { return static_cast<TFlashButton*>(widget()); }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: {
        // The name comes from the explicit accessible name first, then the caption without
        // mnemonic marks, then the tooltip.
        if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
        const QString caption = StripMnemonic(Button()->Caption());
        return caption.isEmpty() ? widget()->toolTip() : caption;
      }
      case QAccessible::Description:
        if (!widget()->accessibleDescription().isEmpty()) return widget()->accessibleDescription();
        // The hint is already the name of a button without a caption.
        return Button()->Caption().isEmpty() ? QString() : widget()->toolTip();
      case QAccessible::Accelerator: {
        // The caption's & letter, shown as the platform writes key names.
        const QKeySequence key = QKeySequence::mnemonic(Button()->Caption());
        return key.isEmpty() ? QString() : key.toString(QKeySequence::NativeText);
      }
      default: return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // Only buttons made Tab stops take the keyboard focus.
    s.focusable = Button()->TabStop();
    s.focused = Button()->hasFocus();
    // Only grouped buttons report themselves checkable, and checked mirrors down_.
    if (Button()->GroupIndex() != 0) {
      s.checkable = true;
      s.checked = Button()->Down();
    }
    // pressed also holds while the mouse is held down on an unlatched button.
    s.pressed = Button()->Down() || Button()->State() == TFlashState::Pressed;
    return s;
  }

  QStringList actionNames() const override {
    // A disabled button offers no actions.
    if (!widget()->isEnabled()) return {};
    return {pressAction()};
  }

  void doAction(const QString& name) override {
    // Takes the same path as the keyboard and the mnemonic: toggle the latch if grouped, emit
    // clicked, trigger the action.
    if (name == pressAction() && widget()->isEnabled()) Button()->Click();
  }

  QStringList keyBindingsForAction(const QString& name) const override {
    const QString key = text(QAccessible::Accelerator);
    if (name == pressAction() && !key.isEmpty()) return {key};
    return {};
  }

 private:
  // "&Файл" reads "Файл"; "&&" stands for one ampersand.
  static QString StripMnemonic(const QString& caption) {
    // "A&&B" reads "A&B". A lone "&" at the very end is dropped.
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
      if (caption[i] == QLatin1Char('&')) {
        if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) out += caption[++i];
        continue;
      }
      out += caption[i];
    }
    return out;
  }
};

QAccessibleInterface* FlashButtonAccessibleFactory(const QString& key, QObject* object) {
  // The key is the class name. Other objects get nullptr, so Qt asks its other factories.
  if (key == QLatin1String("TFlashButton") && object && object->isWidgetType())
    return new TFlashButtonAccessible(static_cast<TFlashButton*>(object));
  return nullptr;
}

void InstallAccessibleFactory() {
  // The static is initialised once per process, so creating many buttons installs the factory only
  // once.
  static const bool installed = [] {
    QAccessible::installFactory(&FlashButtonAccessibleFactory);
    return true;
  }();
  (void)installed;
}

// Down and the pressed look changed: screen readers announce "pressed".
void NotifyLatch(TFlashButton* button) {
  // Skips building the event when no assistive client is listening.
  if (!QAccessible::isActive()) return;
  QAccessible::State changed;
  changed.checked = true;
  changed.pressed = true;
  QAccessibleStateChangeEvent event(button, changed);
  QAccessible::updateAccessibility(&event);
}

void NotifyNameChanged(TFlashButton* button) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(button, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

// Exposes the cache's live image count for a size.
int FlashButtonSharedImages(QSize size) { return TGlyphCache::Used(size); }

TFlashButton::TFlashButton(QWidget* parent) : QWidget(parent) {
  InstallAccessibleFactory();
  // The default size is 22×23. The button takes no focus until SetTabStop, and hover is tracked by
  // the enter, leave and move handlers rather than by the widget's hover attribute.
  resize(22, 23);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover, false);
  fieldNormal_ = palette().color(QPalette::Button);
}

TFlashButton::~TFlashButton() { DropImages(); }

void TFlashButton::DropImages() {
  // Each held slot is released and set to -1, so the next ImageFor prepares its image again.
  for (int& slot : slots_) {
    if (slot >= 0) TGlyphCache::Release(slotSize_, slot);
    slot = -1;
  }
}

void TFlashButton::SetGlyph(const QPixmap& strip) {
  DropImages();
  glyph_ = strip;
  if (!strip.isNull()) {
    const QImage image = strip.toImage();
    // The bottom-left pixel gives the colour PrepareImage clears in a strip without alpha.
    transparentColor_ = image.pixelColor(0, image.height() - 1);
    // The image count is inferred when the width is a whole multiple of the height: 80×16 gives 5,
    // 48×16 gives 3, and 50×16 leaves numGlyphs_ unchanged. The count is capped at 5.
    if (strip.height() > 0 && strip.width() % strip.height() == 0) {
      const int count = strip.width() / strip.height();
      if (count >= 1) numGlyphs_ = std::min(count, 5);
    }
  }
  update();
}

void TFlashButton::SetNumGlyphs(int n) {
  // Counts are clamped to 1 to 5. Setting the same count keeps the prepared images.
  n = std::clamp(n, 1, 5);
  if (n == numGlyphs_) return;
  numGlyphs_ = n;
  DropImages();
  update();
}

void TFlashButton::SetLayout(TButtonLayout layout) {
  layout_ = layout;
  update();
}
void TFlashButton::SetMargin(int margin) {
  // -1 lets CalcLayout centre the content. Values below -1 are ignored.
  if (margin < -1) return;
  margin_ = margin;
  update();
}
void TFlashButton::SetSpacing(int spacing) {
  spacing_ = spacing;
  update();
}
void TFlashButton::SetTransparent(bool on) {
  transparent_ = on;
  update();
}
void TFlashButton::SetFieldNormalColor(const QColor& c) { fieldNormal_ = c; update(); }
void TFlashButton::SetFieldSelectedColor(const QColor& c) { fieldSelected_ = c; update(); }
void TFlashButton::SetFieldActiveColor(const QColor& c) { fieldActive_ = c; update(); }
void TFlashButton::SetFieldActiveSelected(const QColor& c) { fieldActiveSelected_ = c; update(); }
void TFlashButton::SetBevelSelectedColor(const QColor& c) { bevelSelected_ = c; update(); }
void TFlashButton::SetBevelActiveColor(const QColor& c) { bevelActive_ = c; update(); }

void TFlashButton::SetCaption(const QString& caption) {
  caption_ = caption;
  // The old mnemonic is released before grabbing the new one. A caption with no & leaves no
  // shortcut.
  if (shortcutId_) releaseShortcut(shortcutId_);
  shortcutId_ = 0;
  const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
  if (!mnemonic.isEmpty()) shortcutId_ = grabShortcut(mnemonic);
  update();
  NotifyNameChanged(this);
}

void TFlashButton::SetGroupIndex(int index) {
  groupIndex_ = index;
  TellGroup();
}

void TFlashButton::SetAllowAllUp(bool allow) {
  allowAllUp_ = allow;
  TellGroup();
}

void TFlashButton::SetDown(bool value) {
  // An ungrouped button never latches.
  if (groupIndex_ == 0) value = false;
  if (value == down_) return;
  // A latched button releases only when allowAllUp_ is set, so clicking the latched member of a
  // group leaves it down.
  if (down_ && !allowAllUp_) return;
  down_ = value;
  if (value) {
    // Up, Hot and Pressed turn into Down. A disabled button keeps the Disabled look.
    if (state_ == TFlashState::Up || state_ == TFlashState::Hot || state_ == TFlashState::Pressed)
      state_ = TFlashState::Down;
    if (!isEnabled()) state_ = TFlashState::Disabled;
    update();
    NotifyLatch(this);
    // Only latching tells the group, which releases the others.
    TellGroup();
  } else {
    if (isEnabled()) state_ = TFlashState::Up;
    update();
    NotifyLatch(this);
  }
}

void TFlashButton::TellGroup() {
  if (groupIndex_ == 0 || !parentWidget()) return;
  // Only direct children of the same parent with an equal group index take part. They are released
  // directly rather than through SetDown, so nothing calls back into this button. Each also takes
  // this button's allowAllUp_.
  const auto siblings = parentWidget()->findChildren<TFlashButton*>(Qt::FindDirectChildrenOnly);
  for (TFlashButton* other : siblings) {
    if (other == this || other->groupIndex_ != groupIndex_) continue;
    if (down_ && other->down_) {
      other->down_ = false;
      if (other->isEnabled()) other->state_ = TFlashState::Up;
      other->update();
      NotifyLatch(other);
    }
    other->allowAllUp_ = allowAllUp_;
  }
}

void TFlashButton::SetAction(QAction* action) {
  // Cuts every connection from the old action to this button before switching.
  if (action_) disconnect(action_, nullptr, this, nullptr);
  action_ = action;
  if (action_) {
    connect(action_, &QAction::changed, this, &TFlashButton::SyncFromAction);
    SyncFromAction();
  }
}

void TFlashButton::SyncFromAction() {
  if (!action_) return;
  // The action's menu letter is the menu's: the button shows the plain text.
  if (captionFromAction_) SetCaption(action_->iconText());
  setEnabled(action_->isEnabled());
  setToolTip(action_->toolTip());
  // The icon is used only while no strip is set, so a later icon change does not replace it.
  if (glyph_.isNull() && !action_->icon().isNull()) {
    // An image list of the action's: its picture over fuchsia, the colour
    // the masking then takes as transparent.
    QPixmap strip(24, 24);
    strip.fill(QColor(255, 0, 255));
    QPainter p(&strip);
    action_->icon().paint(&p, strip.rect());
    p.end();
    SetGlyph(strip);
  }
}

void TFlashButton::SetTabStop(bool on) {
  // Tab only: a click with the mouse leaves the focus in the field it was in.
  setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
  update();
}

void TFlashButton::Click() {
  // Serves the keyboard, the mnemonic and the accessibility action alike.
  if (groupIndex_ != 0) SetDown(!down_);
  emit clicked();
  if (action_) action_->trigger();
}

// ---- images -----------------------------------------------------------

QPixmap TFlashButton::PrepareImage(TFlashState state) const {
  if (glyph_.isNull()) return {};
  // w is the width of one image in the strip.
  const int w = glyph_.width() / numGlyphs_;
  const int h = glyph_.height();
  // The state's enum value picks the image. With fewer than three images, Pressed uses the first.
  // A state whose value reaches the image count falls back to image 0. Disabled uses the second
  // image when there is one.
  int index = static_cast<int>(state);
  if (numGlyphs_ < 3 && state == TFlashState::Pressed) index = 0;
  if (index >= numGlyphs_) index = 0;
  if (state == TFlashState::Disabled) index = numGlyphs_ == 1 ? 0 : 1;

  QImage image = glyph_.copy(index * w, 0, w, h).toImage().convertToFormat(QImage::Format_ARGB32);
  // Pixels matching the key colour in RGB, with alpha ignored, become fully transparent.
  if (!glyph_.hasAlphaChannel()) {
    const QRgb key = transparentColor_.rgb();
    for (int y = 0; y < h; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < w; ++x)
        if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
    }
  }
  if (state != TFlashState::Disabled) return QPixmap::fromImage(image);

  const QColor highlight = palette().color(QPalette::Light);
  const QColor shadow = palette().color(QPalette::Dark);
  if (numGlyphs_ == 1) {
    // Embossed: the shape in the highlight colour one pixel right and down,
    // the shape in the shadow colour on top.
    QImage out(w, h, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (qAlpha(image.pixel(x, y)) > 127) {
          if (x + 1 < w && y + 1 < h) out.setPixelColor(x + 1, y + 1, highlight);
        }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (qAlpha(image.pixel(x, y)) > 127) out.setPixelColor(x, y, shadow);
    return QPixmap::fromImage(out);
  }
  // With several images, the disabled image keeps each pixel's alpha. White turns into the
  // highlight colour, grey into the shadow colour, and other colours stay.
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb p = line[x];
      if (qAlpha(p) == 0) continue;
      QColor c = IsWhitish(p) ? highlight : IsGreyish(p) ? shadow : QColor::fromRgba(p);
      c.setAlpha(qAlpha(p));
      line[x] = c.rgba();
    }
  }
  return QPixmap::fromImage(image);
}

QPixmap TFlashButton::ImageFor(TFlashState state) {
  if (glyph_.isNull()) return {};
  const QSize size(glyph_.width() / numGlyphs_, glyph_.height());
  // A change of image size drops all slots. Each state's slot is then prepared on first use and
  // kept until dropped.
  if (size != slotSize_) {
    DropImages();
    slotSize_ = size;
  }
  int& slot = slots_[static_cast<int>(state)];
  if (slot < 0) slot = TGlyphCache::Add(size, PrepareImage(state));
  return TGlyphCache::Get(size, slot);
}

// ---- layout and painting ------------------------------------------------

TFlashLayoutResult TFlashButton::CalcLayout(QSize area, QSize glyph, QSize text,
                                            TButtonLayout layout, int margin, int spacing,
                                            bool rightToLeft) {
  if (rightToLeft) {
    // Right to left swaps glyph left and glyph right. Top and bottom stay.
    if (layout == blGlyphLeft) layout = blGlyphRight;
    else if (layout == blGlyphRight) layout = blGlyphLeft;
  }
  const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  TFlashLayoutResult r;
  QPoint glyphPos, textPos;
  if (horizontal) {
    // The cross-axis position is centred, rounding up: an area of 23 and a glyph of 16 give
    // (23-16+1)/2 = 4.
    glyphPos.setY((area.height() - glyph.height() + 1) / 2);
    textPos.setY((area.height() - text.height() + 1) / 2);
  } else {
    glyphPos.setX((area.width() - glyph.width() + 1) / 2);
    textPos.setX((area.width() - text.width() + 1) / 2);
  }
  const int along = horizontal ? area.width() : area.height();
  const int g = horizontal ? glyph.width() : glyph.height();
  const int t = horizontal ? text.width() : text.height();
  // With no text or no glyph there is nothing to separate, so the spacing is 0.
  if (text.width() == 0 || glyph.width() == 0) spacing = 0;
  // With a length of 60, a glyph of 16 and text of 20: both -1 gives spacing = margin = 24/3 = 8.
  // A margin of -1 with spacing 4 gives margin (60-16-4-20+1)/2 = 10.
  if (margin == -1) {
    if (spacing == -1) {
      spacing = (along - g - t) / 3;
      margin = spacing;
    } else {
      margin = (along - g - spacing - t + 1) / 2;
    }
  } else if (spacing == -1) {
    spacing = (along - margin - g - t) / 2;
  }
  int glyphAt = 0, textAt = 0;
  if (layout == blGlyphLeft || layout == blGlyphTop) {
    glyphAt = margin;
    textAt = glyphAt + g + spacing;
  } else {
    // Glyph right or bottom: the glyph is measured from the far edge, and the text sits before it.
    glyphAt = along - margin - g;
    textAt = glyphAt - spacing - t;
  }
  if (horizontal) {
    glyphPos.setX(glyphAt);
    textPos.setX(textAt);
  } else {
    glyphPos.setY(glyphAt);
    textPos.setY(textAt);
  }
  r.GlyphPos = glyphPos;
  r.TextRect = QRect(textPos, text);
  return r;
}

QColor TFlashButton::CurrentFieldColor() const {
  // A transparent button has no field colour. paintEvent then draws bevel lines and no fill.
  if (transparent_) return {};
  switch (state_) {
    case TFlashState::Pressed:
    // Pressed and Down use the active-selected colour while the mouse is over the button, else the
    // active colour.
    case TFlashState::Down: return mouseInControl_ ? fieldActiveSelected_ : fieldActive_;
    case TFlashState::Hot: return fieldSelected_;
    default: return fieldNormal_;
  }
}

QColor TFlashButton::CurrentFrameColor() const {
  if (transparent_) return {};
  switch (state_) {
    case TFlashState::Pressed:
    case TFlashState::Down: return bevelActive_;
    case TFlashState::Hot: return bevelSelected_;
    default: return {};
  }
}

void TFlashButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect area = rect();
  const bool framed = state_ == TFlashState::Pressed || state_ == TFlashState::Down ||
                      state_ == TFlashState::Hot;
  // Framed states draw either light and dark bevel lines (transparent, sunken unless Hot) or the
  // frame colour with the field inside. The content area then shrinks by one pixel on each side.
  if (framed) {
    if (transparent_) {
      const bool sunken = state_ != TFlashState::Hot;
      const QColor tl = palette().color(sunken ? QPalette::Dark : QPalette::Light);
      const QColor br = palette().color(sunken ? QPalette::Light : QPalette::Dark);
      p.setPen(tl);
      p.drawLine(area.topLeft(), area.topRight());
      p.drawLine(area.topLeft(), area.bottomLeft());
      p.setPen(br);
      p.drawLine(area.bottomLeft(), area.bottomRight());
      p.drawLine(area.topRight(), area.bottomRight());
    } else {
      p.fillRect(area, CurrentFrameColor());
      p.fillRect(area.adjusted(1, 1, -1, -1), CurrentFieldColor());
    }
    area.adjust(1, 1, -1, -1);
  } else if (!transparent_) {
    p.fillRect(area, fieldNormal_);
  }

  const QPixmap image = ImageFor(state_);
  const QSize glyphSize = image.isNull() ? QSize(0, 0) : image.size();
  const QString shown = caption_;
  QSize textSize(0, 0);
  const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
  if (!shown.isEmpty())
    textSize = fontMetrics().boundingRect(QRect(0, 0, area.width(), 0), flags, shown).size();
  const TFlashLayoutResult placed =
      CalcLayout(area.size(), glyphSize, textSize, layout_, margin_, spacing_,
                 layoutDirection() == Qt::RightToLeft);
  if (!image.isNull()) p.drawPixmap(area.topLeft() + placed.GlyphPos, image);
  if (!shown.isEmpty()) {
    const QRect textRect = placed.TextRect.translated(area.topLeft());
    // Disabled text is etched: the light colour one pixel right and down, then the dark colour on
    // top.
    if (state_ == TFlashState::Disabled) {
      p.setPen(palette().color(QPalette::Light));
      p.drawText(textRect.translated(1, 1), flags, shown);
      p.setPen(palette().color(QPalette::Dark));
    } else {
      p.setPen(palette().color(QPalette::WindowText));
    }
    p.drawText(textRect, flags, shown);
  }
  if (hasFocus()) {
    // The dotted focus frame of the style, inside the button's border.
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The focus frame sits 3 pixels in from every edge.
    focus.rect = rect().adjusted(3, 3, -3, -3);
    focus.backgroundColor = CurrentFieldColor().isValid() ? CurrentFieldColor() : fieldNormal_;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
  }
}

// ---- mouse ---------------------------------------------------------------

bool TFlashButton::InsideForPress(const QPoint& pos) const {
  // Used while dragging and on release to decide whether the pointer still counts as over the
  // button.
  return pos.x() >= 0 && pos.x() < width() && pos.y() >= 0 && pos.y() <= height();
}

void TFlashButton::UpdateHover(const QPoint& pos) {
  // Hot is entered only from Up and left only from Hot. Latched and pressed states are untouched.
  const bool over = isEnabled() && rect().contains(pos);
  if (over == mouseInControl_) return;
  mouseInControl_ = over;
  if (over && state_ == TFlashState::Up) state_ = TFlashState::Hot;
  if (!over && state_ == TFlashState::Hot) state_ = TFlashState::Up;
  update();
}

void TFlashButton::enterEvent(QEnterEvent*) {
  // Ignored while disabled or while another widget holds the mouse grab.
  if (!isEnabled() || QWidget::mouseGrabber()) return;
  mouseInControl_ = true;
  if (state_ == TFlashState::Up) state_ = TFlashState::Hot;
  update();
}

void TFlashButton::leaveEvent(QEvent*) {
  // Ignored during a drag, so mouseMoveEvent keeps deciding the pressed look.
  if (dragging_) return;
  mouseInControl_ = false;
  if (state_ == TFlashState::Hot) state_ = TFlashState::Up;
  update();
}

void TFlashButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  // A latched button keeps its Down look while held. dragging_ is set either way.
  if (!down_) {
    state_ = TFlashState::Pressed;
    update();
  }
  dragging_ = true;
}

void TFlashButton::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (!dragging_) {
    UpdateHover(pos);
    return;
  }
  // During a drag, outside the button shows Up or Down. Inside, an unlatched button shows Pressed.
  TFlashState next = down_ ? TFlashState::Down : TFlashState::Up;
  if (InsideForPress(pos) && !down_) next = TFlashState::Pressed;
  if (next != state_) {
    state_ = next;
    update();
  }
}

void TFlashButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  const QPoint pos = event->position().toPoint();
  const bool inside = InsideForPress(pos);
  // An ungrouped button returns to Up. UpdateHover at the end sets Hot again if the pointer is
  // still over it.
  if (groupIndex_ == 0) {
    state_ = TFlashState::Up;
    mouseInControl_ = false;
    if (inside) update();
  } else if (inside) {
    // SetDown may refuse to release, when allowAllUp_ is clear, so down_ is read again afterwards.
    SetDown(!down_);
    if (down_) state_ = TFlashState::Down;
    else if (state_ == TFlashState::Pressed) state_ = TFlashState::Up;
    update();
  } else {
    state_ = down_ ? TFlashState::Down : TFlashState::Up;
    update();
  }
  // clicked and the action fire only when the button is released over it.
  if (inside) {
    emit clicked();
    if (action_) action_->trigger();
  }
  UpdateHover(pos);
}

void TFlashButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // doubleClicked fires only for a latched button. The double click then counts as a press, so the
  // release that follows completes a click.
  if (event->button() == Qt::LeftButton && down_) emit doubleClicked();
  mousePressEvent(event);
}

void TFlashButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    if (!isEnabled()) {
      state_ = TFlashState::Disabled;
      dragging_ = false;
      mouseInControl_ = false;
    } else {
      // On re-enabling, a latched grouped button shows Down and any other Up. The hover state is
      // then taken from the cursor's current position.
      state_ = (down_ && groupIndex_ != 0) ? TFlashState::Down : TFlashState::Up;
      UpdateHover(mapFromGlobal(QCursor::pos()));
    }
    update();
  } else if (event->type() == QEvent::PaletteChange) {
    DropImages();  // the disabled look follows the system colours
  }
  QWidget::changeEvent(event);
}

void TFlashButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // The keypad modifier is ignored so keypad Enter counts. Auto-repeat is ignored, so holding the
  // key clicks once.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && !event->isAutoRepeat() &&
      (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select)) {
    if (isEnabled()) Click();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TFlashButton::focusInEvent(QFocusEvent* event) {
  // Repaints so the focus frame appears or goes.
  update();
  QWidget::focusInEvent(event);
}

void TFlashButton::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

bool TFlashButton::event(QEvent* event) {
  // A button without a caption is named by its hint.
  if (event->type() == QEvent::ToolTipChange && caption_.isEmpty()) NotifyNameChanged(this);
  if (event->type() == QEvent::Shortcut) {
    auto* shortcut = static_cast<QShortcutEvent*>(event);
    // Only the shortcut grabbed in SetCaption is handled. It is consumed even when the button or
    // its parent is hidden or disabled, but clicks only when both are shown and the button is
    // enabled.
    if (shortcut->shortcutId() == shortcutId_) {
      if (isEnabled() && isVisible() && parentWidget() && parentWidget()->isVisible()) Click();
      return true;
    }
  }
  return QWidget::event(event);
}
