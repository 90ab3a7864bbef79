#include "entry/input_13_income.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/cp1251.h"
#include "entry/income_dict.h"
#include "entry/input_deduct_code.h"
#include "entry/input_income_code.h"
#include "entry/masked_edit.h"
#include "entry/prompter.h"
#include "entry/widget_values.h"

namespace {

QString Q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}
std::string S(const QString& text) {
  return text.toStdString();
}

// Securities whose documented expenses may exceed the income.
bool SecuritiesWithExpenses(uint32_t income, uint32_t deduction) {
  return income >= 1530 && income <= 1533 && deduction == 307;
}

}  // namespace

const QString& TfmInput13Income::SectionName() {
  static const QString name = QStringLiteral("Доходы, облагаемые по ставке 13%");
  return name;
}

TfmInput13Income::TfmInput13Income(QWidget* owner, TPrompter& prompter)
    : QDialog(owner), prompter_(prompter), dict_(IncomeDictionary()) {
  BuildLayout();
  Apply();
}

TfmInput13Income::TfmInput13Income(QWidget* owner, TPrompter& prompter, const mTSourseIncome& entry)
    : QDialog(owner), prompter_(prompter), dict_(IncomeDictionary()) {
  BuildLayout();
  const QString code = QString::number(entry.IncomeCode);
  const TIncomeCodeEntry* income = entry.IncomeCode ? dict_.FindIncome(code) : nullptr;
  const TDeductCodeEntry* deduction =
      income ? income->FindDeduction(QString::number(entry.SubtractCode)) : nullptr;
  const TIncomeEntryRules::TIncomeInfo info =
      income ? income->Info() : TIncomeEntryRules::TIncomeInfo();
  const TDeductionRule rule = deduction ? deduction->Rule() : TDeductionRule();
  rules_.Fill({entry.IncomeCode, entry.IncomeSum, entry.SubtractCode, entry.SubtractSum,
               entry.SubtractPercent, entry.SaleMonth},
              income ? &info : nullptr, deduction ? &rule : nullptr);
  // A code the dictionary no longer has keeps the name it was stored with.
  incomeName_ = income ? income->Name : QString::fromStdString(cp1251::ToUtf8(entry.IncomeName));
  Apply();
}

