/*
 * Encodes the two end days of the filing range and clamps a given day number into it.
 */
#include "model/filing_date.h"

#include <algorithm>

#include "base/date_time.h"

double FirstFilingDate() {
  return dates::EncodeDate(2001, 1, 1);
}

double LastFilingDate() {
  return dates::EncodeDate(2005, 1, 1);
}

double FilingDateWithinRange(double day) {
  return std::clamp(day, FirstFilingDate(), LastFilingDate());
}
