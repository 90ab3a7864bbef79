#pragma once
// mTConstructionDeduct: the property deduction for buying or building a
// dwelling.

#include <cstdint>
#include <string>

#include "base/money.h"

class mTDocumentStorage;
namespace format {
class Source;
}

class mTConstructionDeduct {
 public:
  mTConstructionDeduct();

  bool GrantingDeduct = false;
  std::string ObjectNaim;
  std::string PostIndex;
  std::string ObjectAdress;
  double RegRightDate = 0;               // 1 January 2002 when constructed
  double BayDate = 0;                    // likewise
  double BeginningUsePrivilegeDate = 0;  // 1 January of the first year of use
  Money TransferringChargeSum;
  Money ConfirmedChargeSum;
  Money TransferringCreditSum;
  Money ConfirmedCreditSum;
  Money PostYears;
  Money PostYearsIp;

  // Storage errors get ContextCode 385 (writing) or 386 (reading). Without
  // GrantingDeduct only the flag is stored.
  void SaveTo(mTDocumentStorage& storage) const;
  void LoadFrom(format::Source& in);
  uint64_t EstimateSize() const;

 private:
  // The fields bound to their stored lists (Self is const when writing).
  template <class Io, class Self>
  static void Visit(Io& io, Self& r);
};
