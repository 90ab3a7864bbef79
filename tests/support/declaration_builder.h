#pragma once
// The one way the tests build declarations: a fresh declaration of 1 April
// 2003 with the sections a test wants and nothing granted, the records a test
// adds one call each, and the document block the program would hand to the
// report library. The rich data sets of the model, form and export tests are
// made with these pieces.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "base/money.h"
#include "model/declaration.h"

namespace test_support {

inline constexpr double kToday = 37712;  // 1 April 2003

// A Windows-1251 text, as the model and the document keep texts.
std::string W(const char* utf8);
inline Money R(int64_t roubles) { return Money::FromRoubles(roubles); }
// Roubles and kopecks as text, e.g. M("1234.56").
Money M(const char* text);

// A declaration of kToday with the sections set and the standard deductions
// switched off, so that only what a test adds is computed.
mTDeclaration NewDeclaration(uint8_t sections);
// Inspection 7701 and a named male taxpayer with the ИНН 123456789047.
void NameTaxpayer(mTDeclaration& d);
// A taxpayer the personal-data checks all pass: name, passport, dates,
// region and street.
void CompleteTaxpayer(mTDeclaration& d);

// An income item of a 13 % payer.
struct Item {
  uint32_t income = 0;
  Money sum = {};
  uint32_t deduct = 0;
  Money deductSum = {};
  uint32_t percent = 0;
  std::string name = {};  // Windows-1251
};

// A 13 % payer with no incomes yet (name in Windows-1251).
mTThirteenPercent& AddPayer(mTDeclaration& d, std::string inn, std::string kpp, std::string name,
                            Money hold = {});
void AddIncome(mTThirteenPercent& p, const Item& item);
// A 13 % payer "ООО Источник" with its incomes.
mTThirteenPercent& AddThirteen(mTDeclaration& d, std::initializer_list<Item> items, Money hold = {},
                               std::string inn = "7701000001");
// A foreign-currency income (texts in Windows-1251); the rouble sums follow
// from the rate.
struct Currency {
  uint32_t stav = 0;
  uint32_t income = 0;
  std::string source = {};
  std::optional<double> date = {};  // none: the record's own, 1 January 2002
  std::string currencyCode = {}, currencyName = {};
  Money rate = {};
  uint32_t units = 1;
  Money sum = {}, tax = {};
  uint32_t deduct = 0;
  Money deductSum = {};
};
mTCurrencyIncome& AddCurrencyIncome(mTDeclaration& d, const Currency& c);
// A foreign-currency income in dollars at a rate of 1 rouble per unit, so
// that the rouble sums are exactly the ones given.
mTCurrencyIncome& AddCurrency(mTDeclaration& d, uint32_t stav, uint32_t income, Money roubles,
                              Money taxRoubles = {}, uint32_t deduct = 0, Money deductSum = {});
// A source of incomes at 35 % (names in Windows-1251).
struct Prize {
  std::string inn = {}, kpp = {}, name = {};
  uint32_t income = 2740;  // an advertising prize
  Money sum = {};
  uint32_t deduct = 0;
  Money deductSum = {};
  Money hold = {};
};
mTThirtyFivePercent& AddPrize(mTDeclaration& d, const Prize& prize);
// An advertising prize of "ЗАО Реклама", with deduction 505 when one is
// given.
mTThirtyFivePercent& AddThirtyFive(mTDeclaration& d, Money income, Money deduction = {}, Money hold = {});
// A payer of dividends (code 1010; name in Windows-1251).
mTThirtyPercent& AddDividends(mTDeclaration& d, std::string inn, std::string kpp, std::string name,
                              Money dividends, Money hold = {});
// Dividends of "ОАО Дивиденды".
mTThirtyPercent& AddThirty(mTDeclaration& d, Money dividends, Money hold = {});
// A business activity with its income for the period and no documented
// expenses, so ResultExpense is the expenses.
mTBusinessIncome& AddBusiness(mTDeclaration& d, Money income, Money resultExpense = {});

// The document block, exactly as the program writes it.
std::vector<uint8_t> ToBlock(const mTDeclaration& d);

}  // namespace test_support
