/*
 * Keeps a linear history of serialized document states with a cursor at_. Reset must come before
 * Record, which compares against steps_.at(at_). DocumentBytes makes the bytes that are stored.
 */
#include "app/document_history.h"

#include "model/declaration.h"
#include "storage/file_loader.h"

void TDocumentHistory::Reset(QByteArray bytes, int section, int sub) {
  steps_.clear();
  steps_.push_back({std::move(bytes), section, sub});
  at_ = 0;
}

bool TDocumentHistory::Record(QByteArray bytes, int section, int sub) {
  // Identical bytes record nothing. Otherwise any redo steps past the cursor are dropped.
  if (bytes == steps_.at(at_).Bytes) return false;
  steps_.resize(at_ + 1);
  steps_.push_back({std::move(bytes), section, sub});
  ++at_;
  return true;
}

std::optional<TDocumentHistory::TMove> TDocumentHistory::Undo() {
  if (!CanUndo()) return std::nullopt;
  // Undo returns the earlier bytes but the section and sub of the step being undone, so the view
  // goes back to where that edit was made.
  const TStep& undone = steps_[at_];
  --at_;
  return TMove{&steps_[at_].Bytes, undone.Section, undone.Sub};
}

std::optional<TDocumentHistory::TMove> TDocumentHistory::Redo() {
  if (!CanRedo()) return std::nullopt;
  ++at_;
  return TMove{&steps_[at_].Bytes, steps_[at_].Section, steps_[at_].Sub};
}

QByteArray DocumentBytes(const mTDeclaration& document) {
  mTFileLoader block = mTFileLoader::CreateInMemory(static_cast<uint32_t>(document.EstimateSize()));
  const uint32_t written = document.WriteDocument(block);
  // Uses the count returned by WriteDocument, not the estimate.
  return QByteArray(reinterpret_cast<const char*>(block.View()), static_cast<qsizetype>(written));
}
