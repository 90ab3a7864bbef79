/*
 * Converts between calendar dates and the program's day numbers, whose day 0 is 30.12.1899. Both
 * directions count days from 1970-01-01 with the civil-calendar routines and shift by the fixed
 * offset kEpoch. Decoding first clamps to the supported range and drops the time of day. Parsing
 * and formatting of the short form sit on EncodeDate and DecodeDate, and Today encodes the local
 * date.
 */
#include "base/date_time.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace dates {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1..12. IsValidDate tests the month first, and && short-circuits before this index.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from civil (Howard Hinnant's algorithm), relative to 1970-01-01.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day closes a year; January and February belong to
  // the year before.
  y -= m <= 2;
  // Floors towards minus infinity, so years before 0 fall into the right 400-year era of 146097
  // days.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// 30.12.1899 relative to 1970-01-01.
const long long kEpoch = DaysFromCivil(1899, 12, 30);

}  // namespace

bool IsValidDate(int y, int m, int d) {
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

double EncodeDate(int y, int m, int d) {
  return static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) -
                             kEpoch);
}

void DecodeDate(double date, int& y, int& m, int& d) {
  // A date read from a damaged document can be anything; keep it within the
  // calendar the program knows (01.01.0001 .. 31.12.9999) so every caller gets
  // a real day, month and year.
  constexpr double kFirst = -693593, kLast = 2958465;
  // The negated comparison also catches NaN, which becomes day 0 (30.12.1899). Any other value
  // below the range becomes 01.01.0001.
  if (!(date >= kFirst)) date = std::isnan(date) ? 0 : kFirst;
  if (date > kLast) date = kLast;
  // The whole-day part; time of day never moves the date.
  long long days = static_cast<long long>(std::trunc(date));
  // Truncation moves negative fractions towards zero: -0.5 decodes as day 0, not day -1.
  CivilFromDays(days + kEpoch, y, m, d);
}

int YearOf(double date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  return y;
}
int MonthOf(double date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  return m;
}
int DayOf(double date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  return d;
}

double Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r writes into local instead of a shared buffer. The date follows the process's time
  // zone.
  localtime_r(&now, &local);
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::optional<double> ParseShortDate(std::string_view t, char sep) {
  size_t b = 0, e = t.size();
  while (b < e && static_cast<unsigned char>(t[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(t[e - 1]) <= ' ') --e;
  int parts[3] = {0, 0, 0};
  int lens[3] = {0, 0, 0};
  int k = 0;
  for (size_t i = b; i < e; ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      if (lens[k] >= 4) return std::nullopt;
      parts[k] = parts[k] * 10 + (c - '0');
      ++lens[k];
    } else if (c == sep && k < 2 && lens[k] > 0) {
      ++k;
    } else {
      return std::nullopt;
    }
  }
  if (k != 2 || lens[2] == 0) return std::nullopt;
  int y = parts[2];
  // Only one- or two-digit years are shifted: 49 gives 2049 and 50 gives 1950. "002" is three
  // digits, so it stays year 2.
  if (lens[2] <= 2) y += y < 50 ? 2000 : 1900;
  if (!IsValidDate(y, parts[1], parts[0])) return std::nullopt;
  return EncodeDate(y, parts[1], parts[0]);
}

std::string FormatShortDate(double date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  char buf[16];
  // Years below 1000 are zero-padded; year 5 prints as 0005.
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d, m, y);
  return buf;
}

}  // namespace dates
