#pragma once
// mTThirtyFivePercent: a source taxed at 35 %.

#include "model/sourse_income_info.h"

class mTThirtyFivePercent : public mTSourseIncomeInfo {
 public:
  uint32_t IncomeCode = 0;
  uint32_t SubtractCode = 0;
  Money SubtractSum;

  // Storage errors get ContextCode 373 (writing) or 374 (reading).
  void SaveTo(mTDocumentStorage& storage, int index) const override;
  void LoadFrom(format::Source& in, int index) override;
  uint64_t EstimateSize() const override;

 private:
  // The fields bound to their stored lists (Self is const when writing).
  template <class Io, class Self>
  static void Visit(Io& io, Self& r, int index);
};
