#pragma once
// The income and deduction code dictionary: the official income codes with
// their tax rate and the deductions (expenses) that may be claimed against
// each. The program carries it as a resource (an XML text in windows-1251,
// root IncomeDict); it is read once, on first use, and never changes.
//
// Attributes are kept as the dictionary writes them (texts), with the
// readings every screen needs beside them: a deduction's Rule() and an
// income's rate as a number.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "entry/income_entry_rules.h"

struct TDeductCodeEntry {
  QString Code;  // "0" is the row "Не предоставлять вычет"
  QString Name;
  QString Stav;  // normative percentage, a blank when there is none
  QString Visible, Enabled, Equivalent;  // "True" or "False"
  QString MaxSum;                        // ceiling in roubles, "0" for none

  TDeductionRule Rule() const;
};

struct TIncomeCodeEntry {
  QString Stav;  // tax rate in percent: "6", "13" or "35"
  QString Code;
  QString Name;
  QString SaleDate;  // "True" for a sale: the month of receipt is asked
  std::vector<TDeductCodeEntry> Deductions;  // in display order

  bool HasDeductions() const { return !Deductions.empty(); }
  bool IsSale() const { return SaleDate == QLatin1String("True"); }
  int Rate() const;  // blank reads 0
  TIncomeEntryRules::TIncomeInfo Info() const { return {HasDeductions(), IsSale()}; }
  const TDeductCodeEntry* FindDeduction(const QString& code) const;
};

class TIncomeDict {
 public:
  // Reads the dictionary text up to its first zero byte; nullopt when it is
  // not a well-formed dictionary.
  static std::optional<TIncomeDict> Read(const QByteArray& text);

  const std::vector<TIncomeCodeEntry>& Incomes() const { return incomes_; }
  const TIncomeCodeEntry* FindIncome(const QString& code) const;

 private:
  std::vector<TIncomeCodeEntry> incomes_;
};

// The program's own dictionary, read from its resource on first use. The
// resource is part of the program; a build without it cannot start screens
// that need it, so a missing or broken one aborts with a clear message.
const TIncomeDict& IncomeDictionary();
