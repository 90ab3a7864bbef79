#pragma once
// mTConstructionDeduct: the property deduction for buying or building a
// dwelling.

#include <cstdint>
#include <string>

#include "base/money.h"

class mTDocumentStorage;
class mTStorageReader;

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
  void LoadFrom(mTStorageReader& storage);
  uint64_t EstimateSize() const;

 private:
  template <class W>
  void Put(W& w) const;
};
