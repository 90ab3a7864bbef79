#pragma once
// TfmInput30SourseIncome: the dialog "Доход" of a dividend payer: its name,
// ИНН (ten digits: an organisation) and КПП, the dividends and the tax it
// withheld. The tax calculated at 30 % and the tax accepted for credit are
// kept with the source but not shown.
//
// "Да" and Enter run the dividend payer's source check, then the test that
// the dividends cover the tax; a fault the user fixes focuses its field.
// "Нет" and Escape cancel.

#include <QDialog>

#include "base/money.h"

class QLabel;
class QPushButton;
class TMaskedEdit;
class TPrompter;
class TSourceFields;

// What the dialog edits, as the source stores it.
struct TDividendSource {
  QString SourseName, INN, KPP;
  Money IncomeSum, HoldSum, TaxDiscount, EnrollTax;
  bool operator==(const TDividendSource&) const = default;
};

class TfmInput30SourseIncome : public QDialog {
  Q_OBJECT
 public:
  TfmInput30SourseIncome(QWidget* owner, TPrompter& prompter);

  static const QString& SectionName();
  // The tax at 30 % on dividends, in whole roubles (half a rouble rounds up).
  static Money CalculatedTax(Money dividends);

  void Fill(const TDividendSource& source);
  TDividendSource Result() const;

  // Runs the checks as "Да" does; returns the focus code of the fault the
  // user chose to fix (1 name, 2 ИНН, 3 КПП, 4 dividends, 5 tax accepted for
  // credit, 6 tax withheld), or 0.
  uint16_t CheckData();

  TSourceFields* Fields() const { return fields_; }

  TMaskedEdit* meItogIncomeSum = nullptr;
  TMaskedEdit* meHoldSum = nullptr;
  QLabel* lbTaxDiscount = nullptr;
  TMaskedEdit* meTaxDiscount = nullptr;
  QLabel* lbEnrollTax = nullptr;
  TMaskedEdit* meEnrollTax = nullptr;
  QPushButton* bnOk = nullptr;
  QPushButton* bnCansel = nullptr;

 private:
  void OkClick();
  void FocusError(uint16_t code);

  TPrompter& prompter_;
  TSourceFields* fields_ = nullptr;
};
