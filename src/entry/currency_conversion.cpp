/*
 * Turns the currency section's field texts into Money and unit counts, treating unreadable text as
 * zero, and leaves the rouble arithmetic to mTCurrencyIncome::ToRoubles.
 */
#include "entry/currency_conversion.h"

#include "model/currency_income.h"

namespace currency_conversion {

Money FieldMoney(const QString& text) {
  return Money::Parse(text.trimmed().toStdString(), ',').value_or(Money());
}

uint32_t FieldUnits(const QString& text) {
  bool ok = false;
  const uint32_t units = text.trimmed().toUInt(&ok);
  return ok ? units : 0;
}

Money Roubles(const QString& amount, const QString& units, const QString& rate) {
  return mTCurrencyIncome::ToRoubles(FieldMoney(amount), FieldUnits(units), FieldMoney(rate));
}

QString MoneyText(Money value) {
  // The stored text's "." becomes the "," that FieldMoney parses with.
  return QString::fromStdString(value.ToStoredText()).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace currency_conversion
