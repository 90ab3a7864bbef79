#include "entry/frame_context.h"

#include "entry/prompter.h"
#include "model/declaration.h"

TLocalFrameContext::TLocalFrameContext(std::unique_ptr<mTDeclaration> declaration, TPrompter* prompter)
    : document_(declaration ? std::move(declaration) : std::make_unique<mTDeclaration>()),
      prompter_(prompter) {}

TLocalFrameContext::~TLocalFrameContext() = default;

void TLocalFrameContext::DocumentChanged() {
  if (!frameSwitching_) ++changes_;
}

TPrompter& TLocalFrameContext::Prompter() { return prompter_ ? *prompter_ : ::Prompter(); }
