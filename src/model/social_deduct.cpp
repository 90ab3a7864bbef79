/*
 * Keeps the children's education sums in a private vector behind index-checked accessors, which
 * turn bad indexes and allocation failures into mEMemoryAllocate with a code for each operation.
 * Visit binds the flag, the other sums, the list's count and its entries in one pass, used for
 * saving, sizing and loading.
 */
#include "model/social_deduct.h"

#include <new>

#include "format/field_io.h"
#include "model/context_code.h"
#include "storage/document_storage.h"

size_t mTSocialDeduct::CheckedIndex(int index, uint16_t emptyCode, uint16_t pastEndCode) const {
  // An empty list is tested first, so any index on it gets emptyCode: GetChildEduSum(0) on no
  // entries throws with 310, not 311.
  if (childEduSums_.empty()) throw mEMemoryAllocate(storage_msg::kNoMemoryGiven, emptyCode);
  if (index < 0 || static_cast<size_t>(index) >= childEduSums_.size())
    throw mEMemoryAllocate(storage_msg::kNoMemoryGiven, pastEndCode);
  return static_cast<size_t>(index);
}

int mTSocialDeduct::AddChildEduSum(Money value) {
  try {
    childEduSums_.push_back(value);
  } catch (const std::bad_alloc&) {
    throw mEMemoryAllocate(storage_msg::kOutOfMemory, 300);
  }
  return static_cast<int>(childEduSums_.size()) - 1;
}

Money mTSocialDeduct::GetChildEduSum(int index) const {
  return childEduSums_[CheckedIndex(index, 310, 311)];
}

void mTSocialDeduct::SetChildEduSum(int index, Money value) {
  childEduSums_[CheckedIndex(index, 320, 321)] = value;
}

void mTSocialDeduct::DeleteChildEduSum(int index) {
  size_t i = CheckedIndex(index, 330, 331);
  childEduSums_.erase(childEduSums_.begin() + static_cast<ptrdiff_t>(i));
}

template <class Io, class Self>
void mTSocialDeduct::Visit(Io& io, Self& r) {
  using namespace format::social;
  using format::Bind;
  io.Stream(kStream);
  Bind<kGranting>(io, r.GrantingSocDeduct);
  // Without the flag nothing else is stored, and reading leaves the remaining fields as they were.
  if (!r.GrantingSocDeduct) return;
  Bind<kSums>(io, r.CharitySum, r.SelfEducationSum);
  // Writing stores the list's own size; reading overwrites this starting value with the stored
  // count.
  uint32_t count = static_cast<uint32_t>(r.childEduSums_.size());
  Bind<kChildEduCount>(io, count);
  if constexpr (Io::kReading) {
    // The count may be damaged; each entry read fails at the end of the block
    // anyway, so no entries are reserved in advance on its word.
    for (uint32_t i = 0; i < count; ++i) {
      Money v;
      Bind<kChildEduSum>(io, v);
      try {
        // Loaded entries are appended after any the record already holds.
        r.childEduSums_.push_back(v);
      } catch (const std::bad_alloc&) {
        throw mEMemoryAllocate(storage_msg::kOutOfMemory, i == 0 ? 350 : 351);
      }
    }
  } else {
    for (const Money& v : r.childEduSums_) Bind<kChildEduSum>(io, v);
  }
  // The medical sums follow the entries, so the reader must consume exactly count entries first.
  Bind<kMedical>(io, r.MedicalSum, r.ExpensiveMedicalSum);
}

void mTSocialDeduct::SaveTo(mTDocumentStorage& storage) const {
  WithContext(context_code::kSocialWrite, [&] {
    format::Writer w(storage);
    Visit(w, *this);
  });
}

uint64_t mTSocialDeduct::EstimateSize() const {
  format::SizeCounter c;
  format::Writer w(c);
  Visit(w, *this);
  return c.Size();
}

void mTSocialDeduct::LoadFrom(format::Source& in) {
  WithContext(context_code::kSocialRead, [&] { Visit(in, *this); });
}
