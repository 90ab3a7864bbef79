#pragma once
// TFlashButton: the program's flat image button. It may latch down in a radio
// group (buttons of one parent with the same GroupIndex), and shows one of up
// to five images of its glyph strip, one per visual state: up, disabled,
// pressed, down, hot. While the pointer is over it or while it is down it gets
// a one-pixel frame and a coloured field.
//
// By default it stays out of the keyboard focus (the tool bar's buttons have
// their shortcuts and menu items). SetTabStop(true) makes it a Tab stop that a
// mouse click leaves alone: it then shows a focus frame and Space or Enter
// clicks it, so the section column, the sub-section rows and the list buttons
// work without a mouse.
//
// Prepared images are shared: one cache per image size serves every button of
// the program and reuses free places (see flash_glyph_cache.h).

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class QAction;

// How many prepared images of one size the shared cache holds (for tests).
int FlashButtonSharedImages(QSize size);

enum class TFlashState { Up = 0, Disabled = 1, Pressed = 2, Down = 3, Hot = 4 };

struct TFlashLayoutResult {
  QPoint GlyphPos;
  QRect TextRect;
};

class TFlashButton : public QWidget {
  Q_OBJECT
 public:
  enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
  Q_ENUM(TButtonLayout)

  explicit TFlashButton(QWidget* parent = nullptr);
  ~TFlashButton() override;

  // The strip; when its width is an exact multiple of its height the number
  // of images becomes that quotient (at most 5).
  void SetGlyph(const QPixmap& strip);
  const QPixmap& Glyph() const { return glyph_; }
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int n);
  // The strip's transparent colour: its bottom-left pixel, olive before any
  // strip is set. A strip with an alpha channel uses the alpha instead.
  QColor TransparentColor() const { return transparentColor_; }

  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout layout);
  int Margin() const { return margin_; }
  void SetMargin(int margin);  // below -1 is refused
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);

  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int index);
  bool Down() const { return down_; }
  void SetDown(bool down);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool allow);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);  // "&" marks the accelerator

  QColor FieldNormalColor() const { return fieldNormal_; }
  QColor FieldSelectedColor() const { return fieldSelected_; }
  QColor FieldActiveColor() const { return fieldActive_; }
  QColor FieldActiveSelected() const { return fieldActiveSelected_; }
  QColor BevelSelectedColor() const { return bevelSelected_; }
  QColor BevelActiveColor() const { return bevelActive_; }
  void SetFieldNormalColor(const QColor& c);
  void SetFieldSelectedColor(const QColor& c);
  void SetFieldActiveColor(const QColor& c);
  void SetFieldActiveSelected(const QColor& c);
  void SetBevelSelectedColor(const QColor& c);
  void SetBevelActiveColor(const QColor& c);

  // Caption, enabled state, hint and click come from the action.
  void SetAction(QAction* action);
  // Whether the linked action's text is shown as the caption (tool bars
  // without text labels turn it off).
  void SetCaptionFromAction(bool on) { captionFromAction_ = on; }
  QAction* Action() const { return action_; }

  TFlashState State() const { return state_; }
  bool MouseInControl() const { return mouseInControl_; }
  // The image drawn for a state (prepared and cached on first use).
  QPixmap ImageFor(TFlashState state);
  // The colours of frame and field for the current state; invalid colours
  // when nothing is filled.
  QColor CurrentFieldColor() const;
  QColor CurrentFrameColor() const;

  // Where the image and the caption go in an area of size area.
  static TFlashLayoutResult CalcLayout(QSize area, QSize glyph, QSize text, TButtonLayout layout,
                                       int margin, int spacing, bool rightToLeft);

  // Clicks the button as the mouse would (latching it in its group).
  void Click();

  // Whether Tab reaches the button (see above).
  void SetTabStop(bool on);
  bool TabStop() const { return focusPolicy() != Qt::NoFocus; }

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void TellGroup();
  void DropImages();
  void UpdateHover(const QPoint& pos);
  void SyncFromAction();
  bool InsideForPress(const QPoint& pos) const;
  QPixmap PrepareImage(TFlashState state) const;

  QPixmap glyph_;
  int numGlyphs_ = 1;
  QColor transparentColor_{128, 128, 0};
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
  bool transparent_ = false;
  int groupIndex_ = 0;
  bool down_ = false;
  bool allowAllUp_ = false;
  QString caption_;
  int shortcutId_ = 0;
  QColor fieldNormal_;
  QColor fieldSelected_{176, 188, 208};
  QColor fieldActive_{208, 212, 216};
  QColor fieldActiveSelected_{132, 146, 181};
  QColor bevelSelected_{8, 36, 102};
  QColor bevelActive_{8, 36, 102};
  QPointer<QAction> action_;
  bool captionFromAction_ = true;

  TFlashState state_ = TFlashState::Up;
  bool mouseInControl_ = false;
  bool dragging_ = false;
  // Places of the prepared images in the shared cache, -1 when not prepared.
  int slots_[5] = {-1, -1, -1, -1, -1};
  QSize slotSize_;
};
