#pragma once
// The frame factory of the main window's sections: one frame per section of
// the left column, created for the container that will show it and filled
// from the declaration.
//
// Sections whose entry screens are not written yet get a placeholder that
// says so and keeps the section's data untouched (its StoreData writes
// nothing, its check passes); the host sections already carry their
// sub-section buttons, so leading to a fault reaches the right sub-section.

#include "entry/main_window_link.h"
#include "entry/thinking_frame.h"

// The section a frame belongs to is kept as a property of the frame.
TSection FrameSection(const QWidget* frame);

TThinkingFrame* CreateSectionFrame(TSection section, QWidget* owner, TDocumentRef document);

// Placeholder for an entry screen that a later version of the program adds.
class TPlaceholderFrame : public TThinkingFrame {
  Q_OBJECT
 public:
  TPlaceholderFrame(QWidget* owner, TDocumentRef document, const QString& sectionName);
  void StoreData() override {}
  uint16_t CheckData() override { return 0; }
  void FocusError(uint16_t code) override { LastFocusCode = code; }

  uint16_t LastFocusCode = 0;  // what the whole check asked to focus
};
