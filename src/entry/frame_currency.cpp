#include "entry/frame_currency.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

#include "base/date_time.h"
#include "entry/currency_conversion.h"
#include "entry/glyph_art.h"
#include "entry/income_dict.h"
#include "entry/input_currency_code.h"
#include "entry/input_currency_sourse_income.h"
#include "entry/input_deduct_code.h"
#include "entry/input_income_code.h"
#include "entry/list_panel.h"
#include "entry/prompter.h"
#include "entry/reference_files.h"
#include "entry/typed_code.h"
#include "entry/widget_values.h"
#include "model/currency_income.h"
#include "ui_frame_currency.h"

namespace {

QString CodeText(uint32_t code) {
  return code == 0 ? QString() : QString::number(code);
}
uint32_t CodeOfText(const QString& text) {
  return text.trimmed().toUInt();
}
// A sum shown as nothing when it is 0, as the section shows a source's sums.
QString SumOrNothing(Money value) {
  return value.IsZero() ? QString() : MoneyText(value);
}

}  // namespace

TfrCurrency::TfrCurrency(QWidget* owner, TFrameContext& context)
    : TBoundFrame(owner, context, check_section::kCurrency, TCheckShape::StopAtFirst),
      ui_(std::make_unique<Ui::TfrCurrency>()) {
  ui_->setupUi(this);
  sources_ = TListPanel::Sources(ui_->pnlSources);
  source_ = &EditsList(
      sources_, [this] { return RecordCount(Document().CurrencyIncomeList()); },
      [this](int i) {
        return QStringList{FromCp1251(Document().CurrencyIncomeList()->Get(i).SourseName)};
      });
  BindFields();

  connect(sources_, &TListPanel::addClicked, this, &TfrCurrency::AddSourceClick);
  connect(sources_, &TListPanel::deleteClicked, this, &TfrCurrency::DeleteSourceClick);
  connect(sources_, &TListPanel::editRequested, this, &TfrCurrency::EditSourceClick);

  connect(ui_->meCurrencyCode, &TMaskedLineEdit::changed, this, &TfrCurrency::CurrencyCodeChanged);
  connect(ui_->bnCurrencyCode, &QPushButton::clicked, this, &TfrCurrency::CurrencyCodeClick);
  connect(ui_->dtIncomeGetDate, &QDateEdit::dateChanged, this, &TfrCurrency::DateChanged);
  // toggled(), not clicked(): a screen reader's toggle action makes no click.
  // Showing a source sets the box itself and fills the rate as stored.
  connect(ui_->chbAutoExchange, &QCheckBox::toggled, this, [this] {
    if (!Context().FrameSwitching()) AutoExchangeClicked();
  });
  for (TMaskedEdit* e : {ui_->meIncomeCurrencySum, ui_->meCurrencyUnits, ui_->meCurrencyExchange})
    connect(e, &TMaskedLineEdit::changed, this, &TfrCurrency::IncomeFieldsChanged);
  for (TMaskedEdit* e : {ui_->meTaxCurrencySum, ui_->meCurrencyUnits, ui_->meCurrencyExchange})
    connect(e, &TMaskedLineEdit::changed, this, &TfrCurrency::UpdateTaxRoubles);
  connect(ui_->meSubtractSum, &TMaskedLineEdit::changed, this, &TfrCurrency::SubtractSumChanged);
  connect(ui_->bnIncomeCod, &QPushButton::clicked, this, &TfrCurrency::IncomeCodeClick);
  connect(ui_->bnSubtractCod, &QPushButton::clicked, this, &TfrCurrency::SubtractCodeClick);
  MakeCodesTypeable();

  FillFromDocument();
}

TfrCurrency::~TfrCurrency() = default;

QTreeWidget* TfrCurrency::List() const {
  return sources_->List();
}

mTCurrencyIncome* TfrCurrency::Current() const {
  return RecordAt(Document().CurrencyIncomeList(), CurrentSource());
}

