/*
 * Turns a declaration into the block the report library reads, builds a kTDanLog from that block
 * and computes its summaries.
 */
#include "fixture.h"

#include <gtest/gtest.h>


namespace fixture {

Computed Compute(const mTDeclaration& d) {
  std::vector<uint8_t> block = ToBlock(d);
  Computed c;
  c.log = kTDanLog::Build(block.data(), static_cast<uint32_t>(block.size()));
  EXPECT_TRUE(c.sum.Compute(*c.log)) << c.sum.FailureMessage();
  return c;
}

}  // namespace fixture
