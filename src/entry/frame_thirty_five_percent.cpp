/*
 * Supplies the TSourceListFrame hooks for the declaration's list of 35 % sources: count, name, the
 * read-only panels under the list, and add, edit and delete through TfmInput35SourseIncome. Values
 * and Store convert between a model record and the dialog's TPrizeSource, changing strings between
 * CP1251 and QString, and Valid decides whether the dialog's result is kept.
 */
#include "entry/frame_thirty_five_percent.h"

#include "entry/input_35_sourse_income.h"
#include "entry/widget_values.h"
#include "model/declaration.h"
#include "ui_frame_thirty_five_percent.h"

namespace {

TPrizeSource Values(const mTThirtyFivePercent& s) {
  return {FromCp1251(s.SourseName), FromCp1251(s.INN), FromCp1251(s.KPP), s.IncomeCode, s.IncomeSum,
          s.SubtractCode,           s.SubtractSum,     s.HoldSum};
}

void Store(const TPrizeSource& v, mTThirtyFivePercent& s) {
  s.SourseName = ToCp1251(v.SourseName);
  s.INN = ToCp1251(v.INN);
  s.KPP = ToCp1251(v.KPP);
  s.IncomeCode = v.IncomeCode;
  s.SubtractCode = v.SubtractCode;
  s.IncomeSum = v.IncomeSum;
  s.SubtractSum = v.SubtractSum;
  s.HoldSum = v.HoldSum;
}

// A code of 0 shows as «Нет». Any other code shows as its number.
QString CodeOrNone(uint32_t code) { return code ? QString::number(code) : QStringLiteral("Нет"); }

// A source needs a name and an income code.
bool Valid(const TPrizeSource& values) {
  // A name of nothing but spaces counts as empty, so a source with name "  " and code 1010 is
  // rejected, and so is a named source whose code is 0.
  return !values.SourseName.trimmed().isEmpty() && values.IncomeCode != 0;
}

}  // namespace

TfrThirtyFivePercent::TfrThirtyFivePercent(QWidget* owner, TFrameContext& context)
    : TSourceListFrame(owner, context), ui_(std::make_unique<Ui::TfrThirtyFivePercent>()) {
  ui_->setupUi(this);
  for (QWidget* panel : {ui_->pnlIncomeCod, ui_->pnlItogIncomeSum, ui_->pnlSubtractCod, ui_->pnlSubtractSum,
                         ui_->pnlHoldSum})
    SetWhite(panel, false);
  BuildList(ui_->pnlSourses);
}

TfrThirtyFivePercent::~TfrThirtyFivePercent() = default;

mTThirtyFivePercent* TfrThirtyFivePercent::Source(int index) const {
  return RecordAt(Document().ThirtyFivePercentList(), index);
}

int TfrThirtyFivePercent::SourceCount() const {
  return RecordCount(Document().ThirtyFivePercentList());
}

// Dereferences without a check, so index must name an existing source.
QString TfrThirtyFivePercent::SourceName(int index) const { return FromCp1251(Source(index)->SourseName); }

// When there is no source at index, every panel is blanked.
void TfrThirtyFivePercent::ShowSource(int index) {
  const mTThirtyFivePercent* s = Source(index);
  ui_->pnlIncomeCod->setText(s ? CodeOrNone(s->IncomeCode) : QString());
  ui_->pnlItogIncomeSum->setText(s ? ReadingMoneyText(s->IncomeSum) : QString());
  ui_->pnlSubtractCod->setText(s ? CodeOrNone(s->SubtractCode) : QString());
  ui_->pnlSubtractSum->setText(s ? ReadingMoneyText(s->SubtractSum) : QString());
  ui_->pnlHoldSum->setText(s ? ReadingMoneyText(s->HoldSum) : QString());
}

std::optional<int> TfrThirtyFivePercent::AddSource() {
  return AddThrough<TfmInput35SourseIncome>(Document().ThirtyFivePercentList(), Valid, Store);
}

bool TfrThirtyFivePercent::EditSource(int index) {
  mTThirtyFivePercent* source = Source(index);
  // A missing source gives false without opening the dialog. Otherwise the dialog starts from the
  // record's current values.
  return source && EditThrough<TfmInput35SourseIncome>(source, Values(*source), Valid, Store);
}

void TfrThirtyFivePercent::DeleteSource(int index) { Document().ThirtyFivePercentList()->Delete(index); }
