#include "entry/thinking_frame.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "entry/flash_button.h"

TThinkingFrame::TThinkingFrame(QWidget* owner, TDocumentRef document)
    : QFrame(owner), DocumentRef(document) {}

void FillContainer(QWidget* container, QWidget* frame) {
  QLayout* layout = container->layout();
  if (!layout) {
    layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  frame->setParent(container);
  layout->addWidget(frame);
  frame->show();
}

THostFrame::THostFrame(QWidget* owner, TDocumentRef document, std::vector<TSubFrameSpec> subFrames,
                       int glyphSize, bool freeOldFirst)
    : TThinkingFrame(owner, document), specs_(std::move(subFrames)), freeOldFirst_(freeOldFirst) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* top = new QFrame(this);
  top->setObjectName(QStringLiteral("PnlTop"));
  top->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(top);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(2);
  for (size_t i = 0; i < specs_.size(); ++i) {
    auto* button = new TFlashButton(top);
    button->setObjectName(specs_[i].ButtonName);
    button->setFixedSize(36, 36);
    button->SetGlyph(MakeGlyphStrip(specs_[i].Art, glyphSize));
    button->SetGroupIndex(1);
    button->setToolTip(specs_[i].Hint);
    const int index = static_cast<int>(i);
    connect(button, &TFlashButton::clicked, this, [this, index] { SubButtonClick(index); });
    row->addWidget(button);
    buttons_.push_back(button);
  }
  row->addStretch();
  layout->addWidget(top);
  PnlFormContainer = new QWidget(this);
  PnlFormContainer->setObjectName(QStringLiteral("PnlFormContainer"));
  layout->addWidget(PnlFormContainer, 1);

  buttons_.front()->SetDown(true);
  ActiveFrame = specs_.front().Create(PnlFormContainer, DocumentRef);
  FillContainer(PnlFormContainer, ActiveFrame);
  ActiveButton = buttons_.front();
}

void THostFrame::StoreData() { ActiveFrame->StoreData(); }
uint16_t THostFrame::CheckData() { return ActiveFrame->CheckData(); }
void THostFrame::FocusError(uint16_t code) { ActiveFrame->FocusError(code); }

void THostFrame::Replace(int index) {
  TThinkingFrame* old = ActiveFrame;
  if (freeOldFirst_) {
    delete old;
    ActiveFrame = nullptr;
  }
  TThinkingFrame* fresh = specs_[static_cast<size_t>(index)].Create(PnlFormContainer, DocumentRef);
  FillContainer(PnlFormContainer, fresh);
  if (!freeOldFirst_) delete old;
  ActiveFrame = fresh;
  activeIndex_ = index;
  ActiveButton = buttons_[static_cast<size_t>(index)];
}

void THostFrame::SubButtonClick(int index) {
  if (index == activeIndex_) return;
  ActiveFrame->StoreData();
  if (const uint16_t code = ActiveFrame->CheckData()) {
    ActiveButton->SetDown(true);
    ActiveFrame->FocusError(code);
    return;
  }
  Replace(index);
}

void THostFrame::ShowSubFrame(int index, uint16_t focusCode) {
  if (index >= 0 && static_cast<size_t>(index) < specs_.size() && index != activeIndex_) {
    Replace(index);
    ActiveButton->SetDown(true);
  }
  ActiveFrame->FocusError(focusCode);
}
