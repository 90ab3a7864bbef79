/*
 * Holds the frame base, helpers shared by every frame, and the host frame that switches
 * sub-frames. A host builds one button per entry over a container and creates the first sub-frame
 * at once. It forwards StoreData, CheckData and FocusError to whichever sub-frame is active. A
 * button click stores and checks the shown sub-frame before Replace swaps in the new one.
 * EnterSubFrame and ShowSubFrame swap without that check.
 */
#include "entry/thinking_frame.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "entry/flash_button.h"
#include "entry/help_topics.h"
#include "entry/keyboard.h"
#include "entry/prompter.h"

TThinkingFrame::TThinkingFrame(QWidget* owner, TFrameContext& context)
    : QFrame(owner), context_(context) {}

bool TThinkingFrame::AskRemoval(const QString& question) const {
  // The cast only supplies a parent widget for the question; nothing in the frame changes.
  return context_.Prompter().AskYesNo(const_cast<TThinkingFrame*>(this), question);
}

QString CountedAbout(int n, const QString& one, const QString& many) {
  // n=1 or 21 gives one; n=11 or 111 gives many, since their last two digits are 11; n=12 gives
  // many.
  const bool single = n % 10 == 1 && n % 100 != 11;
  return QString::number(n) + QLatin1Char(' ') + (single ? one : many);
}

void FillContainer(QWidget* container, TThinkingFrame* frame) {
  QLayout* layout = container->layout();
  // A layout the container already has is reused, so a replacement frame goes into the same
  // layout.
  if (!layout) {
    layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  frame->setParent(container);
  layout->addWidget(frame);
  frame->show();
  // These run after the frame is shown and parented, so they see its controls; Alt letters are
  // reassigned across the whole window, because new captions arrived.
  TakeReadOnlyOffTabChain(frame);
  TakeScrollAreasOffTabChain(frame);
  MakeDatesTypeable(frame, frame->Context().Prompter());
  AssignAltLetters(container->window());
}

THostFrame::THostFrame(QWidget* owner, TFrameContext& context,
                       std::vector<TSubFrameEntry> subFrames, int glyphSize, bool freeOldFirst)
    : TThinkingFrame(owner, context), entries_(std::move(subFrames)), freeOldFirst_(freeOldFirst) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* top = new QFrame(this);
  top->setObjectName(QStringLiteral("PnlTop"));
  top->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(top);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(2);
  for (size_t i = 0; i < entries_.size(); ++i) {
    auto* button = new TFlashButton(top);
    button->setObjectName(entries_[i].ButtonName);
    button->setFixedSize(36, 36);
    button->SetGlyph(MakeGlyphStrip(entries_[i].Art, glyphSize));
    button->SetGroupIndex(1);
    button->setToolTip(entries_[i].Hint);
    button->SetTabStop(true);
    const int index = static_cast<int>(i);
    // index is captured by value, so each button reports its own position in entries_.
    connect(button, &TFlashButton::clicked, this, [this, index] { SubButtonClick(index); });
    row->addWidget(button);
    buttons_.push_back(button);
  }
  row->addStretch();
  layout->addWidget(top);
  pnlFormContainer_ = new QWidget(this);
  pnlFormContainer_->setObjectName(QStringLiteral("PnlFormContainer"));
  layout->addWidget(pnlFormContainer_, 1);

  // Needs at least one entry: front() is taken on both vectors.
  buttons_.front()->SetDown(true);
  activeFrame_ = entries_.front().Create(pnlFormContainer_, Context());
  SetHelpTopic(activeFrame_, entries_.front().HelpTopic);
  FillContainer(pnlFormContainer_, activeFrame_);
}

void THostFrame::StoreData() {
  activeFrame_->StoreData();
}
uint16_t THostFrame::CheckData() {
  return activeFrame_->CheckData();
}
void THostFrame::FocusError(uint16_t code) {
  activeFrame_->FocusError(code);
}

void THostFrame::Replace(int index) {
  TThinkingFrame* old = activeFrame_;
  // With freeOldFirst_, the old frame is gone before the factory runs; otherwise both frames exist
  // while the new one is built, and the old one is deleted after.
  if (freeOldFirst_) {
    delete old;
    activeFrame_ = nullptr;
  }
  TThinkingFrame* fresh = entries_[static_cast<size_t>(index)].Create(pnlFormContainer_, Context());
  SetHelpTopic(fresh, entries_[static_cast<size_t>(index)].HelpTopic);
  FillContainer(pnlFormContainer_, fresh);
  if (!freeOldFirst_) delete old;
  activeFrame_ = fresh;
  activeIndex_ = index;
  FocusFirstField(fresh);
}

void THostFrame::SubButtonClick(int index) {
  // A click on the shown sub-frame's button does nothing.
  if (index == activeIndex_) return;
  activeFrame_->StoreData();
  // A nonzero code keeps the current sub-frame, presses its button again in place of the clicked
  // one, and focuses the fault.
  if (const uint16_t code = activeFrame_->CheckData()) {
    ActiveButton()->SetDown(true);
    activeFrame_->FocusError(code);
    return;
  }
  Replace(index);
  if (const auto& shown = entries_[static_cast<size_t>(index)].Shown) shown(*activeFrame_);
}

bool THostFrame::StepSubFrame(int step) {
  const int index = activeIndex_ + step;
  if (index < 0 || index >= SubFrameCount()) return false;
  // Goes through the button's click, so the store and check of SubButtonClick run as for a mouse
  // click.
  Button(index)->Click();
  return true;
}

void THostFrame::EnterSubFrame(int index) {
  if (index < 0 || index >= SubFrameCount() || index == activeIndex_) return;
  Replace(index);
  ActiveButton()->SetDown(true);
  if (const auto& shown = entries_[static_cast<size_t>(index)].Shown) shown(*activeFrame_);
}

void THostFrame::ShowSubFrame(int index, uint16_t focusCode) {
  if (index >= 0 && static_cast<size_t>(index) < entries_.size() && index != activeIndex_) {
    Replace(index);
    ActiveButton()->SetDown(true);
  }
  // Runs even when index is out of range or already shown, so the code always reaches the active
  // sub-frame.
  activeFrame_->FocusError(focusCode);
}
