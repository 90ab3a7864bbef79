#pragma once
// Test declarations for the report model: built with the entry program's
// model, written into a memory block exactly as the program hands them to the
// report library, and read back through kTDanLog.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/money.h"
#include "declaration_builder.h"
#include "model/declaration.h"
#include "report/model/dan_log.h"
#include "report/model/svod_sum.h"

namespace fixture {

// The declaration builder shared by every test.
using test_support::AddBusiness;
using test_support::AddCurrency;
using test_support::AddThirteen;
using test_support::AddThirty;
using test_support::AddThirtyFive;
using test_support::Item;
using test_support::M;
using test_support::NewDeclaration;
using test_support::R;
using test_support::ToBlock;
using test_support::W;

struct Computed {
  std::unique_ptr<kTDanLog> log;
  kTSvodSum sum;
};
// Block, model, summaries; fails the test when the computation fails.
Computed Compute(const mTDeclaration& d);

}  // namespace fixture
