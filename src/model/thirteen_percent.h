#pragma once
// mTThirteenPercent: a source taxed at 13 % with its income entries and the
// income per month. IncomeSum is kept equal to the sum of the entries.

#include <array>
#include <vector>

#include "model/sourse_income_info.h"

class mTThirteenPercent : public mTSourseIncomeInfo {
 public:
  bool PrimaryWorkplace = false;  // the source granted standard deductions

  // Appends the entry and adds its sum; returns its index. An entry list is
  // limited like the declaration's lists (three-digit stream numbers): beyond
  // 1000 entries it throws mEMemoryAllocate (model_code::kListFull).
  int AddIncome(const mTSourseIncome& entry);
  int AddIncome(mTSourseIncome&& entry);
  void ReplaceIncome(int index, const mTSourseIncome& entry);
  void DeleteIncome(int index);
  const mTSourseIncome& GetIncome(int index) const;
  int IncomeCount() const { return static_cast<int>(incomes_.size()); }

  // month 0..11. A non-zero value marks the month in MonthsSet, zero unmarks it.
  void SetMonth(int month, Money value);
  Money GetMonth(int month) const;
  uint16_t MonthsSet() const { return monthsSet_; }

  // Storage errors get ContextCode 372 in both directions. Documents before
  // version 1.1 have no PrimaryWorkplace byte.
  void SaveTo(mTDocumentStorage& storage, int index) const override;
  void LoadFrom(format::Source& in, int index) override;
  uint64_t EstimateSize() const override;

 private:
  // The fields bound to their stored lists (Self is const when writing).
  template <class Io, class Self>
  static void Visit(Io& io, Self& r, int index);
  std::vector<mTSourseIncome> incomes_;
  std::array<Money, 12> months_{};
  uint16_t monthsSet_ = 0;
};
