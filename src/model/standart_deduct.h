#pragma once
// mTStandartDeduct: standard deductions for the taxpayer and for children,
// with the optional recalculation on application ("Zayava").

#include <array>
#include <cstdint>

#include "base/money.h"

class mTDocumentStorage;
namespace format {
class Source;
}

class mTStandartDeduct {
 public:
  bool GrantingStanDeduct = true;
  uint32_t StanDeductCode = 103;   // 103, 104 or 105
  uint32_t ChildDeductCode = 101;  // 101 or 102
  bool Zayava = false;

  bool ConstChildrens() const { return constChildrens_; }
  uint32_t Childrens() const { return childrens_; }
  // Switches to a constant number of children; the monthly numbers stay.
  void SetChildrens(uint32_t n);
  // month 0..11; switches to numbers per month.
  void SetChildrenInMonth(int month, uint32_t n);
  uint32_t GetChildrenInMonth(int month) const;
  // month 1..12, as the application form counts them.
  void SetZayavaMonth(int month, Money value);
  Money GetZayavaMonth(int month) const;

  // Storage errors get ContextCode 381 (writing) or 382 (reading). Fields
  // behind a false flag are neither written nor read. A stream that ends
  // before the Zayava byte (older documents) loads with Zayava false.
  void SaveTo(mTDocumentStorage& storage) const;
  void LoadFrom(format::Source& in);
  uint64_t EstimateSize() const;

 private:
  // The fields bound to their stored lists (Self is const when writing).
  template <class Io, class Self>
  static void Visit(Io& io, Self& r);
  bool constChildrens_ = true;
  uint32_t childrens_ = 0;
  std::array<uint32_t, 12> childrenByMonth_{};
  std::array<Money, 12> zayavaMonths_{};
};
