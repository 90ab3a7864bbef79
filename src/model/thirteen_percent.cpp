#include "model/thirteen_percent.h"

#include <stdexcept>
#include <string>

#include "model/context_code.h"
#include "model/stored_number.h"
#include "model/record_list.h"
#include "model/size_counter.h"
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

int mTThirteenPercent::AddIncome(const mTSourseIncome& entry) { return AddIncome(mTSourseIncome(entry)); }

int mTThirteenPercent::AddIncome(mTSourseIncome&& entry) {
  RequireRoomForRecord(incomes_.size());
  const Money sum = entry.IncomeSum;
  incomes_.push_back(std::move(entry));
  IncomeSum += sum;
  return static_cast<int>(incomes_.size()) - 1;
}

void mTThirteenPercent::ReplaceIncome(int index, const mTSourseIncome& entry) {
  mTSourseIncome& old = incomes_[CheckedIndex(index, incomes_.size())];
  IncomeSum -= old.IncomeSum;
  old = entry;
  IncomeSum += entry.IncomeSum;
}

void mTThirteenPercent::DeleteIncome(int index) {
  size_t i = CheckedIndex(index, incomes_.size());
  IncomeSum -= incomes_[i].IncomeSum;
  incomes_.erase(incomes_.begin() + static_cast<ptrdiff_t>(i));
}

const mTSourseIncome& mTThirteenPercent::GetIncome(int index) const {
  return incomes_[CheckedIndex(index, incomes_.size())];
}

void mTThirteenPercent::SetMonth(int month, Money value) {
  size_t m = CheckedMonth(month);
  months_[m] = value;
  if (value.IsZero())
    monthsSet_ = static_cast<uint16_t>(monthsSet_ & ~(1u << m));
  else
    monthsSet_ = static_cast<uint16_t>(monthsSet_ | (1u << m));
}

Money mTThirteenPercent::GetMonth(int month) const { return months_[CheckedMonth(month)]; }

template <class W>
void mTThirteenPercent::Put(W& w, int index) const {
  w.BeginStream(IndexedName("@ThirteenPercent", index));
  w.WriteByte(PrimaryWorkplace ? 1 : 0);
  w.WriteString(INN, "ИНН источника выплаты");
  w.WriteString(KPP, "КПП источника выплаты");
  w.WriteString(SourseName, "Наименование источника выплаты");
  w.WriteCurrency(HoldSum);
  for (Money m : months_) w.WriteCurrency(m);
  w.WriteCardinal(static_cast<uint32_t>(incomes_.size()));
  for (size_t i = 0; i < incomes_.size(); ++i) {
    const mTSourseIncome& e = incomes_[i];
    w.BeginStream(IndexedName("@SourseIncome", index, static_cast<int>(i)));
    w.WriteCardinal(e.IncomeCode);
    w.WriteString(e.IncomeName, "Наименование дохода");
    w.WriteCurrency(e.IncomeSum);
    w.WriteCardinal(e.SubtractCode);
    w.WriteCurrency(e.SubtractSum);
    w.WriteCardinal(e.SubtractPercent);
    w.WriteWord(static_cast<uint16_t>(e.SaleMonth));
  }
}

void mTThirteenPercent::SaveTo(mTDocumentStorage& storage, int index) const {
  WithContext(context_code::kThirteenPercent, [&] { Put(storage, index); });
}

uint64_t mTThirteenPercent::EstimateSize() const {
  mTSizeCounter c;
  Put(c, 0);
  return c.Size();
}

void mTThirteenPercent::LoadFrom(mTStorageReader& s, int index) {
  WithContext(context_code::kThirteenPercent, [&] {
    s.OpenStream(IndexedName("@ThirteenPercent", index));
    if (s.Version() >= kVersion11) PrimaryWorkplace = s.ReadByte() != 0;
    INN = s.ReadString();
    KPP = s.ReadString();
    SourseName = s.ReadString();
    HoldSum = s.ReadCurrency();
    for (int m = 0; m < 12; ++m) {
      Money v = s.ReadCurrency();
      if (!v.IsZero()) SetMonth(m, v);
    }
    const uint32_t count = ReadUnsigned(s);
    // A count the program could never have written means a damaged file;
    // checking it first also keeps a garbage count from driving a long loop.
    if (count > static_cast<uint32_t>(kMaxRecords))
      throw mEBadStorage(storage_msg::kBadFormat, model_code::kCountTooLarge);
    incomes_.reserve(incomes_.size() + count);
    for (uint32_t i = 0; i < count; ++i) {
      s.OpenStream(IndexedName("@SourseIncome", index, static_cast<int>(i)));
      mTSourseIncome e;
      e.IncomeCode = ReadUnsigned(s);
      e.IncomeName = s.ReadString();
      e.IncomeSum = s.ReadCurrency();
      e.SubtractCode = ReadUnsigned(s);
      e.SubtractSum = s.ReadCurrency();
      e.SubtractPercent = ReadUnsigned(s);
      e.SaleMonth = static_cast<uint16_t>(s.ReadInteger());
      AddIncome(std::move(e));
    }
  });
}
