#include "entry/frame_thirteen_percent.h"

#include <QCheckBox>
#include <QTreeWidget>

#include "entry/flash_button.h"
#include "entry/frame_context.h"
#include "entry/input_13_income.h"
#include "entry/input_13_sourse_income.h"
#include "entry/list_panel.h"
#include "entry/month_grid.h"
#include "entry/prompter.h"
#include "entry/widget_values.h"
#include "storage/storage_errors.h"
#include "ui_frame_thirteen_percent.h"

namespace {

QString CodeOrNone(uint32_t code) { return code ? QString::number(code) : QStringLiteral("Нет"); }
QString SumOrDash(Money sum) {
  return sum.IsZero() ? QStringLiteral("-") : ReadingMoneyText(sum);
}

}  // namespace

TfrThirteenPercent::TfrThirteenPercent(QWidget* owner, TFrameContext& context)
    : TBoundFrame(owner, context, check_section::kThirteen),
      ui_(std::make_unique<Ui::TfrThirteenPercent>()) {
  ui_->setupUi(this);
  sourses_ = TListPanel::Sources(ui_->pnlSourses, 540);
  const int w = 95;
  incomes_ = new TListPanel(
      ui_->pnlIncomes,
      {QStringLiteral("lvIncome"),
       QStringLiteral("Список доходов по выбранному источнику выплат (п. 2.1 справки о доходах)"),
       {{QStringLiteral("Код дохода"), w},
        {QStringLiteral("Сумма дохода"), w},
        {QStringLiteral("Код вычета"), w},
        {QStringLiteral("Сумма вычета"), w}},
       QStringLiteral("fbAddIncome"),
       QStringLiteral("Добавить доход"),
       QStringLiteral("fbRemoveIncome"),
       QStringLiteral("Удалить доход"),
       QStringLiteral("fbEditIncome"),
       QStringLiteral("Редактировать доход"),
       true,
       true});
  ui_->pnlIncomes->layout()->addWidget(incomes_);
  ui_->splitter1->setStretchFactor(0, 1);
  ui_->splitter1->setStretchFactor(1, 0);

  // The three document counts belong to the whole declaration.
  auto count = [this](uint32_t (mTDeclaration::*get)() const,
                      void (mTDeclaration::*set)(uint32_t)) {
    return TField<int64_t>(
        [this, get] { return int64_t((Document().*get)()); },
        [this, set](const int64_t& n) { (Document().*set)(static_cast<uint32_t>(n)); });
  };
  Bind().Integer(ui_->meAppG, count(&mTDeclaration::DocumentsG, &mTDeclaration::SetDocumentsG));
  Bind().Integer(ui_->meAppD, count(&mTDeclaration::DocumentsD, &mTDeclaration::SetDocumentsD));
  Bind().Integer(ui_->meAppK, count(&mTDeclaration::DocumentsK, &mTDeclaration::SetDocumentsK));

  // The source's tax and months are stored by hand (they follow the
  // selected source); their edits count like any other.
  auto changed = [this] { Context().DocumentChanged(); };
  connect(ui_->meHoldSum, &TMaskedEdit::edited, this, changed);
  for (int m = 0; m < 12; ++m) connect(Months()->Field(m), &TMaskedEdit::edited, this, changed);
  connect(Months(), &TMonthGrid::boxChangedByUser, this, changed);

  connect(sourses_, &TListPanel::rowSelected, this, &TfrThirteenPercent::SourseSelected);
  connect(sourses_, &TListPanel::rowDeselected, this, &TfrThirteenPercent::SourseDeselected);
  connect(sourses_, &TListPanel::addClicked, this, &TfrThirteenPercent::AddSourseClick);
  connect(sourses_, &TListPanel::editRequested, this, &TfrThirteenPercent::EditSourseClick);
  connect(sourses_, &TListPanel::deleteClicked, this, &TfrThirteenPercent::DeleteSourseClick);
  connect(incomes_, &TListPanel::rowSelected, this, &TfrThirteenPercent::IncomeSelected);
  connect(incomes_, &TListPanel::addClicked, this, &TfrThirteenPercent::AddIncomeClick);
  connect(incomes_, &TListPanel::editRequested, this, &TfrThirteenPercent::EditIncomeClick);
  connect(incomes_, &TListPanel::deleteClicked, this, &TfrThirteenPercent::RemoveIncomeClick);

  FillFromDocument();
}

