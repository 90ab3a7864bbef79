#pragma once
// Sources of income received in Russia, one class per tax rate on a common
// base. Index in SaveTo/LoadFrom is the record's 0-based position in its list;
// it becomes the three-digit number in the record's stream name.

#include <cstdint>
#include <string>

#include "base/money.h"

class mTDocumentStorage;
namespace format {
class Source;
}

class mTSourseIncomeInfo {
 public:
  virtual ~mTSourseIncomeInfo() = default;

  std::string INN;
  std::string KPP;
  std::string SourseName;
  // Total income from the source. A 13 % source keeps it as the sum of its
  // income entries; do not set it there.
  Money IncomeSum;
  Money HoldSum;  // tax withheld

  virtual void SaveTo(mTDocumentStorage& storage, int index) const = 0;
  // Reads exactly the fields SaveTo wrote and stops after the last one: the
  // declaration reads the next count from that position.
  virtual void LoadFrom(format::Source& in, int index) = 0;
  virtual uint64_t EstimateSize() const = 0;
};

// One income of a 13 % source (a plain record).
struct mTSourseIncome {
  uint32_t IncomeCode = 0;
  std::string IncomeName;
  Money IncomeSum;
  uint32_t SubtractCode = 0;  // 0: no deduction
  Money SubtractSum;
  uint32_t SubtractPercent = 0;
  uint16_t SaleMonth = 0;  // 0: not given
  bool operator==(const mTSourseIncome&) const = default;
};
