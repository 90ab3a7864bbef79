#pragma once
// How many rows the summaries of Appendices Д and К build from the incomes of
// a declaration. The sheet counts of both appendices follow these rows, so
// that every row the totals use is also printed and exported.

#include <array>
#include <cstddef>

#include "report/model/dan_log.h"

// A deduction code that makes a securities sale a row of Appendix К: any
// documented one, that is neither none nor a fixed property deduction.
bool IsSecuritiesRowDeduction(int32_t deductCode);

struct kTProfessionalRows {
  size_t fees = 0;       // author's fees (income codes 2201 to 2299)
  size_t contracts = 0;  // civil contracts (2100)
};

// Appendix Д: every author's fee of a 13 % payer or a 13 % currency income,
// every civil contract of a 13 % payer or a currency income of any rate, with
// or without a deduction code.
kTProfessionalRows CountProfessionalRows(const kTDohody& incomes);

// Appendix К, per category 1530 to 1533: one row per 13 % payer that has a
// sale of the code with a documented deduction, one per such currency income.
std::array<size_t, 4> CountSecuritiesRows(const kTDohody& incomes);
