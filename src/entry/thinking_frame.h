#pragma once
// TThinkingFrame: the base of every section frame of the main window and of
// the sub-frames inside the host frames.
//
// A frame fills its controls from the declaration when it is created and
// writes them back in StoreData; it never owns the declaration. It reaches the
// declaration through DocumentRef, a reference to the main window's holder, so
// it always sees whichever declaration the window holds now.
//
// CheckData runs the section's own tests when the user leaves it and returns
// 0 (go on) or the focus code of the fault the user chose to fix; FocusError
// puts the keyboard focus on the control of such a code. Codes are private to
// each frame class.

#include <QFrame>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "entry/glyph_art.h"
#include "entry/main_window_link.h"

class mTDeclaration;
class TFlashButton;

using TDocumentRef = std::unique_ptr<mTDeclaration>&;

class TThinkingFrame : public QFrame {
  Q_OBJECT
 public:
  // owner: the container panel that shows the frame.
  TThinkingFrame(QWidget* owner, TDocumentRef document);

  virtual void StoreData() = 0;
  virtual uint16_t CheckData() = 0;
  virtual void FocusError(uint16_t code) = 0;

  mTDeclaration& Document() const { return *DocumentRef; }
  TDocumentRef DocumentRef;
};

// How a host frame makes one of its sub-frames.
struct TSubFrameSpec {
  QString ButtonName;  // object name of the sub-section button
  QString Hint;
  TGlyphArt Art;
  std::function<TThinkingFrame*(QWidget* owner, TDocumentRef document)> Create;
};

// A host frame: a row of sub-section buttons (radio group 1) over a container
// that shows one sub-frame at a time. StoreData, CheckData and FocusError go
// to the sub-frame shown.
class THostFrame : public TThinkingFrame {
  Q_OBJECT
 public:
  // freeOldFirst: switching frees the shown sub-frame before the new one is
  // created (the income host); otherwise the new one is created first.
  THostFrame(QWidget* owner, TDocumentRef document, std::vector<TSubFrameSpec> subFrames,
             int glyphSize, bool freeOldFirst);

  void StoreData() override;
  uint16_t CheckData() override;
  void FocusError(uint16_t code) override;

  // Shows sub-frame index without storing or checking the one shown, then
  // passes the focus code to it. An index out of range keeps the current one.
  void ShowSubFrame(int index, uint16_t focusCode);

  int ActiveIndex() const { return activeIndex_; }
  TFlashButton* Button(int index) const { return buttons_.at(static_cast<size_t>(index)); }

  QWidget* PnlFormContainer = nullptr;
  TThinkingFrame* ActiveFrame = nullptr;
  TFlashButton* ActiveButton = nullptr;

 private:
  void SubButtonClick(int index);
  void Replace(int index);

  std::vector<TSubFrameSpec> specs_;
  std::vector<TFlashButton*> buttons_;
  int activeIndex_ = 0;
  bool freeOldFirst_ = false;
};

// Places frame into container so that it fills it.
void FillContainer(QWidget* container, QWidget* frame);
