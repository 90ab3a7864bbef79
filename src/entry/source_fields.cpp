#include "entry/source_fields.h"

#include <QGridLayout>
#include <QLabel>

#include "entry/masked_edit.h"
#include "entry/primary_check.h"
#include "entry/prompter.h"

TSourceFields::TSourceFields(QWidget* parent, int innLength) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  auto addField = [&](const QString& caption, TMaskedEdit* field, const char* name, int row, int span) {
    field->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    field->setAccessibleName(caption.chopped(1));  // the caption without its colon
    grid->addWidget(label, row, 0, 1, 2);
    grid->addWidget(field, row + 1, 0, 1, span);
    return field;
  };
  meSourseName = addField(QStringLiteral("Наименование источника выплаты:"),
                          new TMaskedEdit(TMaskedEdit::edtNone, 72, 0, this), "meSourseName", 0, 2);
  meSourseName->setMinimumWidth(360);
  auto* numbers = new QGridLayout();
  meINN = new TMaskedEdit(TMaskedEdit::edtDigital, static_cast<uint16_t>(innLength), 0, this);
  meKPP = new TMaskedEdit(TMaskedEdit::edtDigital, 9, 0, this);
  auto* lbINN = new QLabel(QStringLiteral("ИНН:"), this);
  auto* lbKPP = new QLabel(QStringLiteral("КПП:"), this);
  meINN->setObjectName(QStringLiteral("meINN"));
  meKPP->setObjectName(QStringLiteral("meKPP"));
  meINN->setAccessibleName(QStringLiteral("ИНН"));
  meKPP->setAccessibleName(QStringLiteral("КПП"));
  lbINN->setBuddy(meINN);
  lbKPP->setBuddy(meKPP);
  meINN->setMaximumWidth(130);
  meKPP->setMaximumWidth(110);
  numbers->addWidget(lbINN, 0, 0);
  numbers->addWidget(meINN, 0, 1);
  numbers->addWidget(lbKPP, 0, 2);
  numbers->addWidget(meKPP, 0, 3);
  numbers->setColumnStretch(4, 1);
  grid->addLayout(numbers, 2, 0, 1, 2);
}

QString TSourceFields::SourseName() const { return meSourseName->text(); }
QString TSourceFields::INN() const { return meINN->text(); }
QString TSourceFields::KPP() const { return meKPP->text(); }
void TSourceFields::SetSourseName(const QString& name) { meSourseName->setText(name); }
void TSourceFields::SetINN(const QString& inn) { meINN->setText(inn); }
void TSourceFields::SetKPP(const QString& kpp) { meKPP->setText(kpp); }

uint16_t TSourceFields::Check(TPrompter& prompter, const QString& section, bool dividend, bool* skippedAll) {
  const uint16_t code =
      dividend ? CheckDividendSource(prompter, window(), section, SourseName(), KPP(), INN(), skippedAll)
               : CheckSource(prompter, window(), section, SourseName(), KPP(), INN(), skippedAll);
  FocusField(code);
  return code;
}

void TSourceFields::FocusField(uint16_t code) {
  switch (code) {
    case 1: meSourseName->setFocus(); break;
    case 2: meINN->setFocus(); break;
    case 3: meKPP->setFocus(); break;
    default: break;
  }
}