// The fields of the source shown, in the order they store: the units and
// rate go before the two sums, whose rouble values the record derives from
// them; the codes and what the dictionary says of them come last.
void TfrCurrency::BindFields() {
  const auto current = [this] { return Current(); };
  auto field = [current](auto get, auto set) {
    using T = std::decay_t<decltype(get(std::declval<mTCurrencyIncome&>()))>;
    return TField<T>([current, get] { return current() ? get(*current()) : T{}; },
                     [current, set](const T& v) {
                       if (current()) set(*current(), v);
                     });
  };
  using C = mTCurrencyIncome;
  TBindingSet& bind = source_->Bind();
  bind.Date(ui_->dtIncomeGetDate, CurrentField(current, &C::IncomeDate));
  bind.Text(ui_->meCurrencyCode, CurrentField(current, &C::CurrencyCode));
  bind.Text(ui_->meCurrencyName, CurrentField(current, &C::CurrencyName));
  bind.Check(ui_->chbAutoExchange, CurrentField(current, &C::AutoExchange));
  bind.Integer(ui_->meCurrencyUnits,
               field([](C& c) { return int64_t{c.Units}; },
                     [](C& c, int64_t v) { c.Units = static_cast<uint32_t>(v); }));
  bind.Sum(ui_->meCurrencyExchange, CurrentField(current, &C::Rate));
  bind.Sum(ui_->meIncomeCurrencySum, field([](C& c) { return c.IncomeCurrencySum(); },
                                           [](C& c, Money v) { c.SetIncomeCurrencySum(v); }));
  bind.Sum(ui_->meTaxCurrencySum, field([](C& c) { return c.TaxCurrencySum(); },
                                        [](C& c, Money v) { c.SetTaxCurrencySum(v); }));
  bind.Sum(ui_->meSubtractSum, CurrentField(current, &C::SubtractSum));
  // The codes are chosen with pickers and shown in read-only panels; the
  // deduction's code and percent are the rules' (ShowRules shows them).
  bind.Value<uint32_t>(
      CurrentField(current, &C::IncomeCode),
      [this](const uint32_t& code) { ui_->pnlIncomeCod->setText(CodeText(code)); },
      [this] { return CodeOfText(ui_->pnlIncomeCod->text()); });
  bind.Value<uint32_t>(
      CurrentField(current, &C::SubtractCode), [](const uint32_t&) {},
      [this] { return CodeOfText(ui_->pnlSubtractCod->text()); });
  bind.Value<uint32_t>(
      CurrentField(current, &C::Stav), [this](const uint32_t& stav) { incomeStav_ = stav; },
      [this] { return incomeStav_; });
  bind.Value<std::string>(
      CurrentField(current, &C::IncomeName),
      [this](const std::string& name) { incomeName_ = FromCp1251(name); },
      [this] { return ToCp1251(incomeName_); });
  bind.Value<uint32_t>(
      CurrentField(current, &C::SubtractPercent), [](const uint32_t&) {},
      [this] { return static_cast<uint32_t>(rules_.Percent()); });
  source_->OnLoaded([this](int) { ShownSource(); });
  source_->OnEmptied([this] { SwitchDataControls(false); });
  // The hidden count of Appendix Б documents belongs to the declaration.
  Bind().Integer(ui_->meAppB, TField<int64_t>([this] { return int64_t{Document().DocumentsB()}; },
                                              [this](const int64_t& n) {
                                                Document().SetDocumentsB(static_cast<uint32_t>(n));
                                              }));
}

// ---------------------------------------------------------------------------
// Filling and the source list

void TfrCurrency::Filled() {
  source_->Refill();
  ui_->dtIncomeGetDate->setDate(QDate(TIncomeDateEdit::kYear, 1, 1));
  SwitchDataControls(source_->Count() > 0);
}

void TfrCurrency::SelectFirstSource() {
  source_->FocusRow(0);
}

void TfrCurrency::AddSourceClick() {
  TfmInputCurrencySourseIncome dialog(this);
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return;
  const QString name = dialog.SourseName();
  if (name.trimmed().isEmpty()) return;
  auto* list = Document().CurrencyIncomeList();
  if (!list) return;
  const std::optional<int> index = AddRecord([list] { return list->Add(); });
  if (!index) return;
  if (list->Count() == 1) SwitchDataControls(true);
  list->Get(*index).SourseName = ToCp1251(name);
  source_->Added(*index);
}

void TfrCurrency::EditSourceClick() {
  const int row = CurrentSource();
  mTCurrencyIncome* source = Current();
  if (!source || sources_->SelectedRow() != row) return;
  const QString old = FromCp1251(source->SourseName);
  TfmInputCurrencySourseIncome dialog(this);
  dialog.SetSourseName(old);
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return;
  const QString name = dialog.SourseName();
  if (name.trimmed().isEmpty()) return;
  // A new name is an edit of the document like any other.
  if (name != old) Context().DocumentChanged();
  source->SourseName = ToCp1251(name);
  source_->Renamed(row);
}

