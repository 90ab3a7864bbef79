#include "entry/frame_thirty_percent.h"

#include "entry/frame_context.h"
#include "entry/input_30_sourse_income.h"
#include "entry/prompter.h"
#include "entry/widget_values.h"
#include "model/declaration.h"
#include "storage/storage_errors.h"
#include "ui_frame_thirty_percent.h"

namespace {

// Every dividend is stored under the one income code of dividends.
constexpr uint32_t kDividendCode = 1010;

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
  s.IncomeCode = kDividendCode;
}

bool Same(const TDividendSource& a, const TDividendSource& b) {
  return a.SourseName == b.SourseName && a.INN == b.INN && a.KPP == b.KPP && a.IncomeSum == b.IncomeSum &&
         a.HoldSum == b.HoldSum && a.TaxDiscount == b.TaxDiscount && a.EnrollTax == b.EnrollTax;
}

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
  auto* list = Document().ThirtyPercentList();
  return list && index >= 0 && index < list->Count() ? &list->Get(index) : nullptr;
}

int TfrThirtyPercent::SourceCount() const {
  const auto* list = Document().ThirtyPercentList();
  return list ? list->Count() : 0;
}

QString TfrThirtyPercent::SourceName(int index) const { return FromCp1251(Source(index)->SourseName); }

void TfrThirtyPercent::ShowSource(int index) {
  const mTThirtyPercent* s = Source(index);
  auto show = [s](QLineEdit* panel, Money value) { panel->setText(s ? MoneyText(value) : QString()); };
  show(ui_->pnlItogIncomeSum, s ? s->IncomeSum : Money());
  show(ui_->pnlHoldSum, s ? s->HoldSum : Money());
  show(ui_->pnlTaxDiscount, s ? s->TaxDiscount : Money());
  show(ui_->pnlEnrollTax, s ? s->EnrollTax : Money());
}

std::optional<int> TfrThirtyPercent::AddSource() {
  auto* list = Document().ThirtyPercentList();
  if (!list) return std::nullopt;
  TfmInput30SourseIncome dialog(this, Context().Prompter());
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return std::nullopt;
  const TDividendSource values = dialog.Result();
  if (values.SourseName.trimmed().isEmpty()) return std::nullopt;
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

bool TfrThirtyPercent::EditSource(int index) {
  mTThirtyPercent* source = Source(index);
  if (!source) return false;
  TfmInput30SourseIncome dialog(this, Context().Prompter());
  const TDividendSource old = Values(*source);
  dialog.Fill(old);
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return false;
  const TDividendSource values = dialog.Result();
  if (values.SourseName.trimmed().isEmpty()) return false;
  if (!Same(values, old)) Context().DocumentChanged();
  Store(values, *source);
  return true;
}

void TfrThirtyPercent::DeleteSource(int index) { Document().ThirtyPercentList()->Delete(index); }
