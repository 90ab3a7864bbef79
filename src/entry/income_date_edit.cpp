/*
 * Holds the date as a QDate limited to kYear and converts it to and from the program's day numbers
 * through dates::EncodeDate and DecodeDate. SetDay clamps a day outside kYear to an end of the
 * range, so a day in 2003 shows 31.12.2002.
 */
#include "entry/income_date_edit.h"

#include <cmath>

#include "base/date_time.h"

TIncomeDateEdit::TIncomeDateEdit(QWidget* parent) : QDateEdit(parent) {
  setCalendarPopup(true);
  setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  setDateRange(QDate(kYear, 1, 1), QDate(kYear, 12, 31));
  setDate(QDate(kYear, 1, 1));
}

double TIncomeDateEdit::Day() const {
  const QDate d = date();
  return dates::EncodeDate(d.year(), d.month(), d.day());
}

void TIncomeDateEdit::SetDay(double day) {
  int y = 0, m = 0, d = 0;
  dates::DecodeDate(day, y, m, d);
  if (y < kYear) setDate(minimumDate());
  else if (y > kYear) setDate(maximumDate());
  else setDate(QDate(y, m, d));
}

double TIncomeDateEdit::SwitchedOffDay(double today) {
  // floor drops the time-of-day fraction from today's day number.
  if (dates::YearOf(today) == kYear) return std::floor(today);
  return dates::EncodeDate(kYear, 1, 1);
}
