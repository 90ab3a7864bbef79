#include "model/standart_deduct.h"

#include <stdexcept>
#include <string>

#include "base/convert_error.h"
#include "model/context_code.h"
#include "model/stored_number.h"
#include "model/size_counter.h"
#include "storage/document_storage.h"

namespace {
size_t Checked(int i, int first, int last) {
  if (i < first || i > last) throw std::out_of_range("month " + std::to_string(i));
  return static_cast<size_t>(i - first);
}
}  // namespace

void mTStandartDeduct::SetChildrens(uint32_t n) {
  constChildrens_ = true;
  childrens_ = n;
}

void mTStandartDeduct::SetChildrenInMonth(int month, uint32_t n) {
  constChildrens_ = false;
  childrenByMonth_[Checked(month, 0, 11)] = n;
}

uint32_t mTStandartDeduct::GetChildrenInMonth(int month) const {
  return childrenByMonth_[Checked(month, 0, 11)];
}

void mTStandartDeduct::SetZayavaMonth(int month, Money value) { zayavaMonths_[Checked(month, 1, 12)] = value; }
Money mTStandartDeduct::GetZayavaMonth(int month) const { return zayavaMonths_[Checked(month, 1, 12)]; }

template <class W>
void mTStandartDeduct::Put(W& w) const {
  w.BeginStream("@StandartDeduct");
  w.WriteByte(GrantingStanDeduct ? 1 : 0);
  if (!GrantingStanDeduct) return;
  w.WriteCardinal(StanDeductCode);
  w.WriteCardinal(ChildDeductCode);
  w.WriteByte(constChildrens_ ? 1 : 0);
  if (constChildrens_) {
    w.WriteCardinal(childrens_);
  } else {
    for (uint32_t n : childrenByMonth_) w.WriteCardinal(n);
  }
  w.WriteByte(Zayava ? 1 : 0);
  if (Zayava)
    for (Money m : zayavaMonths_) w.WriteCurrency(m);
}

void mTStandartDeduct::SaveTo(mTDocumentStorage& storage) const {
  WithContext(context_code::kStandartWrite, [&] { Put(storage); });
}

uint64_t mTStandartDeduct::EstimateSize() const {
  mTSizeCounter c;
  Put(c);
  return c.Size();
}

void mTStandartDeduct::LoadFrom(mTStorageReader& s) {
  WithContext(context_code::kStandartRead, [&] {
    s.OpenStream("@StandartDeduct");
    GrantingStanDeduct = s.ReadByte() != 0;
    if (!GrantingStanDeduct) return;
    StanDeductCode = ReadUnsigned(s);
    ChildDeductCode = ReadUnsigned(s);
    constChildrens_ = s.ReadByte() != 0;
    if (constChildrens_) {
      childrens_ = ReadUnsigned(s);
    } else {
      for (uint32_t& n : childrenByMonth_) n = ReadUnsigned(s);
    }
    // Documents written before the application existed end the stream here:
    // in their place stands the next stream's marker, or the end of the
    // block. Either way the byte is simply absent.
    try {
      Zayava = s.ReadByte() != 0;
    } catch (const EConvertError&) {
      Zayava = false;
      return;
    } catch (const mEPrivBase&) {
      Zayava = false;
      return;
    }
    if (Zayava)
      for (Money& m : zayavaMonths_) m = s.ReadCurrency();
  });
}
