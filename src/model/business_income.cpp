#include "model/business_income.h"

#include <stdexcept>
#include <string>

#include "model/context_code.h"
#include "model/record_list.h"
#include "model/size_counter.h"
#include "storage/document_storage.h"

namespace {
size_t CheckedMonth(int month) {
  if (month < 0 || month > 11) throw std::out_of_range("month " + std::to_string(month));
  return static_cast<size_t>(month);
}

template <class W>
void PutGroup(W& w, const mTExpenseGroup& g) {
  w.WriteCurrency(g.MatExpenses);
  w.WriteCurrency(g.AmortizationDeduct);
  w.WriteCurrency(g.WorkPayExpenses);
  w.WriteCurrency(g.OtherExpenses);
}

mTExpenseGroup ReadGroup(mTStorageReader& s) {
  mTExpenseGroup g;
  g.MatExpenses = s.ReadCurrency();
  g.AmortizationDeduct = s.ReadCurrency();
  g.WorkPayExpenses = s.ReadCurrency();
  g.OtherExpenses = s.ReadCurrency();
  return g;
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

void mTBusinessIncome::SetMonthIncome(int month, Money value) { monthIncome_[CheckedMonth(month)] = value; }
Money mTBusinessIncome::GetMonthIncome(int month) const { return monthIncome_[CheckedMonth(month)]; }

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

void mTBusinessIncome::SetMonthExpenses(int month, std::optional<mTExpenseGroup> group) {
  monthExpenses_[CheckedMonth(month)] = group.value_or(mTExpenseGroup());
}

const mTExpenseGroup& mTBusinessIncome::GetMonthExpenses(int month) const {
  return monthExpenses_[CheckedMonth(month)];
}

void mTBusinessIncome::SetPeriodExpenses(std::optional<mTExpenseGroup> group) {
  periodExpenses_ = group.value_or(mTExpenseGroup());
}

template <class W>
void mTBusinessIncome::Put(W& w, int index) const {
  w.BeginStream(IndexedName("@BusinessIncome", index));
  w.WriteString(ActivityType, "Вид деятельности");
  w.WriteByte(incomeByMonth_ ? 1 : 0);
  if (incomeByMonth_) {
    w.WriteWord(IncomeMonths);
    for (Money m : monthIncome_) w.WriteCurrency(m);
  } else {
    w.WriteCurrency(periodIncome_);
  }
  w.WriteByte(expensesConfirmed_ ? 1 : 0);
  if (expensesConfirmed_) {
    w.WriteByte(expensesByMonth_ ? 1 : 0);
    if (expensesByMonth_) {
      w.WriteWord(ExpenseMonths);
      // All twelve months are written, entered or not.
      for (int m = 0; m < 12; ++m) {
        w.BeginStream(IndexedName("@BusinessExpense", index, m));
        PutGroup(w, monthExpenses_[static_cast<size_t>(m)]);
      }
    } else {
      w.BeginStream(IndexedName("@BusinessExpense", index));
      PutGroup(w, periodExpenses_);
    }
  }
  // Follows the last expense stream's fields, or the activity's own fields.
  w.WriteCurrency(ResultExpense);
}

void mTBusinessIncome::SaveTo(mTDocumentStorage& storage, int index) const {
  WithContext(context_code::kBusinessWrite, [&] { Put(storage, index); });
}

uint64_t mTBusinessIncome::EstimateSize() const {
  mTSizeCounter c;
  Put(c, 0);
  return c.Size();
}

void mTBusinessIncome::LoadFrom(mTStorageReader& s, int index) {
  WithContext(context_code::kBusinessRead, [&] {
    s.OpenStream(IndexedName("@BusinessIncome", index));
    ActivityType = s.ReadString();
    // The flags go through their setters, so a loaded record is in the state
    // the entry form would have left it in.
    SetIncomeByMonth(s.ReadByte() != 0);
    if (incomeByMonth_) {
      IncomeMonths = static_cast<uint16_t>(s.ReadInteger());
      for (Money& m : monthIncome_) m = s.ReadCurrency();
    } else {
      periodIncome_ = s.ReadCurrency();
    }
    SetExpensesConfirmed(s.ReadByte() != 0);
    if (expensesConfirmed_) {
      SetExpensesByMonth(s.ReadByte() != 0);
      if (expensesByMonth_) {
        ExpenseMonths = static_cast<uint16_t>(s.ReadInteger());
        for (int m = 0; m < 12; ++m) {
          s.OpenStream(IndexedName("@BusinessExpense", index, m));
          monthExpenses_[static_cast<size_t>(m)] = ReadGroup(s);
        }
      } else {
        s.OpenStream(IndexedName("@BusinessExpense", index));
        periodExpenses_ = ReadGroup(s);
      }
    }
    ResultExpense = s.ReadCurrency();
  });
}
