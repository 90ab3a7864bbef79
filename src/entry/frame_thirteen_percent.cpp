/*
 * Edits the declaration's list of 13 % sources and, for the source chosen, its incomes, monthly
 * amounts and withheld tax. The constructor builds the incomes panel, binds the three document
 * counts directly to the declaration, then sets up two selected-record kits: source_ over the
 * declaration's list, and income_ over the incomes of whichever source source_ holds at the
 * moment. Because income_ reads everything through CurrentSource(), it has to be refilled whenever
 * source_ moves to another row. The months and the tax are bound under source_, so they load with
 * a source and go back to it when source_ stores. Dialog edits to sources and incomes are written
 * to the model at once, and the matching kit is then told through Added, Renamed or Remove.
 */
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
#include "ui_frame_thirteen_percent.h"

namespace {

// A code of 0 means no code and shows as «Нет». Any other code shows as its decimal number.
QString CodeOrNone(uint32_t code) {
  return code ? QString::number(code) : QStringLiteral("Нет");
}
// A zero sum shows as a dash rather than as a formatted zero. Any other sum goes through
// ReadingMoneyText.
QString SumOrDash(Money sum) {
  return sum.IsZero() ? QStringLiteral("-") : ReadingMoneyText(sum);
}

}  // namespace

TfrThirteenPercent::TfrThirteenPercent(QWidget* owner, TFrameContext& context)
    : TBoundFrame(owner, context, check_section::kThirteen),
      ui_(std::make_unique<Ui::TfrThirteenPercent>()) {
  ui_->setupUi(this);
  // The sources panel comes ready-made from TListPanel::Sources. The incomes panel is built here
  // with its object name, accessible description, four column headers and button names and
  // captions, and is added to pnlIncomes' layout below.
  sourses_ = TListPanel::Sources(ui_->pnlSourses);
  incomes_ = new TListPanel(
      ui_->pnlIncomes,
      {QStringLiteral("lvIncome"),
       QStringLiteral("Список доходов по выбранному источнику выплат (п. 2.1 справки о доходах)"),
       {QStringLiteral("Код дохода"), QStringLiteral("Сумма дохода"), QStringLiteral("Код вычета"),
        QStringLiteral("Сумма вычета")},
       QStringLiteral("fbAddIncome"),
       QStringLiteral("Добавить доход"),
       QStringLiteral("fbRemoveIncome"),
       QStringLiteral("Удалить доход"),
       QStringLiteral("fbEditIncome"),
       QStringLiteral("Редактировать доход"),
       true,
       true,
       {1, 3}});
  ui_->pnlIncomes->layout()->addWidget(incomes_);
  // With stretch factors 1 and 0, extra height goes to the first pane of the splitter and the
  // second keeps its size.
  ui_->splitter1->setStretchFactor(0, 1);
  ui_->splitter1->setStretchFactor(1, 0);

  // The three document counts belong to the whole declaration.
  auto count = [this](uint32_t (mTDeclaration::*get)() const,
                      void (mTDeclaration::*set)(uint32_t)) {
    // Builds a field that reads and writes one count through a pair of member-function pointers on
    // the declaration. The value is widened to int64_t for the integer binding and narrowed back
    // by static_cast, which reduces anything outside the uint32_t range modulo 2^32.
    return TField<int64_t>(
        [this, get] { return int64_t((Document().*get)()); },
        [this, set](const int64_t& n) { (Document().*set)(static_cast<uint32_t>(n)); });
  };
  Bind().Integer(ui_->meAppG, count(&mTDeclaration::DocumentsG, &mTDeclaration::SetDocumentsG));
  Bind().Integer(ui_->meAppD, count(&mTDeclaration::DocumentsD, &mTDeclaration::SetDocumentsD));
  Bind().Integer(ui_->meAppK, count(&mTDeclaration::DocumentsK, &mTDeclaration::SetDocumentsK));

  // Each row of source_ has a single column: the source's name converted from CP1251.
  source_ = &EditsList(
      sourses_, [this] { return SourceCount(); },
      [this](int i) { return QStringList{FromCp1251(Source(i)->SourseName)}; });
  // With no current source, Source() gives null and the count is 0. The row lambda dereferences
  // the source without a check, so it depends on that count being 0 when no source exists.
  income_ = &EditsList(
      incomes_,
      [this] {
        const mTThirteenPercent* source = Source(CurrentSource());
        return source ? source->IncomeCount() : 0;
      },
      [this](int i) { return IncomeRow(Source(CurrentSource())->GetIncome(i)); });

  // The months and the tax of the source shown. A source without standard
  // deductions shows no months; once it is edited they store as 0.
  const auto current = [this] { return Source(CurrentSource()); };
  using Months12 = std::array<Money, 12>;
  // The binding has four parts: read the twelve months from the source, write them back, load them
  // into the grid, and read them from the grid. Loading fills the grid, together with MonthsSet(),
  // only for a source flagged PrimaryWorkplace; for any other source nothing is loaded.
  auto& months = source_->Bind().Value<Months12>(
      {[current] {
         Months12 values{};
         for (int m = 0; m < 12; ++m) values[size_t(m)] = current()->GetMonth(m);
         return values;
       },
       [current](const Months12& values) {
         for (int m = 0; m < 12; ++m) current()->SetMonth(m, values[size_t(m)]);
       }},
      [this, current](const Months12& values) {
        if (current()->PrimaryWorkplace) Months()->Load(values, current()->MonthsSet());
      },
      [this] {
        Months12 values{};
        for (int m = 0; m < 12; ++m) values[size_t(m)] = Months()->Value(m);
        return values;
      });
  // The edited signal of each of the twelve month fields, and a box changed by the user in the
  // grid, both count as an edit of the months binding.
  for (int m = 0; m < 12; ++m) months.SendsOn(Months()->Field(m), &TMaskedEdit::edited);
  months.SendsOn(Months(), &TMonthGrid::boxChangedByUser);
  // The tax is shown in whole roubles, nothing for none.
  source_->Bind().Text(
      ui_->meHoldSum,
      {[current] {
         const Money sum = current()->HoldSum;
         return sum.IsZero() ? std::string() : ToCp1251(MoneyText(sum.RoundedToRoubles()));
       },
       [current](const std::string& text) { current()->HoldSum = MoneyOfText(FromCp1251(text)); }});
  // LoadingSource runs for each row source_ loads. When the last source is gone, the incomes list
  // is emptied and the lower panel is greyed.
  source_->OnLoading([this](int row) { LoadingSource(row); });
  source_->OnEmptied([this] {
    income_->Refill();
    EnablePanel(false);
  });

  connect(sourses_, &TListPanel::addClicked, this, &TfrThirteenPercent::AddSourseClick);
  connect(sourses_, &TListPanel::editRequested, this, &TfrThirteenPercent::EditSourseClick);
  connect(sourses_, &TListPanel::deleteClicked, this, &TfrThirteenPercent::DeleteSourseClick);
  connect(incomes_, &TListPanel::addClicked, this, &TfrThirteenPercent::AddIncomeClick);
  connect(incomes_, &TListPanel::editRequested, this, &TfrThirteenPercent::EditIncomeClick);
  connect(incomes_, &TListPanel::deleteClicked, this, &TfrThirteenPercent::RemoveIncomeClick);

  // Runs after every binding and kit above exists, since filling reads the document through them.
  FillFromDocument();
}

