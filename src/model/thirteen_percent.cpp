/*
 * Keeps a 13 % source's income entries in a vector, and its twelve monthly sums with a bit mask of
 * the non-zero months. Entries change only through AddIncome, ReplaceIncome and DeleteIncome, each
 * of which adjusts IncomeSum by the entry's sum so that the total follows the entries. Visit
 * writes the source's fields, the entry count and one numbered stream per entry; IncomeSum and the
 * mask are not stored, and reading rebuilds them through the same mutators.
 */
#include "model/thirteen_percent.h"

#include <stdexcept>
#include <string>

#include "format/field_io.h"
#include "model/context_code.h"
#include "model/record_list.h"
#include "storage/document_storage.h"

namespace {
constexpr uint32_t kVersion11 = 0x10001;

size_t CheckedIndex(int index, size_t size) {
  if (index < 0 || static_cast<size_t>(index) >= size)
    throw std::out_of_range("income index " + std::to_string(index) + " out of range");
  return static_cast<size_t>(index);
}
size_t CheckedMonth(int month) {
  if (month < 0 || month > 11) throw std::out_of_range("month " + std::to_string(month));
  return static_cast<size_t>(month);
}
}  // namespace

int mTThirteenPercent::AddIncome(const mTSourseIncome& entry) {
  return AddIncome(mTSourseIncome(entry));
}

int mTThirteenPercent::AddIncome(mTSourseIncome&& entry) {
  // The room check comes before any change, so a full list leaves both the entries and IncomeSum
  // untouched.
  RequireRoomForRecord(incomes_.size());
  // The sum is taken before the move, since the move may empty the entry.
  const Money sum = entry.IncomeSum;
  incomes_.push_back(std::move(entry));
  IncomeSum += sum;
  return static_cast<int>(incomes_.size()) - 1;
}

void mTThirteenPercent::ReplaceIncome(int index, const mTSourseIncome& entry) {
  // The old sum goes out and the new one comes in: with IncomeSum 400, replacing an entry of 100
  // by one of 250 gives 300, then 550.
  mTSourseIncome& old = incomes_[CheckedIndex(index, incomes_.size())];
  IncomeSum -= old.IncomeSum;
  old = entry;
  IncomeSum += entry.IncomeSum;
}

void mTThirteenPercent::DeleteIncome(int index) {
  size_t i = CheckedIndex(index, incomes_.size());
  // The sum is subtracted before the erase, while the entry still exists.
  IncomeSum -= incomes_[i].IncomeSum;
  incomes_.erase(incomes_.begin() + static_cast<ptrdiff_t>(i));
}

const mTSourseIncome& mTThirteenPercent::GetIncome(int index) const {
  return incomes_[CheckedIndex(index, incomes_.size())];
}

void mTThirteenPercent::SetMonth(int month, Money value) {
  size_t m = CheckedMonth(month);
  months_[m] = value;
  // Month m is bit 1 << m: setting month 3 to a non-zero sum adds 8 to the mask, and setting it to
  // zero removes 8.
  if (value.IsZero())
    monthsSet_ = static_cast<uint16_t>(monthsSet_ & ~(1u << m));
  else
    monthsSet_ = static_cast<uint16_t>(monthsSet_ | (1u << m));
}

Money mTThirteenPercent::GetMonth(int month) const {
  return months_[CheckedMonth(month)];
}

template <class Io, class Self>
void mTThirteenPercent::Visit(Io& io, Self& r, int index) {
  using namespace format::thirteen;
  using format::Bind;
  io.Stream(format::Numbered(kStream, index));
  if constexpr (Io::kReading) {
    if (io.Version() >= kVersion11) Bind<kSince11>(io, r.PrimaryWorkplace);
    // Months go through SetMonth so the mask is rebuilt from the stored sums; zero months are
    // skipped.
    std::array<Money, 12> months{};
    Bind<kSource>(io, r.INN, r.KPP, r.SourseName, r.HoldSum, months);
    for (int m = 0; m < 12; ++m)
      if (!months[static_cast<size_t>(m)].IsZero()) r.SetMonth(m, months[static_cast<size_t>(m)]);
    uint32_t count = 0;
    Bind<kIncomeCount>(io, count);
    // A count the program could never have written means a damaged file;
    // checking it first also keeps a garbage count from driving a long loop.
    if (count > static_cast<uint32_t>(kMaxRecords))
      throw mEBadStorage(storage_msg::kBadFormat, model_code::kCountTooLarge);
    // The check above bounds this reservation to at most 1000 more entries.
    r.incomes_.reserve(r.incomes_.size() + count);
    for (uint32_t i = 0; i < count; ++i) {
      io.Stream(format::Numbered(kIncomeStream, index, static_cast<int>(i)));
      mTSourseIncome e;
      Bind<kIncome>(io, e.IncomeCode, e.IncomeName, e.IncomeSum, e.SubtractCode, e.SubtractSum,
                    e.SubtractPercent, e.SaleMonth);
      // AddIncome rebuilds IncomeSum from the entries, which are stored without a total.
      r.AddIncome(std::move(e));
    }
  } else {
    Bind<kSince11>(io, r.PrimaryWorkplace);
    Bind<kSource>(io, r.INN, r.KPP, r.SourseName, r.HoldSum, r.months_);
    const uint32_t count = static_cast<uint32_t>(r.incomes_.size());
    Bind<kIncomeCount>(io, count);
    for (size_t i = 0; i < r.incomes_.size(); ++i) {
      const mTSourseIncome& e = r.incomes_[i];
      io.Stream(format::Numbered(kIncomeStream, index, static_cast<int>(i)));
      Bind<kIncome>(io, e.IncomeCode, e.IncomeName, e.IncomeSum, e.SubtractCode, e.SubtractSum,
                    e.SubtractPercent, e.SaleMonth);
    }
  }
}

void mTThirteenPercent::SaveTo(mTDocumentStorage& storage, int index) const {
  WithContext(context_code::kThirteenPercent, [&] {
    format::Writer w(storage);
    Visit(w, *this, index);
  });
}

uint64_t mTThirteenPercent::EstimateSize() const {
  format::SizeCounter c;
  format::Writer w(c);
  // Position 0 stands for any position: each gets a three-digit number in the stream name, so the
  // estimate does not depend on it.
  Visit(w, *this, 0);
  return c.Size();
}

void mTThirteenPercent::LoadFrom(format::Source& in, int index) {
  WithContext(context_code::kThirteenPercent, [&] { Visit(in, *this, index); });
}
