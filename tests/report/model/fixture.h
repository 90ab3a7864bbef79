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
#include "model/declaration.h"
#include "report/model/dan_log.h"
#include "report/model/svod_sum.h"

namespace fixture {

// A Windows-1251 text, as the model and the document keep texts.
std::string W(const char* utf8);
inline Money R(int64_t roubles) { return Money::FromRoubles(roubles); }
// Roubles and kopecks as text, e.g. M("1234.56").
Money M(const char* text);

// An income item of a 13 % payer.
struct Item {
  uint32_t income;
  Money sum;
  uint32_t deduct = 0;
  Money deductSum = {};
  uint32_t percent = 0;
  std::string name = {};  // Windows-1251
};

// A fresh declaration dated 1 April 2003 with the sections set and nothing
// granted: the standard deductions are switched off so that only what a test
// adds is computed.
mTDeclaration NewDeclaration(uint8_t sections);

mTThirteenPercent& AddThirteen(mTDeclaration& d, std::initializer_list<Item> items,
                               Money hold = {}, std::string inn = "7701000001");
mTCurrencyIncome& AddCurrency(mTDeclaration& d, uint32_t stav, uint32_t income, Money roubles,
                              Money taxRoubles = {}, uint32_t deduct = 0, Money deductSum = {});
mTThirtyFivePercent& AddThirtyFive(mTDeclaration& d, Money income, Money deduction = {},
                                   Money hold = {});
mTThirtyPercent& AddThirty(mTDeclaration& d, Money dividends, Money hold = {});
// A business activity with its income for the period and no documented
// expenses, so ResultExpense is the expenses.
mTBusinessIncome& AddBusiness(mTDeclaration& d, Money income, Money resultExpense = {});

std::vector<uint8_t> ToBlock(const mTDeclaration& d);

struct Computed {
  std::unique_ptr<kTDanLog> log;
  kTSvodSum sum;
};
// Block, model, summaries; fails the test when the computation fails.
Computed Compute(const mTDeclaration& d);

}  // namespace fixture
