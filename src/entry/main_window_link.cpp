/*
 * Keeps the one registered main-window link in a file-level pointer; the notification and the
 * frame-switching guard do nothing while none is registered.
 */
#include "entry/main_window_link.h"

namespace {
TMainWindowLink* link = nullptr;
}

TMainWindowLink* MainWindowLink() { return link; }
void SetMainWindowLink(TMainWindowLink* l) { link = l; }

void NotifyDocumentChanged() {
  if (link) link->DocumentChanged();
}

TFrameSwitchingGuard::TFrameSwitchingGuard() {
  if (link) {
    previous_ = link->FrameSwitching();
    link->SetFrameSwitching(true);
  }
}

TFrameSwitchingGuard::~TFrameSwitchingGuard() {
  if (link) link->SetFrameSwitching(previous_);
}
