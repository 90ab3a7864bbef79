/*
 * Supplies the TSourceListFrame hooks for the declaration's list of dividend sources: count, name,
 * the four read-only sums under the list, and add and edit through TfmInput30SourseIncome. Values
 * and Store convert between a model record and the dialog's TDividendSource, which carries no
 * income code, so Store sets kDividendCode on every record it writes.
 */
#include "entry/frame_thirty_percent.h"

#include "entry/input_30_sourse_income.h"
#include "entry/widget_values.h"
#include "model/declaration.h"
#include "ui_frame_thirty_percent.h"

namespace {

// Every dividend is stored under the one income code of dividends.
constexpr uint32_t kDividendCode = 1010;

// The income code is left out because TDividendSource has no field for it.
TDividendSource Values(const mTThirtyPercent& s) {
  return {FromCp1251(s.SourseName), FromCp1251(s.INN), FromCp1251(s.KPP), s.IncomeSum, s.HoldSum,
          s.TaxDiscount,            s.EnrollTax};
}

void Store(const TDividendSource& v, mTThirtyPercent& s) {
  s.SourseName = ToCp1251(v.SourseName);
  s.INN = ToCp1251(v.INN);
  s.KPP = ToCp1251(v.KPP);
  s.IncomeSum = v.IncomeSum;
  s.EnrollTax = v.EnrollTax;
  s.TaxDiscount = v.TaxDiscount;
  s.HoldSum = v.HoldSum;
  // Overwrites whatever code the record held, so an edited record also ends up with kDividendCode.
  s.IncomeCode = kDividendCode;
}

// A source needs a name.
bool Valid(const TDividendSource& values) { return !values.SourseName.trimmed().isEmpty(); }

}  // namespace

TfrThirtyPercent::TfrThirtyPercent(QWidget* owner, TFrameContext& context)
    : TSourceListFrame(owner, context), ui_(std::make_unique<Ui::TfrThirtyPercent>()) {
  ui_->setupUi(this);
  for (QWidget* panel : {ui_->pnlItogIncomeSum, ui_->pnlHoldSum, ui_->pnlTaxDiscount, ui_->pnlEnrollTax})
    SetWhite(panel, false);
  BuildList(ui_->pnlSourses);
}

TfrThirtyPercent::~TfrThirtyPercent() = default;

mTThirtyPercent* TfrThirtyPercent::Source(int index) const {
  return RecordAt(Document().ThirtyPercentList(), index);
}

int TfrThirtyPercent::SourceCount() const {
  return RecordCount(Document().ThirtyPercentList());
}

// Dereferences without a check, so index must name an existing source.
QString TfrThirtyPercent::SourceName(int index) const { return FromCp1251(Source(index)->SourseName); }

void TfrThirtyPercent::ShowSource(int index) {
  const mTThirtyPercent* s = Source(index);
  auto show = [s](QLineEdit* panel, Money value) {
    panel->setText(s ? ReadingMoneyText(value) : QString());
  };
  // With no source, the ternaries pass a zero Money and the lambda blanks the panel, so that zero
  // is never shown.
  show(ui_->pnlItogIncomeSum, s ? s->IncomeSum : Money());
  show(ui_->pnlHoldSum, s ? s->HoldSum : Money());
  show(ui_->pnlTaxDiscount, s ? s->TaxDiscount : Money());
  show(ui_->pnlEnrollTax, s ? s->EnrollTax : Money());
}

std::optional<int> TfrThirtyPercent::AddSource() {
  return AddThrough<TfmInput30SourseIncome>(Document().ThirtyPercentList(), Valid, Store);
}

bool TfrThirtyPercent::EditSource(int index) {
  mTThirtyPercent* source = Source(index);
  // A missing source gives false without opening the dialog.
  return source && EditThrough<TfmInput30SourseIncome>(source, Values(*source), Valid, Store);
}

void TfrThirtyPercent::DeleteSource(int index) { Document().ThirtyPercentList()->Delete(index); }