TfrThirteenPercent::~TfrThirteenPercent() {
  destroying_ = true;
}

TMonthGrid* TfrThirteenPercent::Months() const {
  return ui_->grMonths;
}

mTThirteenPercent* TfrThirteenPercent::Source(int index) const {
  return RecordAt(Document().ThirteenPercentList(), index);
}

int TfrThirteenPercent::SourceCount() const {
  return RecordCount(Document().ThirteenPercentList());
}

void TfrThirteenPercent::Filled() {
  filling_ = true;
  ui_->pnlItogIncomeSum->clear();
  ui_->meHoldSum->clear();
  sourses_->ClearRows();
  for (int i = 0; i < SourceCount(); ++i) sourses_->AddRow({FromCp1251(Source(i)->SourseName)});
  if (SourceCount() == 0)
    EnablePanel(false);
  else
    EnablePanel(true, Source(0)->PrimaryWorkplace);
  filling_ = false;
}

void TfrThirteenPercent::EnablePanel(bool enabled, bool primary) {
  incomes_->SetButtonsEnabled(enabled);
  if (!enabled) {
    ui_->pnlItogIncomeSum->clear();
    ui_->meHoldSum->clear();
  }
  SetInputEnabled(ui_->meHoldSum, enabled);
  ui_->lbHoldSum->setEnabled(enabled);
  Months()->SetMonthsEnabled(enabled && primary);
  for (auto [label, field] :
       {std::pair{ui_->lbAppG, ui_->meAppG}, std::pair{ui_->lbAppD, ui_->meAppD},
        std::pair{ui_->lbAppK, ui_->meAppK}}) {
    label->setEnabled(enabled);
    if (!enabled) field->clear();
    SetInputEnabled(field, enabled);
  }
}

void TfrThirteenPercent::StoreSource() {
  mTThirteenPercent* source = Source(currentSource_);
  // A source shown and left as it was keeps its values whole (the tax is
  // shown in whole roubles, a month sum may hold more decimals than typed).
  if (!source || ShownValues(this) == loadedShown_) return;
  for (int m = 0; m < 12; ++m) source->SetMonth(m, Months()->Value(m));
  if (ui_->meHoldSum->text() != loadedHoldSum_)
    source->HoldSum = MoneyOfText(ui_->meHoldSum->text());
  loadedHoldSum_ = ui_->meHoldSum->text();
  loadedShown_ = ShownValues(this);
}

void TfrThirteenPercent::StoreData() {
  StoreSource();
  TBoundFrame::StoreData();
}

QStringList TfrThirteenPercent::IncomeRow(const mTSourseIncome& e) {
  return {CodeOrNone(e.IncomeCode), SumOrDash(e.IncomeSum), CodeOrNone(e.SubtractCode),
          SumOrDash(e.SubtractSum)};
}

void TfrThirteenPercent::ShowIncomeSum() {
  const mTThirteenPercent* source = Source(currentSource_);
  ui_->pnlItogIncomeSum->setText(source ? ReadingMoneyText(source->IncomeSum) : QString());
}

void TfrThirteenPercent::SourseDeselected(int) {
  if (destroying_ || filling_ || deletingSource_ || currentSource_ < 0) return;
  TFrameSwitchingGuard guard(Context());
  StoreSource();
  currentSource_ = -1;
}

void TfrThirteenPercent::SourseSelected(int row) {
  if (destroying_ || filling_ || deletingSource_) return;
  TFrameSwitchingGuard guard(Context());
  LoadSource(row);
}

