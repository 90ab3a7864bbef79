/*
 * Keeps one business activity's income and expenses and binds them to the stored fields. The flag
 * setters clear the data that the new mode no longer uses. Visit calls those setters while
 * reading, so a loaded record passes through the same transitions. Saving, size estimation and
 * loading share one Visit, driven by a Writer over storage, a Writer over a SizeCounter, or a
 * Source. Each flag decides which fields follow it, so the order of steps in Visit is the stored
 * order.
 */
#include "model/business_income.h"

#include <stdexcept>
#include <string>

#include "format/field_io.h"
#include "model/context_code.h"
#include "storage/document_storage.h"

namespace {
// Throws std::out_of_range with the bad number for any month outside 0..11, e.g. 12 or -1, so the
// month arrays are never indexed out of bounds.
size_t CheckedMonth(int month) {
  if (month < 0 || month > 11) throw std::out_of_range("month " + std::to_string(month));
  return static_cast<size_t>(month);
}

// Binds the four amounts in their stored order; used for each monthly group and for the period
// group alike.
template <class Io, class Group>
void BindGroup(Io& io, Group& g) {
  format::Bind<format::business::kExpenseGroup>(io, g.MatExpenses, g.AmortizationDeduct,
                                                g.WorkPayExpenses, g.OtherExpenses);
}
}  // namespace

void mTBusinessIncome::Clear() {
  ActivityType.clear();
  incomeByMonth_ = expensesConfirmed_ = expensesByMonth_ = true;
  IncomeMonths = ExpenseMonths = kAllMonths;
  monthIncome_.fill(Money());
  periodIncome_ = Money();
  monthExpenses_.fill(mTExpenseGroup());
  periodExpenses_ = mTExpenseGroup();
  ResultExpense = Money();
}

// Only the data of the mode being left is cleared; the data of the mode being entered keeps what
// it held.
void mTBusinessIncome::SetIncomeByMonth(bool flag) {
  if (flag == incomeByMonth_) return;
  incomeByMonth_ = flag;
  if (flag) {
    periodIncome_ = Money();
  } else {
    IncomeMonths = 0;
    monthIncome_.fill(Money());
  }
}

void mTBusinessIncome::SetMonthIncome(int month, Money value) {
  monthIncome_[CheckedMonth(month)] = value;
}
Money mTBusinessIncome::GetMonthIncome(int month) const {
  return monthIncome_[CheckedMonth(month)];
}

// Has no early return, unlike the other flag setters: false clears the groups even when already
// false, and leaves ExpenseMonths and expensesByMonth_ untouched.
void mTBusinessIncome::SetExpensesConfirmed(bool flag) {
  expensesConfirmed_ = flag;
  if (!flag) {
    monthExpenses_.fill(mTExpenseGroup());
    periodExpenses_ = mTExpenseGroup();
  }
}

void mTBusinessIncome::SetExpensesByMonth(bool flag) {
  if (flag == expensesByMonth_) return;
  expensesByMonth_ = flag;
  if (!flag) {
    ExpenseMonths = 0;
    monthExpenses_.fill(mTExpenseGroup());
  }
}

// nullopt stores an all-zero group, so a cleared month compares equal to a default mTExpenseGroup.
void mTBusinessIncome::SetMonthExpenses(int month, std::optional<mTExpenseGroup> group) {
  monthExpenses_[CheckedMonth(month)] = group.value_or(mTExpenseGroup());
}

const mTExpenseGroup& mTBusinessIncome::GetMonthExpenses(int month) const {
  return monthExpenses_[CheckedMonth(month)];
}

void mTBusinessIncome::SetPeriodExpenses(std::optional<mTExpenseGroup> group) {
  periodExpenses_ = group.value_or(mTExpenseGroup());
}

template <class Io, class Self>
void mTBusinessIncome::Visit(Io& io, Self& r, int index) {
  using namespace format::business;
  using format::Bind;
  // Each activity gets its own stream named by its list place, e.g. index 2 gives kStream followed
  // by 002.
  io.Stream(format::Numbered(kStream, index));
  // Reading, the flags go through their setters, so a loaded record is in
  // the state the entry form would have left it in.
  bool byMonth = r.incomeByMonth_;
  Bind<kHead>(io, r.ActivityType, byMonth);
  if constexpr (Io::kReading) r.SetIncomeByMonth(byMonth);
  if (byMonth)
    Bind<kIncomeByMonth>(io, r.IncomeMonths, r.monthIncome_);
  else
    Bind<kIncomeForPeriod>(io, r.periodIncome_);
  bool confirmed = r.expensesConfirmed_;
  Bind<kExpensesConfirmed>(io, confirmed);
  if constexpr (Io::kReading) r.SetExpensesConfirmed(confirmed);
  // Without confirmed expenses none of their fields are bound, so the groups stay as
  // SetExpensesConfirmed(false) left them.
  if (confirmed) {
    bool expensesByMonth = r.expensesByMonth_;
    Bind<kExpensesByMonth>(io, expensesByMonth);
    if constexpr (Io::kReading) r.SetExpensesByMonth(expensesByMonth);
    if (expensesByMonth) {
      Bind<kExpenseMonths>(io, r.ExpenseMonths);
      // All twelve months are written, entered or not.
      for (int m = 0; m < 12; ++m) {
        // Each month has its own stream named by both numbers, e.g. activity 1, month 11 gives
        // kExpenseStream followed by 001011.
        io.Stream(format::Numbered(kExpenseStream, index, m));
        BindGroup(io, r.monthExpenses_[static_cast<size_t>(m)]);
      }
    } else {
      // The period group's stream uses the activity index only, e.g. kExpenseStream followed by
      // 001.
      io.Stream(format::Numbered(kExpenseStream, index));
      BindGroup(io, r.periodExpenses_);
    }
  }
  // Follows the last expense stream's fields, or the activity's own fields.
  Bind<kResult>(io, r.ResultExpense);
}

void mTBusinessIncome::SaveTo(mTDocumentStorage& storage, int index) const {
  WithContext(context_code::kBusinessWrite, [&] {
    format::Writer w(storage);
    Visit(w, *this, index);
  });
}

// Sizes the record by running the same Visit through a Writer over a SizeCounter, so the estimate
// follows the fields SaveTo writes.
uint64_t mTBusinessIncome::EstimateSize() const {
  format::SizeCounter c;
  format::Writer w(c);
  Visit(w, *this, 0);
  return c.Size();
}

// Errors while reading are stamped with the business read context code.
void mTBusinessIncome::LoadFrom(format::Source& in, int index) {
  WithContext(context_code::kBusinessRead, [&] { Visit(in, *this, index); });
}