void TfrCurrency::DeleteSourceClick() {
  auto* list = Document().CurrencyIncomeList();
  const int row = CurrentSource();
  if (!list || !Current() || sources_->SelectedRow() != row) return;
  if (!AskRemoval(QStringLiteral("Удалить сведения о доходе от источника «%1»?")
                      .arg(FromCp1251(Current()->SourseName))))
    return;
  Context().DocumentChanged();
  source_->Remove(row, [list, row] { list->Delete(row); });
}

void TfrCurrency::SwitchDataControls(bool on) {
  QWidget* const data[] = {ui_->dtIncomeGetDate, ui_->lbIncomeGetDate, ui_->lbCurrencyCode,
                           ui_->meCurrencyCode, ui_->chbAutoExchange, ui_->lbCurrency,
                           ui_->lbIncomeCod, ui_->pnlIncomeCod, ui_->bnIncomeCod,
                           ui_->lbIncomeCurrencySum, ui_->meIncomeCurrencySum,
                           ui_->meTaxCurrencySum, ui_->lbTaxCurrencySum, ui_->lbSubtractCod,
                           ui_->bnSubtractCod, ui_->lbSubtractSum, ui_->meSubtractSum, ui_->meAppB,
                           // The captions of the fields that take no input follow the screen too:
                           // a caption in black beside a grey screen looks as if it could be used.
                           ui_->lbCurrencyName, ui_->lbIncomeRublSum, ui_->lbTaxRoubleSum};
  for (QWidget* w : data) SetInputEnabled(w, on);
  // The deduction's code field is white only while the rules let it be typed.
  ui_->pnlSubtractCod->setEnabled(on);
  if (!on) SetWhite(ui_->pnlSubtractCod, false);
  if (on) {
    SetRateFieldsEnabled(!ui_->chbAutoExchange->isChecked());
    ui_->bnCurrencyCode->setEnabled(Context().CurrencyRates() != nullptr);
    return;
  }
  // Emptying the controls is no edit, and their handlers keep out of it.
  TFrameSwitchingGuard switching(Context());
  SetRateFieldsEnabled(false);
  SetInputEnabled(ui_->meCurrencyName, false);
  ui_->bnCurrencyCode->setEnabled(false);
  for (QLineEdit* e :
       {static_cast<QLineEdit*>(ui_->meCurrencyCode), static_cast<QLineEdit*>(ui_->meCurrencyName),
        static_cast<QLineEdit*>(ui_->meCurrencyUnits),
        static_cast<QLineEdit*>(ui_->meCurrencyExchange), ui_->pnlIncomeCod,
        static_cast<QLineEdit*>(ui_->meIncomeCurrencySum),
        static_cast<QLineEdit*>(ui_->meTaxCurrencySum), ui_->pnlIncomeRublSum, ui_->pnlTaxRoubleSum,
        ui_->pnlSubtractCod, static_cast<QLineEdit*>(ui_->meSubtractSum),
        static_cast<QLineEdit*>(ui_->meAppB)})
    e->clear();
  ui_->dtIncomeGetDate->SetDay(TIncomeDateEdit::SwitchedOffDay(dates::Today()));
  rules_.Fill({}, nullptr, nullptr);
  currency_ = nullptr;
  quote_ = nullptr;
}

// ---------------------------------------------------------------------------
// Showing and storing a source