void TfrThirteenPercent::LoadSource(int row) {
  const mTThirteenPercent* source = Source(row);
  if (!source) return;
  currentSource_ = row;
  EnablePanel(true, source->PrimaryWorkplace);
  if (source->PrimaryWorkplace) {
    std::array<Money, 12> values{};
    for (int m = 0; m < 12; ++m) values[static_cast<size_t>(m)] = source->GetMonth(m);
    Months()->Load(values, source->MonthsSet());
  }
  deletingIncome_ = true;  // refilling the list is no choice of the user
  incomes_->ClearRows();
  for (int i = 0; i < source->IncomeCount(); ++i) incomes_->AddRow(IncomeRow(source->GetIncome(i)));
  deletingIncome_ = false;
  currentIncome_ = -1;
  if (source->IncomeCount() > 0) incomes_->SelectRow(0);
  ShowIncomeSum();
  ui_->meHoldSum->setText(source->HoldSum.IsZero() ? QString()
                                                   : MoneyText(source->HoldSum.RoundedToRoubles()));
  loadedHoldSum_ = ui_->meHoldSum->text();
  loadedShown_ = ShownValues(this);
}

void TfrThirteenPercent::SelectFirstSource() {
  if (SourceCount() == 0) return;
  sourses_->List()->setFocus();
  sourses_->SelectRow(0);
}

void TfrThirteenPercent::FocusError(uint16_t code) {
  if (SourceCount() == 0) return;
  sourses_->List()->setFocus();
  if (code >= 1 && code <= SourceCount()) sourses_->SelectRow(code - 1);
}

void TfrThirteenPercent::AddSourseClick() {
  auto* list = Document().ThirteenPercentList();
  if (!list) return;
  TfmInput13SourseIncome dialog(this, Context().Prompter());
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return;
  if (dialog.Fields()->SourseName().trimmed().isEmpty()) return;
  int index = 0;
  try {
    index = list->Add();
  } catch (const mEPrivBase& e) {
    Context().Prompter().ShowError(this, QString::fromUtf8(e.what()));
    return;
  }
  Context().DocumentChanged();
  mTThirteenPercent& source = list->Get(index);
  source.SourseName = ToCp1251(dialog.Fields()->SourseName());
  source.INN = ToCp1251(dialog.Fields()->INN());
  source.KPP = ToCp1251(dialog.Fields()->KPP());
  source.PrimaryWorkplace = dialog.PrimaryWorkplace();
  sourses_->AddRow({dialog.Fields()->SourseName()});
  sourses_->SelectRow(index);
  EnablePanel(true, source.PrimaryWorkplace);
}

void TfrThirteenPercent::EditSourseClick() {
  mTThirteenPercent* source = Source(currentSource_);
  if (!source || sourses_->SelectedRow() != currentSource_) return;
  TfmInput13SourseIncome dialog(this, Context().Prompter());
  dialog.Fields()->SetSourseName(FromCp1251(source->SourseName));
  dialog.Fields()->SetINN(FromCp1251(source->INN));
  dialog.Fields()->SetKPP(FromCp1251(source->KPP));
  dialog.SetPrimaryWorkplace(source->PrimaryWorkplace);
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return;
  if (dialog.Fields()->SourseName().trimmed().isEmpty()) return;
  const std::string name = ToCp1251(dialog.Fields()->SourseName());
  const std::string inn = ToCp1251(dialog.Fields()->INN());
  const std::string kpp = ToCp1251(dialog.Fields()->KPP());
  const bool primary = dialog.PrimaryWorkplace();
  if (name != source->SourseName || inn != source->INN || kpp != source->KPP ||
      primary != source->PrimaryWorkplace)
    Context().DocumentChanged();
  const bool wasPrimary = source->PrimaryWorkplace;
  source->SourseName = name;
  source->INN = inn;
  source->KPP = kpp;
  source->PrimaryWorkplace = primary;
  sourses_->SetRow(currentSource_, {dialog.Fields()->SourseName()});
  sourses_->SelectRow(currentSource_);
  if (primary != wasPrimary) {
    // Months come and go with the standard deductions; what was typed into
    // them stays until the source is stored.
    if (!primary) StoreSource();
    EnablePanel(true, primary);
  }
}