void TfmInput13Income::BuildLayout() {
  setObjectName(QStringLiteral("fmInput13Income"));
  setWindowTitle(QStringLiteral("Сведения о доходе"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Сведения о полученном доходе"), this);
  auto* grid = new QGridLayout(group);
  int row = 0;
  auto addLabel = [&](const QString& caption) {
    auto* label = new QLabel(caption, group);
    grid->addWidget(label, row, 0);
    return label;
  };
  auto codePanel = [&](const char* name, const QString& accessible) {
    auto* panel = new QLineEdit(group);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setReadOnly(true);
    panel->setAccessibleName(accessible);
    panel->setMaximumWidth(80);
    SetWhite(panel, false);
    return panel;
  };
  auto pickButton = [&](const char* name, const QString& accessible) {
    auto* button = new QPushButton(QStringLiteral("..."), group);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QStringLiteral("Выбрать код из справочника"));
    button->setAccessibleName(accessible);
    button->setAutoDefault(false);  // Enter anywhere means "Да"
    button->setFixedWidth(32);
    return button;
  };
  auto sumField = [&](const char* name, const QString& accessible, uint16_t whole) {
    auto* field = new TMaskedEdit(TMaskedEdit::edtCurrency, whole, 2, group);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(accessible);
    field->setMaximumWidth(130);
    return field;
  };

  QLabel* lbIncomeCod = addLabel(QStringLiteral("Код дохода:"));
  pnlIncomeCod = codePanel("pnlIncomeCod", QStringLiteral("Код дохода"));
  bnIncomeCod = pickButton("bnIncomeCod", QStringLiteral("Выбрать код дохода из справочника"));
  lbIncomeCod->setBuddy(pnlIncomeCod);
  auto* incomeRow = new QHBoxLayout();
  incomeRow->addWidget(pnlIncomeCod);
  incomeRow->addWidget(bnIncomeCod);
  incomeRow->addStretch();
  grid->addLayout(incomeRow, row++, 1);

  lbIncomeSum = addLabel(QStringLiteral("Сумма дохода:"));
  meIncomeSum = sumField("meIncomeSum", QStringLiteral("Сумма дохода"), 8);
  lbIncomeSum->setBuddy(meIncomeSum);
  grid->addWidget(meIncomeSum, row++, 1);

  lbSubtractCod = addLabel(QStringLiteral("Код вычета (расхода):"));
  pnlSubtractCod = codePanel("pnlSubtractCod", QStringLiteral("Код вычета (расхода)"));
  bnSubtractCod = pickButton("bnSubtractCod", QStringLiteral("Выбрать код вычета из справочника"));
  lbSubtractCod->setBuddy(pnlSubtractCod);
  auto* deductRow = new QHBoxLayout();
  deductRow->addWidget(pnlSubtractCod);
  deductRow->addWidget(bnSubtractCod);
  deductRow->addStretch();
  grid->addLayout(deductRow, row++, 1);

  lbSubtractSum = addLabel(QStringLiteral("Сумма вычета (расхода):"));
  meSubtractSum = sumField("meSubtractSum", QStringLiteral("Сумма вычета (расхода)"), 8);
  lbSubtractSum->setBuddy(meSubtractSum);
  grid->addWidget(meSubtractSum, row++, 1);

  lbPropSale = addLabel(QStringLiteral("Месяц получения дохода (при продаже имущества):"));
  mePropSale = new TMaskedEdit(TMaskedEdit::edtDigital, 2, 0, group);
  mePropSale->setObjectName(QStringLiteral("mePropSale"));
  mePropSale->setAccessibleName(QStringLiteral("Месяц получения дохода (при продаже имущества)"));
  lbPropSale->setBuddy(mePropSale);
  grid->addWidget(mePropSale, row++, 1);
  lbPropSale->setVisible(false);
  mePropSale->setVisible(false);
  grid->setColumnStretch(1, 1);
  layout->addWidget(group);

  const TYesNoButtons buttons = AddYesNoRow(this, layout, "bnYes", true);
  bnYes = buttons.Yes;
  bnCansel = buttons.No;
  setMinimumWidth(440);

  connect(bnIncomeCod, &QPushButton::clicked, this, &TfmInput13Income::IncomeCodClick);
  connect(bnSubtractCod, &QPushButton::clicked, this, &TfmInput13Income::SubtractCodClick);
  connect(bnYes, &QPushButton::clicked, this, &TfmInput13Income::YesClick);
  connect(bnCansel, &QPushButton::clicked, this, &QDialog::reject);
  connect(meIncomeSum, &TMaskedEdit::changed, this, [this] {
    if (applying_) return;
    rules_.IncomeSumChanged(S(meIncomeSum->text()));
    Apply();
  });
  connect(meSubtractSum, &TMaskedEdit::changed, this, [this] {
    if (applying_) return;
    rules_.DeductionSumChanged(S(meSubtractSum->text()));
    Apply();
  });
  connect(mePropSale, &TMaskedEdit::changed, this, [this] {
    if (applying_) return;
    rules_.SaleMonthChanged(S(mePropSale->text()));
    Apply();
  });
}

void TfmInput13Income::Apply() {
  applying_ = true;
  auto show = [](QLineEdit* field, const std::string& text) {
    if (field->text() != Q(text)) field->setText(Q(text));
  };
  show(pnlIncomeCod, rules_.IncomeCode());
  show(meIncomeSum, rules_.IncomeSum());
  show(pnlSubtractCod, rules_.DeductionCode());
  show(meSubtractSum, rules_.DeductionSum());
  show(mePropSale, rules_.SaleMonth());
  const TIncomeEntryLook& look = rules_.Look();
  SetInputEnabled(meIncomeSum, look.IncomeSumEditable);
  lbSubtractCod->setEnabled(look.DeductionEnabled);
  bnSubtractCod->setEnabled(look.DeductionEnabled);
  lbSubtractSum->setEnabled(look.DeductionSumLabelEnabled);
  meSubtractSum->setVisible(look.DeductionSumVisible);
  SetInputEnabled(meSubtractSum, look.DeductionSumEditable);
  lbPropSale->setEnabled(look.SaleMonthEditable);
  SetInputEnabled(mePropSale, look.SaleMonthEditable);
  applying_ = false;
}

void TfmInput13Income::IncomeCodClick() {
  TfmInputIncomeCode picker(this, pnlIncomeCod->text(), QStringLiteral("13"), dict_);
  if (prompter_.Exec(picker) != QDialog::Accepted || !picker.Entry()) return;
  if (!rules_.ChooseIncome(S(picker.Code()), picker.Entry()->Info())) return;
  incomeName_ = picker.Name();
  Apply();
}

void TfmInput13Income::SubtractCodClick() {
  TfmInputDeductCode picker(this, pnlSubtractCod->text(), pnlIncomeCod->text(), dict_);
  if (prompter_.Exec(picker) != QDialog::Accepted || picker.Code().isEmpty()) return;
  if (!rules_.ChooseDeduction(S(picker.Code()), picker.Rule())) return;
  Apply();
}

uint16_t TfmInput13Income::CheckData() {
  const std::optional<Money> income = TIncomeEntryRules::ParseSum(rules_.IncomeSum());
  const std::optional<Money> deduction = TIncomeEntryRules::ParseSum(rules_.DeductionSum());
  const bool noCode = rules_.IncomeCode().empty();
  const bool noDeduction = rules_.DeductionCode().empty();
  const TIncomeEntryValues v = rules_.Values();
  const QString exceeds = QStringLiteral("Сумма вычета превышает сумму дохода");
  struct TFault {
    bool Failed;
    QString Message;
    uint16_t Focus;
  };
  const bool typed = rules_.Deduction().Enabled && deduction;
  const TFault tests[] = {
      {noCode, QStringLiteral("Не выбран доход"), 1},
      {!income, QStringLiteral("Не указана сумма дохода"), uint16_t(noCode ? 1 : 2)},
      {rules_.HasDeductions() && noDeduction, QStringLiteral("Не выбран вычет"), 3},
      {typed && income && *deduction > *income &&
           !SecuritiesWithExpenses(v.IncomeCode, v.SubtractCode),
       exceeds, uint16_t(noDeduction ? 3 : 4)},
      {typed && !income, exceeds, 2},
  };
  uint16_t result = 0;
  for (const TFault& t : tests) {
    if (!t.Failed) continue;
    const int answer = prompter_.CheckError(this, SectionName(), t.Message);
    if (answer == check_answer::kFix) return t.Focus;
    result = 0;
    if (answer == check_answer::kSkipAll) return 0;
  }
  return result;
}

void TfmInput13Income::YesClick() {
  const uint16_t code = CheckData();
  if (code != 0) return FocusError(code);
  // An income without its code can be neither stored nor summed: skipping
  // that fault keeps the dialog open, with what it shows, at the code.
  if (rules_.IncomeCode().empty()) {
    bnIncomeCod->setFocus();
    return;
  }
  accept();
}

void TfmInput13Income::FocusError(uint16_t code) {
  switch (code) {
    case 1:
      bnIncomeCod->setFocus();
      IncomeCodClick();
      break;
    case 2:
      meIncomeSum->setFocus();
      break;
    case 3:
      bnSubtractCod->setFocus();
      SubtractCodClick();
      break;
    case 4:
      meSubtractSum->setFocus();
      break;
    default:
      break;
  }
}

mTSourseIncome TfmInput13Income::Result() const {
  const TIncomeEntryValues v = rules_.Values();
  mTSourseIncome e;
  e.IncomeCode = v.IncomeCode;
  e.IncomeName = cp1251::FromUtf8(incomeName_.toStdString());
  e.IncomeSum = v.IncomeSum;
  e.SubtractCode = v.SubtractCode;
  e.SubtractSum = v.SubtractSum;
  e.SubtractPercent = v.SubtractPercent;
  e.SaleMonth = v.SaleMonth;
  return e;
}