// What is worked out from the source its bindings showed: the currency's
// name and rate from the rates file, the income's rules from the dictionary.
void TfrCurrency::ShownSource() {
  const mTCurrencyIncome& source = *Current();

  // 1. The currency by its code.
  const TCurrencyRates* rates = Context().CurrencyRates();
  currency_ = rates ? rates->FindCurrency(ui_->meCurrencyCode->text()) : nullptr;
  if (currency_) ui_->meCurrencyName->setText(currency_->Name);
  SetInputEnabled(ui_->meCurrencyName, currency_ == nullptr);
  // 2. The automatic rate is offered only with a quotation for the date.
  quote_ = currency_ ? TCurrencyRates::FindRate(*currency_, source.IncomeDate) : nullptr;
  SetInputEnabled(ui_->chbAutoExchange, quote_ != nullptr);
  if (!quote_) ui_->chbAutoExchange->setChecked(false);
  SetRateFieldsEnabled(!ui_->chbAutoExchange->isChecked());
  // 3. Units and rate as stored; the tax shows nothing when it is 0.
  ui_->meTaxCurrencySum->setText(SumOrNothing(source.TaxCurrencySum()));
  // 4, 5. The income and its deduction by their codes in the dictionary
  // (the code, its name and rate as stored are bound).
  const bool hasIncome = source.IncomeCode != 0;
  ui_->meIncomeCurrencySum->setText(hasIncome ? SumOrNothing(source.IncomeCurrencySum())
                                              : QString());
  SetInputEnabled(ui_->meIncomeCurrencySum, hasIncome);
  const TIncomeCodeEntry* income =
      hasIncome ? IncomeDictionary().FindIncome(CodeText(source.IncomeCode)) : nullptr;
  if (income) {
    incomeName_ = income->Name;
    incomeStav_ = static_cast<uint32_t>(income->Rate());
  }
  const TDeductCodeEntry* deduction =
      income ? income->FindDeduction(QString::number(source.SubtractCode)) : nullptr;
  const TIncomeEntryRules::TIncomeInfo info =
      income ? income->Info() : TIncomeEntryRules::TIncomeInfo{};
  const TDeductionRule rule = deduction ? deduction->Rule() : TDeductionRule{};
  TIncomeEntryValues values;
  values.IncomeCode = source.IncomeCode;
  values.IncomeSum =
      currency_conversion::Roubles(ui_->meIncomeCurrencySum->text(), ui_->meCurrencyUnits->text(),
                                   ui_->meCurrencyExchange->text());
  values.SubtractCode = source.SubtractCode;
  values.SubtractSum = source.SubtractSum;
  values.SubtractPercent = source.SubtractPercent;
  rules_.Fill(values, income ? &info : nullptr, deduction ? &rule : nullptr);
  ShowRules();
  ui_->pnlIncomeRublSum->setText(ReadingMoneyText(IncomeRoubles()));
  UpdateTaxRoubles();
}

// ---------------------------------------------------------------------------
// Currency, date and rate

void TfrCurrency::CurrencyCodeChanged() {
  if (Context().FrameSwitching()) return;
  const TCurrencyRates* rates = Context().CurrencyRates();
  currency_ = rates ? rates->FindCurrency(ui_->meCurrencyCode->text()) : nullptr;
  ui_->meCurrencyName->setText(currency_ ? currency_->Name : QString());
  SetInputEnabled(ui_->meCurrencyName, currency_ == nullptr);
  // A code typed means the same as a code picked: with an official rate for
  // the date the rate is taken from it, as the user would otherwise have to
  // find out that the box must be ticked by hand. The user may still untick.
  if (currency_ && TCurrencyRates::FindRate(*currency_, ui_->dtIncomeGetDate->Day()) &&
      !ui_->chbAutoExchange->isChecked()) {
    quote_ = TCurrencyRates::FindRate(*currency_, ui_->dtIncomeGetDate->Day());
    SetInputEnabled(ui_->chbAutoExchange, true);
    ui_->chbAutoExchange->setChecked(true);  // its toggled() fills the rate
  }
  ApplyRateLookup();
}

void TfrCurrency::DateChanged() {
  if (Context().FrameSwitching() || !Current()) return;
  ApplyRateLookup();
}

// The quotation for the code and date shown decides whether the rate can be
// automatic; a ticked box takes it, an unticked one starts the fields empty.
void TfrCurrency::ApplyRateLookup() {
  quote_ = currency_ ? TCurrencyRates::FindRate(*currency_, ui_->dtIncomeGetDate->Day()) : nullptr;
  if (quote_) {
    SetInputEnabled(ui_->chbAutoExchange, true);
    if (ui_->chbAutoExchange->isChecked()) {
      FillRateFromReference();
    } else {
      ui_->meCurrencyUnits->clear();
      ui_->meCurrencyExchange->clear();
    }
    return;
  }
  SetInputEnabled(ui_->chbAutoExchange, false);
  if (ui_->chbAutoExchange->isChecked()) {
    // Without a quotation the rate is typed: the box goes off, and its
    // toggled() empties the rate fields for typing.
    ui_->chbAutoExchange->setChecked(false);
  }
}

void TfrCurrency::AutoExchangeClicked() {
  if (ui_->chbAutoExchange->isChecked()) {
    SetRateFieldsEnabled(false);
    if (quote_) {
      FillRateFromReference();
      return;
    }
  } else {
    SetRateFieldsEnabled(true);
  }
  ui_->meCurrencyUnits->clear();
  ui_->meCurrencyExchange->clear();
}

