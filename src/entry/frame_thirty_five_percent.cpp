#include "entry/frame_thirty_five_percent.h"

#include "entry/frame_context.h"
#include "entry/input_35_sourse_income.h"
#include "entry/prompter.h"
#include "entry/widget_values.h"
#include "model/declaration.h"
#include "storage/storage_errors.h"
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

bool Same(const TPrizeSource& a, const TPrizeSource& b) {
  return a.SourseName == b.SourseName && a.INN == b.INN && a.KPP == b.KPP && a.IncomeCode == b.IncomeCode &&
         a.IncomeSum == b.IncomeSum && a.SubtractCode == b.SubtractCode && a.SubtractSum == b.SubtractSum &&
         a.HoldSum == b.HoldSum;
}

QString CodeOrNone(uint32_t code) { return code ? QString::number(code) : QStringLiteral("Нет"); }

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
  auto* list = Document().ThirtyFivePercentList();
  return list && index >= 0 && index < list->Count() ? &list->Get(index) : nullptr;
}

int TfrThirtyFivePercent::SourceCount() const {
  const auto* list = Document().ThirtyFivePercentList();
  return list ? list->Count() : 0;
}

QString TfrThirtyFivePercent::SourceName(int index) const { return FromCp1251(Source(index)->SourseName); }

void TfrThirtyFivePercent::ShowSource(int index) {
  const mTThirtyFivePercent* s = Source(index);
  ui_->pnlIncomeCod->setText(s ? CodeOrNone(s->IncomeCode) : QString());
  ui_->pnlItogIncomeSum->setText(s ? MoneyText(s->IncomeSum) : QString());
  ui_->pnlSubtractCod->setText(s ? CodeOrNone(s->SubtractCode) : QString());
  ui_->pnlSubtractSum->setText(s ? MoneyText(s->SubtractSum) : QString());
  ui_->pnlHoldSum->setText(s ? MoneyText(s->HoldSum) : QString());
}

std::optional<int> TfrThirtyFivePercent::AddSource() {
  auto* list = Document().ThirtyFivePercentList();
  if (!list) return std::nullopt;
  TfmInput35SourseIncome dialog(this, Context().Prompter());
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return std::nullopt;
  const TPrizeSource values = dialog.Result();
  if (values.SourseName.trimmed().isEmpty() || values.IncomeCode == 0) return std::nullopt;
  int index = 0;
  try {
    index = list->Add();
  } catch (const mEPrivBase& e) {
    Context().Prompter().ShowError(this, QString::fromUtf8(e.what()));
    return std::nullopt;
  }
  Context().DocumentChanged();
  Store(values, list->Get(index));
  return index;
}

bool TfrThirtyFivePercent::EditSource(int index) {
  mTThirtyFivePercent* source = Source(index);
  if (!source) return false;
  TfmInput35SourseIncome dialog(this, Context().Prompter());
  const TPrizeSource old = Values(*source);
  dialog.Fill(old);
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return false;
  const TPrizeSource values = dialog.Result();
  if (values.SourseName.trimmed().isEmpty() || values.IncomeCode == 0) return false;
  if (!Same(values, old)) Context().DocumentChanged();
  Store(values, *source);
  return true;
}

void TfrThirtyFivePercent::DeleteSource(int index) { Document().ThirtyFivePercentList()->Delete(index); }