TfrThirteenPercent::~TfrThirteenPercent() = default;

TMonthGrid* TfrThirteenPercent::Months() const {
  return ui_->grMonths;
}

// RecordAt and RecordCount take the declaration's list, which can be null (AddSourseClick checks
// for this). The null checks made by the callers show that Source gives null for an index that has
// no record.
mTThirteenPercent* TfrThirteenPercent::Source(int index) const {
  return RecordAt(Document().ThirteenPercentList(), index);
}

int TfrThirteenPercent::SourceCount() const {
  return RecordCount(Document().ThirteenPercentList());
}

// The total and the tax are cleared before both kits refill. The panel is then enabled with source
// 0's PrimaryWorkplace flag, so the months are only enabled when that first source is a primary
// workplace.
void TfrThirteenPercent::Filled() {
  ui_->pnlItogIncomeSum->clear();
  ui_->meHoldSum->clear();
  source_->Refill();
  income_->Refill();
  if (SourceCount() == 0)
    EnablePanel(false);
  else
    EnablePanel(true, Source(0)->PrimaryWorkplace);
}

// Disabling clears the income total, the tax and the three document counts; enabling leaves their
// text as it is. The month grid needs both enabled and primary, so a source that is not a primary
// workplace keeps the grid greyed.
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

// The four cells follow the column headers: income code, income sum, deduction code, deduction
// sum. For example, an income with no deduction shows «Нет» and «-» in the last two cells.
QStringList TfrThirteenPercent::IncomeRow(const mTSourseIncome& e) {
  return {CodeOrNone(e.IncomeCode), SumOrDash(e.IncomeSum), CodeOrNone(e.SubtractCode),
          SumOrDash(e.SubtractSum)};
}