// A value the field refuses (too many digits) leaves it as it was.
void TfrCurrency::FillRateFromReference() {
  if (currency_) ui_->meCurrencyUnits->setText(currency_->QuantityText);
  if (quote_) ui_->meCurrencyExchange->setText(quote_->RateText);
}

void TfrCurrency::SetRateFieldsEnabled(bool on) {
  SetInputEnabled(ui_->meCurrencyUnits, on);
  SetInputEnabled(ui_->meCurrencyExchange, on);
  for (QWidget* label : {ui_->lbUnits, ui_->lbFor, ui_->lbRoubles}) label->setEnabled(on);
}

void TfrCurrency::CurrencyCodeClick() {
  const TCurrencyRates* rates = Context().CurrencyRates();
  if (!rates) return;
  const QString now = ui_->meCurrencyCode->text();
  TfmInputCurrencyCode picker(this, rates->Currencies, now.isEmpty() ? QStringLiteral("0") : now);
  if (Context().Prompter().Exec(picker) != QDialog::Accepted) return;
  if (picker.ChosenCode() == now) return;
  ui_->meCurrencyCode->setText(picker.ChosenCode());
  Context().DocumentChanged();
}

// ---------------------------------------------------------------------------
// Income, deduction and tax

Money TfrCurrency::IncomeRoubles() const {
  return currency_conversion::Roubles(ui_->meIncomeCurrencySum->text(),
                                      ui_->meCurrencyUnits->text(),
                                      ui_->meCurrencyExchange->text());
}

void TfrCurrency::IncomeFieldsChanged() {
  if (Context().FrameSwitching()) return;
  const Money roubles = IncomeRoubles();
  ui_->pnlIncomeRublSum->setText(ReadingMoneyText(roubles));
  // The rules keep the income in roubles whether or not it has deductions,
  // so a deduction chosen later starts from it.
  rules_.IncomeSumChanged(MoneyText(roubles).toStdString());
  if (rules_.HasDeductions())
    ui_->meSubtractSum->setText(QString::fromStdString(rules_.DeductionSum()));
}

void TfrCurrency::UpdateTaxRoubles() {
  ui_->pnlTaxRoubleSum->setText(ReadingMoneyText(
      currency_conversion::Roubles(ui_->meTaxCurrencySum->text(), ui_->meCurrencyUnits->text(),
                                   ui_->meCurrencyExchange->text())));
}

void TfrCurrency::SubtractSumChanged() {
  if (Context().FrameSwitching() || !ui_->meSubtractSum->isEnabled()) return;
  rules_.DeductionSumChanged(ui_->meSubtractSum->text().toStdString());
  const QString capped = QString::fromStdString(rules_.DeductionSum());
  if (capped != ui_->meSubtractSum->text()) ui_->meSubtractSum->setText(capped);
}

// The deduction controls as the chosen codes say.
void TfrCurrency::ShowRules() {
  const TIncomeEntryLook& look = rules_.Look();
  ui_->lbSubtractCod->setEnabled(look.DeductionEnabled);
  ui_->bnSubtractCod->setEnabled(look.DeductionEnabled);
  ui_->pnlSubtractCod->setText(QString::fromStdString(rules_.DeductionCode()));
  // The deduction's code is typed once the income has deductions.
  ui_->pnlSubtractCod->setReadOnly(!look.DeductionEnabled);
  ui_->pnlSubtractCod->setFocusPolicy(look.DeductionEnabled ? Qt::StrongFocus : Qt::ClickFocus);
  SetWhite(ui_->pnlSubtractCod, look.DeductionEnabled);
  ui_->lbSubtractSum->setEnabled(look.DeductionSumLabelEnabled);
  ui_->meSubtractSum->setVisible(look.DeductionSumVisible);
  ui_->meSubtractSum->setText(QString::fromStdString(rules_.DeductionSum()));
  SetInputEnabled(ui_->meSubtractSum, look.DeductionSumEditable);
}

void TfrCurrency::IncomeCodeClick() {
  TfmInputIncomeCode picker(this, ui_->pnlIncomeCod->text(), QString());
  if (Context().Prompter().Exec(picker) != QDialog::Accepted) return;
  if (const TIncomeCodeEntry* income = picker.Entry()) ChooseIncome(*income);
}

