#include "model/social_deduct.h"

#include <new>

#include "model/context_code.h"
#include "model/stored_number.h"
#include "model/size_counter.h"
#include "storage/document_storage.h"

size_t mTSocialDeduct::CheckedIndex(int index, uint16_t emptyCode, uint16_t pastEndCode) const {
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

Money mTSocialDeduct::GetChildEduSum(int index) const { return childEduSums_[CheckedIndex(index, 310, 311)]; }

void mTSocialDeduct::SetChildEduSum(int index, Money value) {
  childEduSums_[CheckedIndex(index, 320, 321)] = value;
}

void mTSocialDeduct::DeleteChildEduSum(int index) {
  size_t i = CheckedIndex(index, 330, 331);
  childEduSums_.erase(childEduSums_.begin() + static_cast<ptrdiff_t>(i));
}

template <class W>
void mTSocialDeduct::Put(W& w) const {
  w.BeginStream("@SocialDeduct");
  w.WriteByte(GrantingSocDeduct ? 1 : 0);
  if (!GrantingSocDeduct) return;
  w.WriteCurrency(CharitySum);
  w.WriteCurrency(SelfEducationSum);
  w.WriteCardinal(static_cast<uint32_t>(childEduSums_.size()));
  for (Money m : childEduSums_) w.WriteCurrency(m);
  w.WriteCurrency(MedicalSum);
  w.WriteCurrency(ExpensiveMedicalSum);
}

void mTSocialDeduct::SaveTo(mTDocumentStorage& storage) const {
  WithContext(context_code::kSocialWrite, [&] { Put(storage); });
}

uint64_t mTSocialDeduct::EstimateSize() const {
  mTSizeCounter c;
  Put(c);
  return c.Size();
}

void mTSocialDeduct::LoadFrom(mTStorageReader& s) {
  WithContext(context_code::kSocialRead, [&] {
    s.OpenStream("@SocialDeduct");
    GrantingSocDeduct = s.ReadByte() != 0;
    if (!GrantingSocDeduct) return;
    CharitySum = s.ReadCurrency();
    SelfEducationSum = s.ReadCurrency();
    // The count may be damaged; each entry read fails at the end of the block
    // anyway, so no entries are reserved in advance on its word.
    const uint32_t count = ReadUnsigned(s);
    for (uint32_t i = 0; i < count; ++i) {
      Money v = s.ReadCurrency();
      try {
        childEduSums_.push_back(v);
      } catch (const std::bad_alloc&) {
        throw mEMemoryAllocate(storage_msg::kOutOfMemory, i == 0 ? 350 : 351);
      }
    }
    MedicalSum = s.ReadCurrency();
    ExpensiveMedicalSum = s.ReadCurrency();
  });
}