// Shows the IncomeSum kept on the source by the model, not a sum worked out here from the listed
// rows. It is blank when no source is current, and it is called after every income change so the
// total stays current.
void TfrThirteenPercent::ShowIncomeSum() {
  const mTThirteenPercent* source = Source(CurrentSource());
  ui_->pnlItogIncomeSum->setText(source ? ReadingMoneyText(source->IncomeSum) : QString());
}

// What follows the source before its fields show: the panel, its incomes.
void TfrThirteenPercent::LoadingSource(int row) {
  EnablePanel(true, Source(row)->PrimaryWorkplace);
  income_->Refill();
  // The first income is selected when there is one, because edit and remove act only on a row that
  // is selected in the list.
  if (income_->Count() > 0) income_->Select(0);
  ShowIncomeSum();
}

void TfrThirteenPercent::SelectFirstSource() {
  source_->FocusRow(0);
}

// Fault codes number sources from 1, so code 1 focuses row 0. Because code is promoted to int,
// code 0 gives -1.
void TfrThirteenPercent::FocusError(uint16_t code) {
  source_->FocusRow(code - 1);
}

QWidget* TfrThirteenPercent::FaultControl(uint16_t) const {
  return sourses_;
}

// Nothing happens when there is no list, when the dialog is cancelled, or when the name is blank
// after trimming. AddRecord may decline and give no index; only when it gives one are the name,
// INN, KPP and primary flag written and source_ told of the new row.
void TfrThirteenPercent::AddSourseClick() {
  auto* list = Document().ThirteenPercentList();
  if (!list) return;
  TfmInput13SourseIncome dialog(this, Context().Prompter());
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return;
  if (dialog.Fields()->SourseName().trimmed().isEmpty()) return;
  const std::optional<int> index = AddRecord([list] { return list->Add(); });
  if (!index) return;
  mTThirteenPercent& source = list->Get(*index);
  source.SourseName = ToCp1251(dialog.Fields()->SourseName());
  source.INN = ToCp1251(dialog.Fields()->INN());
  source.KPP = ToCp1251(dialog.Fields()->KPP());
  source.PrimaryWorkplace = dialog.PrimaryWorkplace();
  source_->Added(*index);
}

