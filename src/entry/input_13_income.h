#pragma once
// TfmInput13Income: the dialog "Сведения о доходе" for one income of a 13 %
// source: the income code and name from the code dictionary, the income sum,
// the deduction (expense) code and sum where the income allows one, and the
// month of receipt of a sale. TIncomeEntryRules decides, action by action,
// which fields take input and what the deduction sum becomes; the dialog
// only mirrors it onto its controls.
//
// "Да" and Enter check the entry (one dialog per fault: fix, skip, skip
// all); a fault the user fixes focuses its control, and for a missing code
// opens the picker again. "Нет" and Escape cancel. Skipped faults let the
// dialog close with OK: the frame then ignores an income without a code.
//
// The month of receipt is asked nowhere on screen (the field stays hidden);
// an income filled from a stored sale keeps its month, a stored 0 reading 1.

#include <QDialog>

#include "entry/income_entry_rules.h"
#include "model/sourse_income_info.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TMaskedEdit;
class TPrompter;
class TIncomeDict;

class TfmInput13Income : public QDialog {
  Q_OBJECT
 public:
  // A new income.
  TfmInput13Income(QWidget* owner, TPrompter& prompter);
  // An income filled from a stored entry.
  TfmInput13Income(QWidget* owner, TPrompter& prompter, const mTSourseIncome& entry);

  static const QString& SectionName();

  // The entry as the dialog holds it now (empty fields are 0).
  mTSourseIncome Result() const;
  const TIncomeEntryRules& Rules() const { return rules_; }

  // Runs the check as "Да" does; returns the focus code of the fault the
  // user chose to fix, or 0.
  uint16_t CheckData();

  QLineEdit* pnlIncomeCod = nullptr;
  QPushButton* bnIncomeCod = nullptr;
  QLabel* lbIncomeSum = nullptr;
  TMaskedEdit* meIncomeSum = nullptr;
  QLabel* lbSubtractCod = nullptr;
  QLineEdit* pnlSubtractCod = nullptr;
  QPushButton* bnSubtractCod = nullptr;
  QLabel* lbSubtractSum = nullptr;
  TMaskedEdit* meSubtractSum = nullptr;
  QLabel* lbPropSale = nullptr;
  TMaskedEdit* mePropSale = nullptr;
  QPushButton* bnYes = nullptr;
  QPushButton* bnCansel = nullptr;

 private:
  void BuildLayout();
  void Apply();
  void IncomeCodClick();
  void SubtractCodClick();
  void YesClick();
  void FocusError(uint16_t code);

  TPrompter& prompter_;
  const TIncomeDict& dict_;
  TIncomeEntryRules rules_;
  QString incomeName_;
  bool applying_ = false;
};
