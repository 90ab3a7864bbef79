#include "entry/input_30_sourse_income.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "entry/masked_edit.h"
#include "entry/prompter.h"
#include "entry/source_fields.h"
#include "entry/widget_values.h"

const QString& TfmInput30SourseIncome::SectionName() {
  static const QString name = QStringLiteral("Доходы, облагаемые по ставке 30%");
  return name;
}

Money TfmInput30SourseIncome::CalculatedTax(Money dividends) {
  // 30 % of a value kept in ten-thousandths: truncating the product cannot
  // cross a half-rouble boundary, which is a whole number of ten-thousandths.
  return Money::FromRaw(dividends.Raw() / 10 * 3 + dividends.Raw() % 10 * 3 / 10).RoundedToRoubles();
}

TfmInput30SourseIncome::TfmInput30SourseIncome(QWidget* owner, TPrompter& prompter)
    : QDialog(owner), prompter_(prompter) {
  setObjectName(QStringLiteral("fmInput30SourseIncome"));
  setWindowTitle(QStringLiteral("Доход"));
  auto* layout = new QVBoxLayout(this);
  fields_ = new TSourceFields(this, 10);
  layout->addWidget(fields_);

  auto* grid = new QGridLayout();
  auto addField = [&](const QString& caption, TMaskedEdit* field, const char* name, int row) {
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(caption.chopped(1));
    field->setMaximumWidth(130);
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    return label;
  };
  meItogIncomeSum = new TMaskedEdit(TMaskedEdit::edtCurrency, 8, 2, this);
  addField(QStringLiteral("Сумма дивидендов:"), meItogIncomeSum, "meItogIncomeSum", 0);
  meHoldSum = new TMaskedEdit(TMaskedEdit::edtDigital, 8, 0, this);
  addField(QStringLiteral("Налог, удержанный:"), meHoldSum, "meHoldSum", 1);
  // Kept with the source for the printed form, not asked.
  meTaxDiscount = new TMaskedEdit(TMaskedEdit::edtCurrency, 0, 0, this);
  lbTaxDiscount = addField(QStringLiteral("Налог, исчисленный:"), meTaxDiscount, "meTaxDiscount", 2);
  meEnrollTax = new TMaskedEdit(TMaskedEdit::edtDigital, 8, 0, this);
  lbEnrollTax = addField(QStringLiteral("Налог, принятый к зачету:"), meEnrollTax, "meEnrollTax", 3);
  for (QWidget* w : {static_cast<QWidget*>(lbTaxDiscount), static_cast<QWidget*>(meTaxDiscount),
                     static_cast<QWidget*>(lbEnrollTax), static_cast<QWidget*>(meEnrollTax)})
    w->setVisible(false);
  grid->setColumnStretch(2, 1);
  layout->addLayout(grid);

  const TYesNoButtons buttons = AddYesNoRow(this, layout, "bnOk", true);
  bnOk = buttons.Yes;
  bnCansel = buttons.No;
  setFixedSize(sizeHint());

  connect(bnOk, &QPushButton::clicked, this, &TfmInput30SourseIncome::OkClick);
  connect(bnCansel, &QPushButton::clicked, this, &QDialog::reject);
  connect(meItogIncomeSum, &TMaskedEdit::changed, this, [this] {
    const QString text = meItogIncomeSum->text();
    meTaxDiscount->setText(text.isEmpty() ? QString() : MoneyText(CalculatedTax(MoneyOfText(text))));
  });
}

void TfmInput30SourseIncome::Fill(const TDividendSource& s) {
  auto sum = [](Money m) { return m.IsZero() ? QString() : MoneyText(m); };
  fields_->SetSourseName(s.SourseName);
  fields_->SetINN(s.INN);
  fields_->SetKPP(s.KPP);
  meItogIncomeSum->setText(sum(s.IncomeSum));
  meEnrollTax->setText(sum(s.EnrollTax.RoundedToRoubles()));
  // After the dividends, so that the stored calculated tax survives.
  meTaxDiscount->setText(sum(s.TaxDiscount));
  meHoldSum->setText(sum(s.HoldSum.RoundedToRoubles()));
}

TDividendSource TfmInput30SourseIncome::Result() const {
  return {fields_->SourseName(),
          fields_->INN(),
          fields_->KPP(),
          MoneyOfText(meItogIncomeSum->text()),
          MoneyOfText(meHoldSum->text()),
          MoneyOfText(meTaxDiscount->text()),
          MoneyOfText(meEnrollTax->text())};
}

uint16_t TfmInput30SourseIncome::CheckData() {
  bool skippedAll = false;
  if (const uint16_t code = fields_->Check(prompter_, SectionName(), true, &skippedAll)) return code;
  if (skippedAll) return 0;
  const bool noDividends = meItogIncomeSum->text().isEmpty();
  const Money held = MoneyOfText(meHoldSum->text());
  const Money credited = MoneyOfText(meEnrollTax->text());
  if ((held + credited).IsZero()) return 0;
  if (noDividends || held > MoneyOfText(meItogIncomeSum->text())) {
    const int answer = prompter_.CheckError(this, SectionName(),
                                            QStringLiteral("Сумма дивидендов меньше суммы удержанного налога"));
    // With no dividends at all the dividends are what to correct.
    if (answer == check_answer::kFix) return noDividends ? 4 : 6;
  }
  return 0;
}

void TfmInput30SourseIncome::OkClick() {
  const uint16_t code = CheckData();
  if (code == 0) return accept();
  FocusError(code);
}

void TfmInput30SourseIncome::FocusError(uint16_t code) {
  switch (code) {
    case 1:
    case 2:
    case 3: fields_->FocusField(code); break;
    case 4: meItogIncomeSum->setFocus(); break;
    case 5: meEnrollTax->setFocus(); break;
    case 6: meHoldSum->setFocus(); break;
    default: break;
  }
}
