#pragma once
// mTBusinessIncome: one kind of business activity with its income and its
// documented expenses, each either per month or for the whole period.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/money.h"

class mTDocumentStorage;
namespace format {
class Source;
}

// The four kinds of expenses, in stored order.
struct mTExpenseGroup {
  Money MatExpenses;
  Money AmortizationDeduct;
  Money WorkPayExpenses;
  Money OtherExpenses;
  bool operator==(const mTExpenseGroup&) const = default;
};

class mTBusinessIncome {
 public:
  static constexpr uint16_t kAllMonths = 4095;

  mTBusinessIncome() { Clear(); }
  // Back to the construction state: income and expenses by month, expenses
  // confirmed, all months marked, all amounts 0.
  void Clear();

  std::string ActivityType;
  uint16_t IncomeMonths = kAllMonths;   // bit 0 January .. bit 11 December
  uint16_t ExpenseMonths = kAllMonths;  // the same for expenses
  Money ResultExpense;                  // total of expenses as shown

  bool IncomeByMonth() const { return incomeByMonth_; }
  // Switching on clears the period income; switching off clears IncomeMonths
  // and the monthly incomes. Setting the same value changes nothing.
  void SetIncomeByMonth(bool flag);
  void SetMonthIncome(int month, Money value);  // month 0..11
  Money GetMonthIncome(int month) const;
  void SetPeriodIncome(Money value) { periodIncome_ = value; }
  Money PeriodIncome() const { return periodIncome_; }

  bool ExpensesConfirmed() const { return expensesConfirmed_; }
  // Switching off clears the monthly and the period expenses.
  void SetExpensesConfirmed(bool flag);
  bool ExpensesByMonth() const { return expensesByMonth_; }
  // Switching off clears ExpenseMonths and the monthly expenses.
  void SetExpensesByMonth(bool flag);
  // No group (nullopt) clears the month or the period.
  void SetMonthExpenses(int month, std::optional<mTExpenseGroup> group);
  const mTExpenseGroup& GetMonthExpenses(int month) const;
  void SetPeriodExpenses(std::optional<mTExpenseGroup> group);
  const mTExpenseGroup& GetPeriodExpenses() const { return periodExpenses_; }

  // Storage errors get ContextCode 379 (writing) or 380 (reading). Loading
  // leaves the position after ResultExpense.
  void SaveTo(mTDocumentStorage& storage, int index) const;
  void LoadFrom(format::Source& in, int index);
  uint64_t EstimateSize() const;

 private:
  // The fields bound to their stored lists (Self is const when writing).
  template <class Io, class Self>
  static void Visit(Io& io, Self& r, int index);
  bool incomeByMonth_ = true;
  bool expensesConfirmed_ = true;
  bool expensesByMonth_ = true;
  std::array<Money, 12> monthIncome_{};
  Money periodIncome_;
  std::array<mTExpenseGroup, 12> monthExpenses_{};
  mTExpenseGroup periodExpenses_;
};
