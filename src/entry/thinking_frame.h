#pragma once
// TThinkingFrame: the base of every section frame of the main window and of
// the sub-frames inside the host frames.
//
// A frame fills its controls from the declaration when it is created and
// writes them back in StoreData; it never owns the declaration. It reaches the
// declaration, the document-changed notification and the dialogs only through
// the TFrameContext it was created with (frame_context.h).
//
// CheckData runs the section's own tests when the user leaves it and returns
// 0 (go on) or the focus code of the fault the user chose to fix; FocusError
// puts the keyboard focus on the control of such a code. Codes are private to
// each frame class. Most frames derive from TBoundFrame (bound_frame.h),
// which implements all three from bindings, a check table and a focus map.

#include <QFrame>
#include <cstdint>
#include <functional>
#include <vector>

#include "entry/frame_context.h"
#include "entry/glyph_art.h"

class TFlashButton;
class TThinkingFrame;

// Makes a frame for owner (the container that will show it), filled from
// the context's declaration.
using TFrameFactory = std::function<TThinkingFrame*(QWidget* owner, TFrameContext& context)>;

class TThinkingFrame : public QFrame {
  Q_OBJECT
 public:
  TThinkingFrame(QWidget* owner, TFrameContext& context);

  virtual void StoreData() = 0;
  virtual uint16_t CheckData() = 0;
  virtual void FocusError(uint16_t code) = 0;

  TFrameContext& Context() const { return context_; }
  mTDeclaration& Document() const { return context_.Document(); }

 protected:
  // Asks question before the frame removes anything the user entered: "Да"
  // and "Нет", "Нет" the default. true for "Да"; on "Нет" the caller leaves
  // document and screen as they are.
  bool AskRemoval(const QString& question) const;

 private:
  TFrameContext& context_;
};

// One sub-section of a host frame: its button and how its frame is made.
struct TSubFrameEntry {
  QString ButtonName;  // object name of the sub-section button
  QString Hint;        // tool tip
  TGlyphArt Art;
  uint16_t CheckSection = 0;  // the whole check's section code that leads here
  TFrameFactory Create;
  // Runs after a click has shown this sub-frame (e.g. select the first row
  // of its list); not after ShowSubFrame.
  std::function<void(TThinkingFrame&)> Shown{};
  QString HelpTopic{};  // its page in the help (help_topics.h)
};

// A host frame: a row of sub-section buttons (radio group 1) over a container
// that shows one sub-frame at a time. StoreData, CheckData and FocusError go
// to the sub-frame shown.
class THostFrame : public TThinkingFrame {
  Q_OBJECT
 public:
  // freeOldFirst: switching frees the shown sub-frame before the new one is
  // created (the income host); otherwise the new one is created first.
  THostFrame(QWidget* owner, TFrameContext& context, std::vector<TSubFrameEntry> subFrames,
             int glyphSize, bool freeOldFirst);

  void StoreData() override;
  uint16_t CheckData() override;
  void FocusError(uint16_t code) override;

  // The keyboard's way through the sub-sections: the neighbour step away
  // (+1 next, -1 previous) is clicked, with the check of the one shown as a
  // click runs it; false when there is no such neighbour.
  bool StepSubFrame(int step);
  // Shows sub-frame index as entering the section from its far end does:
  // nothing is checked, the focus goes to its first field.
  void EnterSubFrame(int index);

  // Shows sub-frame index without storing or checking the one shown, then
  // passes the focus code to it. An index out of range keeps the current one.
  void ShowSubFrame(int index, uint16_t focusCode);

  int ActiveIndex() const { return activeIndex_; }
  TThinkingFrame* ActiveFrame() const { return activeFrame_; }
  TFlashButton* ActiveButton() const { return buttons_.at(static_cast<size_t>(activeIndex_)); }
  TFlashButton* Button(int index) const { return buttons_.at(static_cast<size_t>(index)); }
  int SubFrameCount() const { return static_cast<int>(entries_.size()); }
  QWidget* FormContainer() const { return pnlFormContainer_; }

 private:
  void SubButtonClick(int index);
  void Replace(int index);

  std::vector<TSubFrameEntry> entries_;
  std::vector<TFlashButton*> buttons_;
  QWidget* pnlFormContainer_ = nullptr;
  TThinkingFrame* activeFrame_ = nullptr;
  int activeIndex_ = 0;
  bool freeOldFirst_ = false;
};

// Places frame into container so that it fills it; its date controls tell
// a date out of range through the frame's prompter.
void FillContainer(QWidget* container, TThinkingFrame* frame);

// "2 источниках": n with the noun in the prepositional case, one for 1, 21,
// 31... and many otherwise, as the removal questions name what goes.
QString CountedAbout(int n, const QString& one, const QString& many);
