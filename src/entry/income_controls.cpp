/*
 * Ties one income entry's controls to a TIncomeEntryRules. Each user action (a code typed or
 * picked, a sum changed) goes into the rules, and Apply then copies the rules' texts and look back
 * onto the controls. While Apply writes, it sets applying_, so the changed signals it raises are
 * not fed back into the rules as new typing. Fill loads a stored entry through the dictionary,
 * Shown reads the entry back for the income tests, and FaultFocus gives the places a fault sends
 * the user to.
 */
#include "entry/income_controls.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "entry/income_dict.h"
#include "entry/input_deduct_code.h"
#include "entry/input_income_code.h"
#include "entry/masked_edit.h"
#include "entry/prompter.h"
#include "entry/typed_code.h"
#include "entry/widget_values.h"

namespace {

// Converts between the rules' UTF-8 std::string texts and Qt's strings, in both directions.
QString Q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}
std::string S(const QString& text) {
  return text.toStdString();
}

}  // namespace

TIncomeControls::TIncomeControls(QDialog* dialog, TPrompter& prompter,
                                 TIncomeEntryRules::TVariant variant, const QString& rate,
                                 const TIncomeWidgets& widgets)
    : QObject(dialog),
      dialog_(dialog),
      prompter_(prompter),
      dict_(IncomeDictionary()),
      rate_(rate),
      w_(widgets),
      rules_(variant) {
  // The codes are typed, or chosen with the pickers.
  MakeCodeTypeable(w_.IncomeCode, w_.PickIncome, prompter_,
                   {[this] { return Q(rules_.IncomeCode()); },
                    [this](const QString& typed) { return TypeIncome(typed); },
                    [this](const QString& typed) {
                      // The message for a typed income code that is not offered names this
                      // dialog's rate; for rate_ "13" its text ends in "13%".
                      return UnknownCodeMessage(
                          typed, QStringLiteral("видов доходов по ставке %1%").arg(rate_));
                    }});
  MakeCodeTypeable(w_.DeductionCode, w_.PickDeduction, prompter_,
                   {[this] { return Q(rules_.DeductionCode()); },
                    [this](const QString& typed) { return TypeDeduction(typed); },
                    [this](const QString& typed) {
                      // The income code is read from the rules when the message is built, so the
                      // text follows whatever income is chosen by then.
                      return UnknownCodeMessage(
                          typed,
                          QStringLiteral("вычетов для кода дохода %1").arg(Q(rules_.IncomeCode())));
                    }});
  connect(w_.PickIncome, &QPushButton::clicked, this, [this] { PickIncome(); });
  connect(w_.PickDeduction, &QPushButton::clicked, this, [this] { PickDeduction(); });
  // follow passes a field's edits into the rules through the given member function, then
  // re-applies, because one edit can change other fields (a typed income recomputes the
  // deduction).
  auto follow = [this](TMaskedEdit* field, void (TIncomeEntryRules::*changed)(const std::string&)) {
    connect(field, &TMaskedEdit::changed, this, [this, field, changed] {
      // Ignores edits raised by Apply itself writing the field; without this check each Apply
      // would re-enter the rules with the text it had just shown.
      if (applying_) return;
      (rules_.*changed)(S(field->text()));
      Apply();
    });
  };
  follow(w_.IncomeSum, &TIncomeEntryRules::IncomeSumChanged);
  follow(w_.DeductionSum, &TIncomeEntryRules::DeductionSumChanged);
  // Only the 13 % dialog supplies a sale month field; in the other dialogs it is null and is
  // neither followed nor shown.
  if (w_.SaleMonth) follow(w_.SaleMonth, &TIncomeEntryRules::SaleMonthChanged);
  // Puts the rules' starting state on the controls before the dialog is first seen.
  Apply();
}

// A zero income code is taken as no code and is not looked up. A deduction is searched only under
// the found income. For example, IncomeCode 0 gives rules_.Fill two null pointers, and Fill
// returns nullopt.
std::optional<QString> TIncomeControls::Fill(const TIncomeEntryValues& entry) {
  const TIncomeCodeEntry* income =
      entry.IncomeCode ? dict_.FindIncome(QString::number(entry.IncomeCode)) : nullptr;
  const TDeductCodeEntry* deduction =
      income ? income->FindDeduction(QString::number(entry.SubtractCode)) : nullptr;
  const TIncomeEntryRules::TIncomeInfo info =
      income ? income->Info() : TIncomeEntryRules::TIncomeInfo();
  const TDeductionRule rule = deduction ? deduction->Rule() : TDeductionRule();
  rules_.Fill(entry, income ? &info : nullptr, deduction ? &rule : nullptr);
  Apply();
  if (!income) return std::nullopt;
  return income->Name;
}

std::array<std::pair<QWidget*, std::function<void()>>, 4> TIncomeControls::FaultFocus() {
  // A missing code is fixed where it is typed; the picker opens on it too,
  // for whoever would rather choose, and closes back into the field.
  return {{{w_.IncomeCode,
            [this] {
              w_.IncomeCode->setFocus();
              PickIncome();
            }},
           {w_.IncomeSum, [this] { w_.IncomeSum->setFocus(); }},
           {w_.DeductionCode,
            [this] {
              w_.DeductionCode->setFocus();
              PickDeduction();
            }},
           {w_.DeductionSum, [this] { w_.DeductionSum->setFocus(); }}}};
}

