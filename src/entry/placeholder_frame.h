#pragma once
// TPlaceholderFrame: stands for an entry screen that a later version of the
// program adds. It says so, keeps the section's data untouched (StoreData
// writes nothing) and passes its check; the whole check can still lead to it.

#include "entry/thinking_frame.h"

class TPlaceholderFrame : public TThinkingFrame {
  Q_OBJECT
 public:
  TPlaceholderFrame(QWidget* owner, TFrameContext& context, const QString& sectionName);
  void StoreData() override {}
  uint16_t CheckData() override { return 0; }
  void FocusError(uint16_t code) override { lastFocusCode_ = code; }

  // What the whole check last asked to focus.
  uint16_t LastFocusCode() const { return lastFocusCode_; }

 private:
  uint16_t lastFocusCode_ = 0;
};