void TfrCurrency::ChooseIncome(const TIncomeCodeEntry& income) {
  if (!rules_.ChooseIncome(income.Code.toStdString(), income.Info())) return;
  Context().DocumentChanged();
  incomeName_ = income.Name;
  incomeStav_ = static_cast<uint32_t>(income.Rate());
  ui_->pnlIncomeCod->setText(income.Code);
  SetInputEnabled(ui_->meIncomeCurrencySum, true);
  // The deduction is emptied, not worked out from the income.
  const TFrameSwitchingGuard showing(Context());
  ShowRules();
}

void TfrCurrency::SubtractCodeClick() {
  TfmInputDeductCode picker(this, ui_->pnlSubtractCod->text(), ui_->pnlIncomeCod->text());
  if (Context().Prompter().Exec(picker) != QDialog::Accepted) return;
  ChooseDeduction(picker.Code(), picker.Rule());
}

void TfrCurrency::ChooseDeduction(const QString& code, const TDeductionRule& rule) {
  if (!rules_.ChooseDeduction(code.toStdString(), rule)) return;
  Context().DocumentChanged();
  const TFrameSwitchingGuard showing(Context());
  ShowRules();
}

// The code fields take a typed code as the pickers' choice of it: any
// income of the dictionary, and the deductions of the income shown.
void TfrCurrency::MakeCodesTypeable() {
  MakeCodeTypeable(ui_->pnlIncomeCod, ui_->bnIncomeCod, Context().Prompter(),
                   {[this] { return QString::fromStdString(rules_.IncomeCode()); },
                    [this](const QString& typed) {
                      const TIncomeCodeEntry* income = IncomeDictionary().FindIncome(typed);
                      if (income) ChooseIncome(*income);
                      return income != nullptr;
                    },
                    [](const QString& typed) {
                      return UnknownCodeMessage(typed, QStringLiteral("видов доходов"));
                    }});
  MakeCodeTypeable(
      ui_->pnlSubtractCod, ui_->bnSubtractCod, Context().Prompter(),
      {[this] { return QString::fromStdString(rules_.DeductionCode()); },
       [this](const QString& typed) {
         const TIncomeCodeEntry* income = IncomeDictionary().FindIncome(ui_->pnlIncomeCod->text());
         const TDeductCodeEntry* deduction = income ? income->FindDeduction(typed) : nullptr;
         if (deduction) ChooseDeduction(deduction->Code, deduction->Rule());
         return deduction != nullptr;
       },
       [this](const QString& typed) {
         return UnknownCodeMessage(
             typed, QStringLiteral("вычетов для кода дохода %1").arg(ui_->pnlIncomeCod->text()));
       }});
}

// ---------------------------------------------------------------------------
// The way to a fault

void TfrCurrency::FocusError(uint16_t code) {
  const int position = currency_focus::Position(code);
  if (position < 1 || position > source_->Count()) return;
  source_->FocusRow(position - 1);
  // A field that takes no input now hands the fault to the control that
  // opens it (the automatic rate box, the deduction's code). A code is
  // fixed where it is typed; its button only while it takes no typing.
  const auto either = [](QWidget* field, QWidget* otherwise) {
    return field->isEnabled() ? field : otherwise;
  };
  QWidget* deduction = ui_->pnlSubtractCod->isReadOnly()
                           ? static_cast<QWidget*>(ui_->bnSubtractCod)
                           : static_cast<QWidget*>(ui_->pnlSubtractCod);
  const std::pair<TFault, QWidget*> targets[] = {
      {TFault::CurrencyCode, ui_->meCurrencyCode},
      {TFault::Rate, either(ui_->meCurrencyUnits, ui_->chbAutoExchange)},
      {TFault::IncomeCode, ui_->pnlIncomeCod},
      {TFault::IncomeSum, ui_->meIncomeCurrencySum},
      {TFault::SubtractSum, either(ui_->meSubtractSum, deduction)}};
  for (const auto& [fault, target] : targets)
    if (fault == currency_focus::Control(code) && target->isEnabled()) target->setFocus();
}

QWidget* TfrCurrency::FaultControl(uint16_t code) const {
  // The box is shown before the fault's source is selected, so the field
  // is named whatever the source shown now enables; the control that opens
  // a disabled one stands next to it.
  switch (currency_focus::Control(code)) {
    case TFault::CurrencyCode:
      return ui_->meCurrencyCode;
    case TFault::Rate:
      return ui_->meCurrencyUnits;
    case TFault::IncomeCode:
      return ui_->pnlIncomeCod;
    case TFault::IncomeSum:
      return ui_->meIncomeCurrencySum;
    case TFault::SubtractSum:
      return ui_->meSubtractSum;
    case TFault::None:
      break;
  }
  return List();
}