// Returns false when the picker is cancelled, when it is accepted with no row chosen, or when the
// rules refuse the choice.
bool TIncomeControls::PickIncome() {
  TfmInputIncomeCode picker(dialog_, Q(rules_.IncomeCode()), rate_, dict_);
  if (prompter_.Exec(picker) != QDialog::Accepted || !picker.Entry()) return false;
  return ChooseIncome(*picker.Entry());
}

bool TIncomeControls::PickDeduction() {
  // The deduction picker gets the current income code, because deductions are listed per income.
  TfmInputDeductCode picker(dialog_, Q(rules_.DeductionCode()), Q(rules_.IncomeCode()), dict_);
  if (prompter_.Exec(picker) != QDialog::Accepted || picker.Code().isEmpty()) return false;
  return ChooseDeduction(picker.Code(), picker.Rule());
}

// IncomeChosen is emitted only after the rules accept the code, and before Apply, so listeners get
// the new name while the fields still show their old texts.
bool TIncomeControls::ChooseIncome(const TIncomeCodeEntry& income) {
  if (!rules_.ChooseIncome(S(income.Code), income.Info())) return false;
  emit IncomeChosen(income.Name);
  Apply();
  return true;
}

bool TIncomeControls::ChooseDeduction(const QString& code, const TDeductionRule& rule) {
  if (!rules_.ChooseDeduction(S(code), rule)) return false;
  Apply();
  return true;
}

// A code typed is the picker's row of that code: the picker offers the
// incomes of the dialog's rate only, so a code of another rate is unknown
// here too.
bool TIncomeControls::TypeIncome(const QString& typed) {
  // An empty rate_ accepts an income of any rate. For example, with rate_ "13", a typed code whose
  // only income has Stav "35" is skipped, and the method returns false.
  for (const TIncomeCodeEntry& income : dict_.Incomes()) {
    if (income.Code != typed || (!rate_.isEmpty() && income.Stav != rate_)) continue;
    ChooseIncome(income);
    return true;
  }
  return false;
}

bool TIncomeControls::TypeDeduction(const QString& typed) {
  // The deduction code is looked up only under the income the rules hold now; if that income is
  // not found, no deduction is found either.
  const TIncomeCodeEntry* income = dict_.FindIncome(Q(rules_.IncomeCode()));
  const TDeductCodeEntry* deduction = income ? income->FindDeduction(typed) : nullptr;
  if (!deduction) return false;
  ChooseDeduction(deduction->Code, deduction->Rule());
  return true;
}

// Sums are parsed from the rules' texts, not from the widgets, which Apply keeps equal to them; an
// empty text gives no sum.
TIncomeShown TIncomeControls::Shown() const {
  TIncomeShown shown;
  shown.Income = TIncomeEntryRules::ParseSum(rules_.IncomeSum());
  shown.Deduction = TIncomeEntryRules::ParseSum(rules_.DeductionSum());
  shown.NoCode = rules_.IncomeCode().empty();
  shown.NoDeduction = rules_.DeductionCode().empty();
  // For example, an income with deductions and an empty deduction code needs one; an income
  // without deductions never does.
  shown.NeedsDeduction = rules_.HasDeductions() && shown.NoDeduction;
  // Typed is true only when the chosen deduction lets the user type the sum and a sum is present.
  shown.Typed = rules_.Deduction().Enabled && shown.Deduction.has_value();
  shown.Values = rules_.Values();
  return shown;
}

// show writes a field only when its text differs, so unchanged fields keep their cursor and raise
// no changed signal.
void TIncomeControls::Apply() {
  applying_ = true;
  auto show = [](QLineEdit* field, const std::string& text) {
    if (field->text() != Q(text)) field->setText(Q(text));
  };
  show(w_.IncomeCode, rules_.IncomeCode());
  show(w_.IncomeSum, rules_.IncomeSum());
  show(w_.DeductionCode, rules_.DeductionCode());
  show(w_.DeductionSum, rules_.DeductionSum());
  const TIncomeEntryLook& look = rules_.Look();
  SetInputEnabled(w_.IncomeSum, look.IncomeSumEditable);
  w_.DeductionLabel->setEnabled(look.DeductionEnabled);
  w_.PickDeduction->setEnabled(look.DeductionEnabled);
  // The deduction's code is typed once the income has deductions.
  w_.DeductionCode->setReadOnly(!look.DeductionEnabled);
  // Without deductions the code field is read-only and skipped by Tab, though a click can still
  // focus it.
  w_.DeductionCode->setFocusPolicy(look.DeductionEnabled ? Qt::StrongFocus : Qt::ClickFocus);
  SetWhite(w_.DeductionCode, look.DeductionEnabled);
  w_.DeductionSumLabel->setEnabled(look.DeductionSumLabelEnabled);
  // Whether the deduction sum is shown at all, and whether it takes input, are set separately from
  // the look.
  w_.DeductionSum->setVisible(look.DeductionSumVisible);
  SetInputEnabled(w_.DeductionSum, look.DeductionSumEditable);
  if (w_.SaleMonth) {
    show(w_.SaleMonth, rules_.SaleMonth());
    w_.SaleMonthLabel->setEnabled(look.SaleMonthEditable);
    SetInputEnabled(w_.SaleMonth, look.SaleMonthEditable);
  }
  applying_ = false;
}
