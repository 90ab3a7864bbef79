#include "entry/input_35_sourse_income.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "entry/income_dict.h"
#include "entry/input_deduct_code.h"
#include "entry/input_income_code.h"
#include "entry/masked_edit.h"
#include "entry/prompter.h"
#include "entry/source_fields.h"
#include "entry/widget_values.h"

namespace {

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string S(const QString& text) { return text.toStdString(); }

}  // namespace

const QString& TfmInput35SourseIncome::SectionName() {
  static const QString name = QStringLiteral("Доходы, облагаемые по ставке 35%");
  return name;
}

TfmInput35SourseIncome::TfmInput35SourseIncome(QWidget* owner, TPrompter& prompter)
    : QDialog(owner), prompter_(prompter), dict_(IncomeDictionary()) {
  setObjectName(QStringLiteral("fmInput35SourseIncome"));
  setWindowTitle(QStringLiteral("Доход"));
  auto* layout = new QVBoxLayout(this);
  fields_ = new TSourceFields(this, 12);
  layout->addWidget(fields_);

  auto* grid = new QGridLayout();
  int row = 0;
  auto label = [&](const QString& caption, QWidget* buddy) {
    auto* l = new QLabel(caption, this);
    l->setBuddy(buddy);
    grid->addWidget(l, row, 0);
    return l;
  };
  auto codeRow = [&](const char* panelName, const char* buttonName, const QString& caption,
                     const QString& buttonCaption, QLineEdit*& panel, QPushButton*& button) {
    panel = new QLineEdit(this);
    panel->setObjectName(QString::fromLatin1(panelName));
    panel->setReadOnly(true);
    panel->setAccessibleName(caption.chopped(1));
    panel->setMaximumWidth(80);
    SetWhite(panel, false);
    button = new QPushButton(QStringLiteral("..."), this);
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setToolTip(QStringLiteral("Выбрать код из справочника"));
    button->setAccessibleName(buttonCaption);
    button->setAutoDefault(false);  // Enter anywhere means "Да"
    button->setFixedWidth(32);
    QLabel* l = label(caption, panel);
    auto* line = new QHBoxLayout();
    line->addWidget(panel);
    line->addWidget(button);
    line->addStretch();
    grid->addLayout(line, row++, 1);
    return l;
  };
  auto sumRow = [&](const char* name, const QString& caption, TMaskedEdit* field) {
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(caption.chopped(1));
    field->setMaximumWidth(130);
    QLabel* l = label(caption, field);
    grid->addWidget(field, row++, 1);
    return l;
  };
  codeRow("pnlIncomeCod", "bnIncomeCod", QStringLiteral("Код дохода:"),
          QStringLiteral("Выбрать код дохода из справочника"), pnlIncomeCod, bnIncomeCod);
  sumRow("meItogIncomeSum", QStringLiteral("Сумма дохода:"),
         meItogIncomeSum = new TMaskedEdit(TMaskedEdit::edtCurrency, 8, 2, this));
  lbSubtractCod = codeRow("pnlSubtractCod", "bnSubtractCod", QStringLiteral("Код вычета:"),
                          QStringLiteral("Выбрать код вычета из справочника"), pnlSubtractCod, bnSubtractCod);
  lbSubtractSum = sumRow("meSubtractSum", QStringLiteral("Сумма вычета:"),
                         meSubtractSum = new TMaskedEdit(TMaskedEdit::edtCurrency, 4, 2, this));
  sumRow("meHoldSum", QStringLiteral("Сумма удержанного налога:"),
         meHoldSum = new TMaskedEdit(TMaskedEdit::edtDigital, 8, 0, this));
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  const TYesNoButtons buttons = AddYesNoRow(this, layout, "bnOk", true);
  bnOk = buttons.Yes;
  bnCansel = buttons.No;

  connect(bnIncomeCod, &QPushButton::clicked, this, &TfmInput35SourseIncome::IncomeCodClick);
  connect(bnSubtractCod, &QPushButton::clicked, this, &TfmInput35SourseIncome::SubtractCodClick);
  connect(bnOk, &QPushButton::clicked, this, &TfmInput35SourseIncome::OkClick);
  connect(bnCansel, &QPushButton::clicked, this, &QDialog::reject);
  connect(meItogIncomeSum, &TMaskedEdit::changed, this, [this] {
    if (applying_) return;
    rules_.IncomeSumChanged(S(meItogIncomeSum->text()));
    Apply();
  });
  connect(meSubtractSum, &TMaskedEdit::changed, this, [this] {
    if (applying_) return;
    rules_.DeductionSumChanged(S(meSubtractSum->text()));
    Apply();
  });
  Apply();
  setFixedSize(sizeHint());
}

void TfmInput35SourseIncome::Fill(const TPrizeSource& s) {
  const TIncomeCodeEntry* income = s.IncomeCode ? dict_.FindIncome(QString::number(s.IncomeCode)) : nullptr;
  const TDeductCodeEntry* deduction = income ? income->FindDeduction(QString::number(s.SubtractCode)) : nullptr;
  const TIncomeEntryRules::TIncomeInfo info = income ? income->Info() : TIncomeEntryRules::TIncomeInfo();
  const TDeductionRule rule = deduction ? deduction->Rule() : TDeductionRule();
  rules_.Fill({s.IncomeCode, s.IncomeSum, s.SubtractCode, s.SubtractSum, 0, 0}, income ? &info : nullptr,
              deduction ? &rule : nullptr);
  Apply();
  fields_->SetSourseName(s.SourseName);
  fields_->SetINN(s.INN);
  fields_->SetKPP(s.KPP);
  meHoldSum->setText(s.HoldSum.IsZero() ? QString() : MoneyText(s.HoldSum.RoundedToRoubles()));
}

