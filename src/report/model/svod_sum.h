#pragma once
// kTSvodSum: every total the printed form and the electronic declaration
// show, one summary object per sheet. The sheets and the export only read
// these values; none of them computes a total of its own.
//
// Compute() runs the steps in a fixed order, because later sheets read
// earlier ones (Sheet 02 last, Appendix Ж before the charity limit). It also
// writes a few derived values back into the kTDanLog (see dan_log.h), so the
// model it was given must stay alive and unshared while it runs.
//
// Line members are named after the line numbers the official form prints:
// Line2_1 is line 2.1. Money is the shared fixed-point type; taxes and
// limits are whole roubles (whole_roubles.h).

#include <array>
#include <string>
#include <vector>

#include "base/money.h"
#include "report/model/dan_log.h"

// Sheet 01 has no computed values; it exists so every sheet has its object.
struct kTSvodSumList01 {};

struct kTSvodSumList02 {
  Money Line1;   // total income taxed at 13 %
  Money Line2;   // total deductions
  Money Line3;   // taxable income, not below 0
  Money Line4;   // tax at 13 %
  Money Line5;   // tax at 6 %
  Money Line6;   // tax at 35 %
  Money Line7;   // total tax due
  Money Line8;   // tax withheld and advance payments
  Money Line9;   // to be refunded
  Money Line10;  // to be paid additionally
  Money Line11;  // expected income of the next year
  Money Line12;  // expected deductions of the next year
  Money IncomeB35;  // Appendix Б (35 %) line 2.1, kept for line 6
};

struct kTSvodSumPrilA {
  Money Line2_1;  // total income
  Money Line2_2;  // tax withheld
};

// Appendix Б for one rate.
struct kTSvodSumPrilB {
  int32_t Stav = 0;  // 13, 6 or 35
  Money Line2_1;     // income in roubles
  Money Line2_2;     // tax paid abroad
  Money Line2_3;     // tax accepted for credit
};

struct kTSvodSumPrilC {
  Money Line3_1;  // income
  Money Line3_2;  // expenses
  Money Line3_3;  // advance payments actually paid
};

// Appendix Г.
struct kTSvodSumPrilD {
  Money Line1_1_1, Line1_1_2;  // material aid (2760 / 503)
  Money Line1_2_1, Line1_2_2;  // gifts (2720 / 501)
  Money Line1_3_1, Line1_3_2;  // prizes (2730 / 502)
  Money Line1_4_1, Line1_4_2;  // medicines (2770 / 504)
  Money Line1_5;
  Money Line2_1_1, Line2_1_2;  // real estate, owned under 5 years
  Money Line2_2_1, Line2_2_2;  // real estate, 5 years or more
  Money Line2_3_1, Line2_3_2;  // other property, under 3 years
  Money Line2_4_1, Line2_4_2;  // other property, 3 years or more
  Money Line2_5_1, Line2_5_2;  // securities, code 303
  Money Line2_6_1, Line2_6_2;  // securities, code 304
  Money Line2_7;
  int RealEstateFixed = 0;     // a fixed deduction (not 305) was used on real estate
  int OtherPropertyFixed = 0;  // a fixed deduction (not 306) was used on other property
};

// Where an Appendix Д row came from: a 13 % payer and its item, a currency
// income (ItemIndex kForeignItem), or nowhere (a filler row, both -1).
struct kTRowOrigin {
  static constexpr int kForeignItem = 777;
  int SourceIndex = -1;
  int ItemIndex = -1;
};

struct DohodAvtVozn {
  kTRowOrigin Origin;
  std::string INN, KPP, SourseName;
  std::string IncomeCode;  // decimal
  std::string Kind;        // characters 29-78 of the income's name
  Money IncomeSum;
  std::string IncomeSumCells;  // ten cells with kopecks
  std::string SubtractCode;    // decimal
  std::string Norm;            // decimal
  Money SubtractSum;
  std::string SubtractSumCells;
};

