/*
 * Holds the standard deduction settings, with children counted either as one number or per month,
 * and the monthly sums of the application. Visit binds them in one stream, choosing each optional
 * part by the flag stored just before it, for saving, size estimation and loading alike.
 */
#include "model/standart_deduct.h"

#include <stdexcept>
#include <string>

#include "base/convert_error.h"
#include "format/field_io.h"
#include "model/context_code.h"
#include "storage/document_storage.h"

namespace {
// Maps a month numbered first..last to a 0-based array slot: Checked(12, 1, 12) gives 11, and
// anything outside the range throws std::out_of_range.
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
  // Setting one month switches the whole record to monthly numbers; the constant count is kept but
  // no longer written.
  constChildrens_ = false;
  childrenByMonth_[Checked(month, 0, 11)] = n;
}

uint32_t mTStandartDeduct::GetChildrenInMonth(int month) const {
  return childrenByMonth_[Checked(month, 0, 11)];
}

void mTStandartDeduct::SetZayavaMonth(int month, Money value) {
  zayavaMonths_[Checked(month, 1, 12)] = value;
}
Money mTStandartDeduct::GetZayavaMonth(int month) const {
  return zayavaMonths_[Checked(month, 1, 12)];
}

template <class Io, class Self>
void mTStandartDeduct::Visit(Io& io, Self& r) {
  using namespace format::standart;
  using format::Bind;
  io.Stream(kStream);
  Bind<kGranting>(io, r.GrantingStanDeduct);
  if (!r.GrantingStanDeduct) return;
  Bind<kCodes>(io, r.StanDeductCode, r.ChildDeductCode, r.constChildrens_);
  // The flag is bound just before, so on reading it already holds the stored choice of layout.
  if (r.constChildrens_)
    Bind<kChildren>(io, r.childrens_);
  else
    Bind<kChildrenByMonth>(io, r.childrenByMonth_);
  if constexpr (Io::kReading) {
    // Documents written before the application existed end the stream here:
    // in their place stands the next stream's marker, or the end of the
    // block. Either way the byte is simply absent.
    try {
      Bind<kZayava>(io, r.Zayava);
    } catch (const EConvertError&) {
      // Either failure counts as an absent byte; returning also skips the monthly application
      // sums.
      r.Zayava = false;
      return;
    } catch (const mEPrivBase&) {
      r.Zayava = false;
      return;
    }
  } else {
    Bind<kZayava>(io, r.Zayava);
  }
  if (r.Zayava) Bind<kZayavaMonths>(io, r.zayavaMonths_);
}

void mTStandartDeduct::SaveTo(mTDocumentStorage& storage) const {
  WithContext(context_code::kStandartWrite, [&] {
    format::Writer w(storage);
    Visit(w, *this);
  });
}

uint64_t mTStandartDeduct::EstimateSize() const {
  format::SizeCounter c;
  format::Writer w(c);
  Visit(w, *this);
  return c.Size();
}

void mTStandartDeduct::LoadFrom(format::Source& in) {
  WithContext(context_code::kStandartRead, [&] { Visit(in, *this); });
}