void TfrThirteenPercent::DeleteSourseClick() {
  auto* list = Document().ThirteenPercentList();
  if (!list || !Source(currentSource_) || sourses_->SelectedRow() != currentSource_) return;
  const int row = currentSource_;
  const mTThirteenPercent* source = Source(row);
  QString question =
      QStringLiteral("Удалить источник выплат «%1»").arg(FromCp1251(source->SourseName));
  if (source->IncomeCount() > 0)
    question +=
        QStringLiteral(" и сведения о ") +
        CountedAbout(source->IncomeCount(), QStringLiteral("доходе"), QStringLiteral("доходах")) +
        QStringLiteral(" от него");
  if (!AskRemoval(question + QLatin1Char('?'))) return;
  Context().DocumentChanged();
  // Emptying and refilling the panel below is the deletion's consequence,
  // not further edits.
  TFrameSwitchingGuard guard(Context());
  deletingSource_ = true;
  list->Delete(row);
  currentSource_ = -1;
  deletingIncome_ = true;
  incomes_->ClearRows();
  deletingIncome_ = false;
  currentIncome_ = -1;
  sourses_->RemoveRow(row);
  deletingSource_ = false;
  if (list->Count() == 0) {
    EnablePanel(false);
    return;
  }
  // Removing the row may already have made its neighbour current and
  // selected, which then raises no selection signal of its own.
  const int next = row > 0 ? row - 1 : 0;
  sourses_->SelectRow(next);
  if (currentSource_ != next) LoadSource(next);
}

void TfrThirteenPercent::IncomeSelected(int row) {
  if (destroying_ || deletingIncome_) return;
  currentIncome_ = row;
}

void TfrThirteenPercent::AddIncomeClick() {
  mTThirteenPercent* source = Source(currentSource_);
  if (!source) return;  // no source selected: nothing to add the income to
  TfmInput13Income dialog(this, Context().Prompter());
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return;
  const mTSourseIncome entry = dialog.Result();
  if (entry.IncomeCode == 0) return;
  int index = 0;
  try {
    index = source->AddIncome(entry);
  } catch (const mEPrivBase& e) {
    Context().Prompter().ShowError(this, QString::fromUtf8(e.what()));
    return;
  }
  Context().DocumentChanged();
  incomes_->AddRow(IncomeRow(entry));
  incomes_->SelectRow(index);
  currentIncome_ = index;
  ShowIncomeSum();
}

void TfrThirteenPercent::EditIncomeClick() {
  mTThirteenPercent* source = Source(currentSource_);
  if (!source || currentIncome_ < 0 || currentIncome_ >= source->IncomeCount() ||
      incomes_->SelectedRow() != currentIncome_)
    return;
  const mTSourseIncome old = source->GetIncome(currentIncome_);
  TfmInput13Income dialog(this, Context().Prompter(), old);
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return;
  const mTSourseIncome entry = dialog.Result();
  if (entry.IncomeCode == 0) return;
  if (!(entry == old)) Context().DocumentChanged();
  source->ReplaceIncome(currentIncome_, entry);
  incomes_->SetRow(currentIncome_, IncomeRow(entry));
  ShowIncomeSum();
}

void TfrThirteenPercent::RemoveIncomeClick() {
  mTThirteenPercent* source = Source(currentSource_);
  if (!source || currentIncome_ < 0 || currentIncome_ >= source->IncomeCount() ||
      incomes_->SelectedRow() != currentIncome_)
    return;
  const int row = currentIncome_;
  const QStringList shown = IncomeRow(source->GetIncome(row));
  if (!AskRemoval(QStringLiteral("Удалить доход с кодом %1 на сумму %2?").arg(shown[0], shown[1])))
    return;
  deletingIncome_ = true;
  Context().DocumentChanged();
  source->DeleteIncome(row);
  currentIncome_ = -1;
  incomes_->RemoveRow(row);
  deletingIncome_ = false;
  if (source->IncomeCount() > 0) {
    incomes_->SelectRow(row > 0 ? row - 1 : 0);
    currentIncome_ = row > 0 ? row - 1 : 0;
  }
  ShowIncomeSum();
}