TPrizeSource TfmInput35SourseIncome::Result() const {
  const TIncomeEntryValues v = rules_.Values();
  return {fields_->SourseName(), fields_->INN(), fields_->KPP(), v.IncomeCode, v.IncomeSum,
          v.SubtractCode,        v.SubtractSum,  MoneyOfText(meHoldSum->text())};
}

void TfmInput35SourseIncome::Apply() {
  applying_ = true;
  auto show = [](QLineEdit* field, const std::string& text) {
    if (field->text() != Q(text)) field->setText(Q(text));
  };
  show(pnlIncomeCod, rules_.IncomeCode());
  show(meItogIncomeSum, rules_.IncomeSum());
  show(pnlSubtractCod, rules_.DeductionCode());
  show(meSubtractSum, rules_.DeductionSum());
  const TIncomeEntryLook& look = rules_.Look();
  SetInputEnabled(meItogIncomeSum, look.IncomeSumEditable);
  lbSubtractCod->setEnabled(look.DeductionEnabled);
  bnSubtractCod->setEnabled(look.DeductionEnabled);
  lbSubtractSum->setEnabled(look.DeductionSumLabelEnabled);
  meSubtractSum->setVisible(look.DeductionSumVisible);
  SetInputEnabled(meSubtractSum, look.DeductionSumEditable);
  applying_ = false;
}

void TfmInput35SourseIncome::IncomeCodClick() {
  TfmInputIncomeCode picker(this, pnlIncomeCod->text(), QStringLiteral("35"), dict_);
  if (prompter_.Exec(picker) != QDialog::Accepted || !picker.Entry()) return;
  if (!rules_.ChooseIncome(S(picker.Code()), picker.Entry()->Info())) return;
  Apply();
}

void TfmInput35SourseIncome::SubtractCodClick() {
  TfmInputDeductCode picker(this, pnlSubtractCod->text(), pnlIncomeCod->text(), dict_);
  if (prompter_.Exec(picker) != QDialog::Accepted || picker.Code().isEmpty()) return;
  if (!rules_.ChooseDeduction(S(picker.Code()), picker.Rule())) return;
  Apply();
}

uint16_t TfmInput35SourseIncome::CheckData() {
  bool skippedAll = false;
  if (const uint16_t code = fields_->Check(prompter_, SectionName(), false, &skippedAll)) return code;
  if (skippedAll) return 0;
  const std::optional<Money> income = TIncomeEntryRules::ParseSum(rules_.IncomeSum());
  const std::optional<Money> deduction = TIncomeEntryRules::ParseSum(rules_.DeductionSum());
  const std::optional<Money> held = TIncomeEntryRules::ParseSum(S(meHoldSum->text()));
  const bool noCode = rules_.IncomeCode().empty();
  const bool typed = rules_.Deduction().Enabled && deduction;
  const QString exceeds = QStringLiteral("Сумма вычета превышает сумму дохода");
  const QString heldExceeds = QStringLiteral("Удержанная сумма превышает сумму дохода");
  struct TFault {
    bool Failed;
    QString Message;
    uint16_t Focus;
  };
  // A withheld tax above the income is wrong whatever the deduction, so the
  // last two rows hold for every income code.
  const TFault tests[] = {
      {noCode, QStringLiteral("Не выбран доход"), 4},
      {!income, QStringLiteral("Не указана сумма дохода"), uint16_t(noCode ? 4 : 5)},
      {rules_.HasDeductions() && rules_.DeductionCode().empty(), QStringLiteral("Не выбран вычет"), 6},
      {typed && income && *deduction > *income, exceeds, 7},
      {typed && !income, exceeds, 5},
      {held && income && *held > *income, heldExceeds, 8},
      {held && !income && !held->IsZero(), heldExceeds, 5},
  };
  for (const TFault& t : tests) {
    if (!t.Failed) continue;
    const int answer = prompter_.CheckError(this, SectionName(), t.Message);
    if (answer == check_answer::kFix) return t.Focus;
    if (answer == check_answer::kSkipAll) return 0;
  }
  return 0;
}

void TfmInput35SourseIncome::OkClick() {
  const uint16_t code = CheckData();
  if (code == 0) return accept();
  FocusError(code);
}

void TfmInput35SourseIncome::FocusError(uint16_t code) {
  switch (code) {
    case 1:
    case 2:
    case 3: fields_->FocusField(code); break;
    case 4:
      bnIncomeCod->setFocus();
      IncomeCodClick();
      break;
    case 5: meItogIncomeSum->setFocus(); break;
    case 6:
      bnSubtractCod->setFocus();
      SubtractCodClick();
      break;
    case 7: meSubtractSum->setFocus(); break;
    case 8: meHoldSum->setFocus(); break;
    default: break;
  }
}
