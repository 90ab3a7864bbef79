#pragma once
// mTThirtyPercent: a source of dividends (the 30 % section). IncomeSum is the
// sum of dividends, HoldSum the tax withheld.

#include "model/sourse_income_info.h"

class mTThirtyPercent : public mTSourseIncomeInfo {
 public:
  uint32_t IncomeCode = 0;  // the entry form always sets 1010
  Money TaxDiscount;        // tax calculated
  Money EnrollTax;          // tax accepted for credit

  // Storage errors get ContextCode 375 (writing) or 376 (reading).
  void SaveTo(mTDocumentStorage& storage, int index) const override;
  void LoadFrom(format::Source& in, int index) override;
  uint64_t EstimateSize() const override;

 private:
  // The fields bound to their stored lists (Self is const when writing).
  template <class Io, class Self>
  static void Visit(Io& io, Self& r, int index);
};
