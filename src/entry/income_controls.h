#pragma once
// TIncomeControls: the income code, income sum, deduction code and deduction
// sum (and, for the 13 % income, the month of a sale) of the dialogs that
// enter one income from the code dictionary. TIncomeEntryRules decides,
// action by action, which controls take input and what the deduction sum
// becomes; this class passes the user's actions in (a code picked, a sum
// typed) and mirrors the rules onto the controls. The controls are the
// dialog's, from its form.
//
// The fields are not bound one by one: the rules hold them together (a new
// income resets the deduction, a typed income recomputes it), so the entry
// goes in and out whole, as a TIncomeEntryValues.

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "entry/income_entry_rules.h"

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class TIncomeDict;
struct TIncomeCodeEntry;
class TMaskedEdit;
class TPrompter;

struct TIncomeWidgets {
  QLineEdit* IncomeCode;
  QPushButton* PickIncome;
  TMaskedEdit* IncomeSum;
  QLabel* DeductionLabel;
  QLineEdit* DeductionCode;
  QPushButton* PickDeduction;
  QLabel* DeductionSumLabel;
  TMaskedEdit* DeductionSum;
  QLabel* SaleMonthLabel = nullptr;  // the 13 % income only
  TMaskedEdit* SaleMonth = nullptr;
};

// What the income tests read: the entry as the controls show it (an empty
// sum field is no sum).
struct TIncomeShown {
  std::optional<Money> Income, Deduction;
  bool NoCode = false;
  bool NoDeduction = false;
  bool NeedsDeduction = false;  // the income has deductions and none is chosen
  bool Typed = false;           // the user types the deduction sum and did
  TIncomeEntryValues Values;
};

class TIncomeControls : public QObject {
  Q_OBJECT
 public:
  // rate: the dictionary's rate of the incomes offered ("13", "35").
  TIncomeControls(QDialog* dialog, TPrompter& prompter, TIncomeEntryRules::TVariant variant,
                  const QString& rate, const TIncomeWidgets& widgets);

  // Fills the controls from a stored entry; the dictionary's name of its
  // income code, or nullopt for a code the dictionary does not have.
  std::optional<QString> Fill(const TIncomeEntryValues& entry);

  // The pickers (the "..." buttons): whether another code was chosen. The
  // code fields take a typed code as the same choice (typed_code.h).
  bool PickIncome();
  bool PickDeduction();

  // Where the user goes to fix a fault of the entry, in this order: the
  // income code (its field focused and its picker opened), the income sum,
  // the deduction code (the same), the deduction sum; each with the control
  // the fault points to, beside which the check box stands.
  std::array<std::pair<QWidget*, std::function<void()>>, 4> FaultFocus();

  const TIncomeEntryRules& Rules() const { return rules_; }
  TIncomeShown Shown() const;

 signals:
  // Another income was picked; name is the dictionary's.
  void IncomeChosen(const QString& name);

 private:
  void Apply();
  bool ChooseIncome(const TIncomeCodeEntry& income);
  bool ChooseDeduction(const QString& code, const TDeductionRule& rule);
  bool TypeIncome(const QString& typed);
  bool TypeDeduction(const QString& typed);

  QDialog* dialog_;
  TPrompter& prompter_;
  const TIncomeDict& dict_;
  QString rate_;
  TIncomeWidgets w_;
  TIncomeEntryRules rules_;
  bool applying_ = false;
};
