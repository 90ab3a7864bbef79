#pragma once
// The two optional reference files read from beside the program:
// "InspectionNumbers.xml" (the tax inspections) and "CurrencyRates.xml" (the
// exchange rates). Only the elements and attributes below are read; anything
// else in the files is ignored. The character encoding is the one the file
// declares (the supplier's files are in windows-1251).
//
// A file that is missing or not well-formed XML is treated as absent:
// the loaders return nullopt and the program goes on without it.

#include <QString>
#include <optional>
#include <vector>

#include "base/money.h"

struct TInspectionEntry {
  QString Code;  // the "Code" attribute
  QString Name;  // the element's text
};

// The children of the document element, in file order.
std::optional<std::vector<TInspectionEntry>> LoadInspectionNumbers(const QString& fileName);

struct TCurrencyQuote {
  QString DateText;            // "dd.mm.yyyy" as written
  std::optional<double> Date;  // day number; none when the text is not a date
  QString RateText;            // with "," as written
};

struct TCurrencyEntry {
  QString Code;  // compared as text with what the user types
  QString Name;
  QString QuantityText;  // units the rate refers to
  std::vector<TCurrencyQuote> Quotes;  // in file order
};

class TCurrencyRates {
 public:
  std::vector<TCurrencyEntry> Currencies;  // in file order

  // The first currency whose code equals code, or nullptr.
  const TCurrencyEntry* FindCurrency(const QString& code) const;
  // The quotation of a currency for the day of date (a time of day is
  // ignored): the first one dated exactly on that day; else the last one
  // before it in file order; nullptr when all are later or there are none.
  // A quotation whose date is not a date is passed over, so one bad line of
  // the supplier's file costs only that quotation.
  static const TCurrencyQuote* FindRate(const TCurrencyEntry& currency, double date);
  const TCurrencyQuote* FindRate(const QString& code, double date) const;
};

std::optional<TCurrencyRates> LoadCurrencyRates(const QString& fileName);
