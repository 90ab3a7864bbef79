#include "entry/input_13_sourse_income.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "entry/widget_values.h"

const QString& TfmInput13SourseIncome::SectionName() {
  static const QString name = QStringLiteral("Доходы, облагаемые по ставке 13%");
  return name;
}

TfmInput13SourseIncome::TfmInput13SourseIncome(QWidget* owner, TPrompter& prompter)
    : QDialog(owner), prompter_(prompter) {
  setObjectName(QStringLiteral("fmInput13SourseIncome"));
  setWindowTitle(QStringLiteral("Источник выплаты"));
  auto* layout = new QVBoxLayout(this);
  fields_ = new TSourceFields(this, 12);
  layout->addWidget(fields_);
  chbPrimaryWorkplase = new QCheckBox(QStringLiteral("Данный источник предоставлял стандартные вычеты"), this);
  chbPrimaryWorkplase->setObjectName(QStringLiteral("chbPrimaryWorkplase"));
  layout->addWidget(chbPrimaryWorkplase);
  const TYesNoButtons buttons = AddYesNoRow(this, layout, "bnOk");
  bnOk = buttons.Yes;
  bnCansel = buttons.No;
  setFixedSize(sizeHint());

  connect(bnOk, &QPushButton::clicked, this, &TfmInput13SourseIncome::OkClick);
  connect(bnCansel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfmInput13SourseIncome::PrimaryWorkplace() const { return chbPrimaryWorkplase->isChecked(); }
void TfmInput13SourseIncome::SetPrimaryWorkplace(bool on) { chbPrimaryWorkplase->setChecked(on); }

void TfmInput13SourseIncome::OkClick() {
  if (fields_->Check(prompter_, SectionName()) == 0) accept();
}
