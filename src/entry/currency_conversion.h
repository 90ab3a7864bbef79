#pragma once
// The sums of the foreign-currency section worked out from the texts its
// fields hold: the amount in currency, the number of currency units the rate
// is quoted for, and the rate in roubles for that many units. Kept apart from
// the widgets so that one table of cases tests the arithmetic.
//
// Field texts are read as the program writes them: digits with "," as the
// decimal separator; an empty or unreadable text counts as 0.

#include <QString>
#include <cstdint>

#include "base/money.h"

namespace currency_conversion {

// A money field's text; 0 when empty.
Money FieldMoney(const QString& text);
// A count field's text (units); 0 when empty.
uint32_t FieldUnits(const QString& text);

// The amount in roubles: amount / units * rate rounded to kopecks, ties to
// the even kopeck, by the same rule the declaration derives its stored rouble
// sums with; 0 when the amount, the units or the rate is empty or 0.
Money Roubles(const QString& amount, const QString& units, const QString& rate);

// A money value as the fields and panels show it: "25000", "31,85", "0".
QString MoneyText(Money value);

}  // namespace currency_conversion