// Acts only when the kit's current source is also the row selected in the list. The document is
// marked changed only if one of the four values differs, but the values are written back either
// way.
void TfrThirteenPercent::EditSourseClick() {
  const int row = CurrentSource();
  mTThirteenPercent* source = Source(row);
  if (!source || sourses_->SelectedRow() != row) return;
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
  // The old flag is kept before the overwrite so a change in primary workplace can be detected
  // after it.
  const bool wasPrimary = source->PrimaryWorkplace;
  source->SourseName = name;
  source->INN = inn;
  source->KPP = kpp;
  source->PrimaryWorkplace = primary;
  source_->Renamed(row);
  if (primary != wasPrimary) {
    // Months come and go with the standard deductions; what was typed into
    // them stays until the source is stored.
    if (!primary) source_->Store();
    // Greys or enables the month grid to match the new flag.
    EnablePanel(true, primary);
  }
}

// Requires the list, a current source, and that source being the row selected in the list. When
// the source has incomes, the question adds their count and word form as CountedAbout gives them.
void TfrThirteenPercent::DeleteSourseClick() {
  auto* list = Document().ThirteenPercentList();
  const int row = CurrentSource();
  const mTThirteenPercent* source = Source(row);
  if (!list || !source || sourses_->SelectedRow() != row) return;
  QString question =
      QStringLiteral("Удалить источник выплат «%1»").arg(FromCp1251(source->SourseName));
  if (source->IncomeCount() > 0)
    question +=
        QStringLiteral(" и сведения о ") +
        CountedAbout(source->IncomeCount(), QStringLiteral("доходе"), QStringLiteral("доходах")) +
        QStringLiteral(" от него");
  if (!AskRemoval(question + QLatin1Char('?'))) return;
  Context().DocumentChanged();
  // The model row is deleted inside the callback handed to Remove.
  source_->Remove(row, [list, row] { list->Delete(row); });
}

void TfrThirteenPercent::AddIncomeClick() {
  mTThirteenPercent* source = Source(CurrentSource());
  if (!source) return;  // no source selected: nothing to add the income to
  TfmInput13Income dialog(this, Context().Prompter());
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return;
  const mTSourseIncome entry = dialog.Result();
  // An income code of 0 is taken to mean nothing was entered, and the result is dropped.
  if (entry.IncomeCode == 0) return;
  const std::optional<int> index = AddRecord([source, &entry] { return source->AddIncome(entry); });
  if (!index) return;
  income_->Added(*index);
  ShowIncomeSum();
}

// The income chosen in the list of the source shown, or -1.
int TfrThirteenPercent::ChosenIncome() const {
  const int row = CurrentIncome();
  // Gives -1 when there is no source, or when the kit's income is not the row selected in the
  // list.
  return Source(CurrentSource()) && row >= 0 && incomes_->SelectedRow() == row ? row : -1;
}

void TfrThirteenPercent::EditIncomeClick() {
  const int row = ChosenIncome();
  if (row < 0) return;
  mTThirteenPercent* source = Source(CurrentSource());
  const mTSourseIncome old = source->GetIncome(row);
  TfmInput13Income dialog(this, Context().Prompter(), old);
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return;
  const mTSourseIncome entry = dialog.Result();
  if (entry.IncomeCode == 0) return;
  // An unchanged entry is still written back, but it does not mark the document changed.
  if (!(entry == old)) Context().DocumentChanged();
  source->ReplaceIncome(row, entry);
  income_->Renamed(row);
  ShowIncomeSum();
}

void TfrThirteenPercent::RemoveIncomeClick() {
  const int row = ChosenIncome();
  if (row < 0) return;
  mTThirteenPercent* source = Source(CurrentSource());
  // The question quotes the code and sum as the list shows them, so a code of 0 reads «Нет» and a
  // zero sum reads «-».
  const QStringList shown = IncomeRow(source->GetIncome(row));
  if (!AskRemoval(QStringLiteral("Удалить доход с кодом %1 на сумму %2?").arg(shown[0], shown[1])))
    return;
  Context().DocumentChanged();
  income_->Remove(row, [source, row] { source->DeleteIncome(row); });
  ShowIncomeSum();
}
