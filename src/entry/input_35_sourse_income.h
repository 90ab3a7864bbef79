#pragma once
// TfmInput35SourseIncome: the dialog "Доход" of a source of incomes taxed at
// 35 % (prizes, winnings, interest above the norm...): its name, ИНН and КПП,
// one income code from the dictionary (35 % codes only) with its sum, the one
// deduction the code allows, and the tax withheld. TIncomeEntryRules (its
// 35 % variant) decides what the deduction becomes as the income changes.
//
// "Да" and Enter run the source check, then the income tests; a fault the
// user fixes focuses its control, and for a missing code opens the picker.
// "Нет" and Escape cancel.

#include <QDialog>

#include "entry/income_entry_rules.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TIncomeDict;
class TMaskedEdit;
class TPrompter;
class TSourceFields;

// What the dialog edits, as the source stores it.
struct TPrizeSource {
  QString SourseName, INN, KPP;
  uint32_t IncomeCode = 0;
  Money IncomeSum;
  uint32_t SubtractCode = 0;
  Money SubtractSum;
  Money HoldSum;
  bool operator==(const TPrizeSource&) const = default;
};

class TfmInput35SourseIncome : public QDialog {
  Q_OBJECT
 public:
  TfmInput35SourseIncome(QWidget* owner, TPrompter& prompter);

  static const QString& SectionName();

  void Fill(const TPrizeSource& source);
  TPrizeSource Result() const;

  // Runs the checks as "Да" does; returns the focus code of the fault the
  // user chose to fix (1 name, 2 ИНН, 3 КПП, 4 income code, 5 income sum,
  // 6 deduction code, 7 deduction sum, 8 tax withheld), or 0.
  uint16_t CheckData();

  TSourceFields* Fields() const { return fields_; }

  QLineEdit* pnlIncomeCod = nullptr;
  QPushButton* bnIncomeCod = nullptr;
  TMaskedEdit* meItogIncomeSum = nullptr;
  QLabel* lbSubtractCod = nullptr;
  QLineEdit* pnlSubtractCod = nullptr;
  QPushButton* bnSubtractCod = nullptr;
  QLabel* lbSubtractSum = nullptr;
  TMaskedEdit* meSubtractSum = nullptr;
  TMaskedEdit* meHoldSum = nullptr;
  QPushButton* bnOk = nullptr;
  QPushButton* bnCansel = nullptr;

 private:
  void Apply();
  void IncomeCodClick();
  void SubtractCodClick();
  void OkClick();
  void FocusError(uint16_t code);

  TPrompter& prompter_;
  const TIncomeDict& dict_;
  TIncomeEntryRules rules_{TIncomeEntryRules::TVariant::ThirtyFive};
  TSourceFields* fields_ = nullptr;
  bool applying_ = false;
};
