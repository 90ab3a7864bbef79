/*
 * Implements a standalone frame context that owns its declaration, making an empty one when given
 * none, and counts document changes.
 */
#include "entry/frame_context.h"

#include "model/declaration.h"

TLocalFrameContext::TLocalFrameContext(TPrompter& prompter,
                                       std::unique_ptr<mTDeclaration> declaration)
    : prompter_(prompter),
      document_(declaration ? std::move(declaration) : std::make_unique<mTDeclaration>()) {}

TLocalFrameContext::~TLocalFrameContext() = default;

void TLocalFrameContext::DocumentChanged() {
  // Changes reported while a frame fills its controls from the model are not counted.
  if (!frameSwitching_) ++changes_;
}