struct DohodGragdPravHar {
  kTRowOrigin Origin;
  std::string INN, KPP, SourseName;
  Money IncomeSum;
  std::string IncomeSumCells;
  Money SubtractSum;
  std::string SubtractSumCells;
};

// Appendix Д. After computing, AvtVozn has 2 rows per printed sheet and
// GragdPravHar 1, filler rows included.
struct kTSvodSumPrilE {
  Money Line1_1;  // author's fees: expenses
  Money Line2_1;  // civil contracts: expenses
  std::vector<DohodAvtVozn> AvtVozn;
  std::vector<DohodGragdPravHar> GragdPravHar;
};

// Appendix Е.
struct kTSvodSumPrilF {
  std::array<Money, 12> Line1_1{};  // cumulative income, January ... January-December
  int Line1_2 = 0;                  // months with cumulative income up to 20 000
  int PersonalMonths = 0;           // months the personal deduction counts for
  Money Line2_1;                    // personal deduction
  Money Line2_2;                    // children, code 101
  Money Line2_3;                    // children, single parent, code 102
  Money StandartTotal;              // 2.1 + 2.2 + 2.3, at most December's income
  Money Line3_1, Line3_2, Line3_3, Line3_4, Line3_5;  // codes 201-205
  Money Line4;
  // The work of line 1.1 with business activities: each month's income less
  // its expenses, and its expenses.
  std::array<Money, 12> MonthNetIncome{};
  std::array<Money, 12> MonthExpenses{};
};

// Appendix Ж.
struct kTSvodSumPrilH {
  Money Line3_1, Line3_2, Line3_3, Line3_4, Line3_5, Line3_6, Line3_7, Line3_8, Line3_9,
      Line3_10, Line3_11;
};

struct CBDoh {
  std::string INN, KPP, SourseName;
  Money Income;    // line x.1
  Money Expenses;  // line x.2
  Money Profit;    // line x.3.1
  Money Loss;      // line x.3.2
};

// Appendix К: categories 1.1 (1530), 1.2 (1531), 1.3 (1532), 1.4 (1533).
struct kTSvodSumPrilK {
  Money Line1_1_4, Line1_1_5, Line1_2_4, Line1_3_4, Line1_4_3;
  Money Line2_1, Line2_2, Line2_3;
  Money Loss1_2, Loss1_3, Loss1_4;  // sums of the categories' losses
  std::array<std::vector<CBDoh>, 4> Rows;
  std::array<int, 4> RowCount{};
};

// Appendix З (35 %).
struct kTSvodSumPrilZ {
  Money Line1_1;  // total income
  Money Line1_2;  // deduction, at most 2 000
  Money Line1_3;  // taxable income (may be negative)
  Money Line1_4;  // tax
  Money Line1_5;  // tax withheld
};

// Appendix И (dividends).
struct kTSvodSumPrilJ {
  Money Line1_1;  // dividends
  Money Line1_2;  // tax at 6 %
  Money Line1_3;  // tax withheld
};

class kTSvodSum {
 public:
  kTSvodSumList01 List01;
  kTSvodSumList02 List02;
  kTSvodSumPrilA PrilA;
  kTSvodSumPrilB PrilB13, PrilB6, PrilB35;
  kTSvodSumPrilC PrilC;
  kTSvodSumPrilD PrilD;  // Г
  kTSvodSumPrilE PrilE;  // Д
  kTSvodSumPrilF PrilF;  // Е
  kTSvodSumPrilH PrilH;  // Ж
  kTSvodSumPrilZ PrilZ;
  kTSvodSumPrilJ PrilJ;
  kTSvodSumPrilK PrilK;

  // Fills every object from the model, in the order the sheets depend on each
  // other. Returns false when a step failed (an amount outside the range the
  // calculation supports; FailureMessage() says so); the values are then
  // incomplete and must not be shown. Never throws for a storage-built model.
  bool Compute(kTDanLog& log);
  const std::string& FailureMessage() const { return failure_; }

  // The Appendix Б object of a rate (13, 6 or 35).
  const kTSvodSumPrilB& PrilBByStav(int stav) const;

 private:
  std::string failure_;
};
