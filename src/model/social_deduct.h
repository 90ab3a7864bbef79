#pragma once
// mTSocialDeduct: social deductions, with the list of sums paid for the
// children's education.

#include <cstdint>
#include <vector>

#include "base/money.h"

class mTDocumentStorage;
namespace format {
class Source;
}

class mTSocialDeduct {
 public:
  bool GrantingSocDeduct = false;
  Money CharitySum;
  Money SelfEducationSum;
  Money MedicalSum;
  Money ExpensiveMedicalSum;

  // The education list. A bad index is mEMemoryAllocate "Не выделена память."
  // with 310/311 (get: empty list / past the end), 320/321 (set), 330/331
  // (delete); an allocation failure is "Недостаточно свободной памяти." with
  // 300 (add) or 350/351 (loading the first / a later entry).
  int AddChildEduSum(Money value);  // returns the new entry's index
  Money GetChildEduSum(int index) const;
  void SetChildEduSum(int index, Money value);
  void DeleteChildEduSum(int index);  // later entries move down by one
  int ChildEduCount() const { return static_cast<int>(childEduSums_.size()); }

  // Storage errors get ContextCode 383 (writing) or 384 (reading).
  void SaveTo(mTDocumentStorage& storage) const;
  void LoadFrom(format::Source& in);
  uint64_t EstimateSize() const;

 private:
  // The fields bound to their stored lists (Self is const when writing).
  template <class Io, class Self>
  static void Visit(Io& io, Self& r);
  size_t CheckedIndex(int index, uint16_t emptyCode, uint16_t pastEndCode) const;
  std::vector<Money> childEduSums_;
};
