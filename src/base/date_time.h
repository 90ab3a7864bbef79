#pragma once
// Dates as the program keeps them: a double counting days since 30.12.1899,
// the fraction being the time of day.

#include <optional>
#include <string>
#include <string_view>

namespace dates {


bool IsValidDate(int year, int month, int day);
// Day number of a calendar date (proleptic Gregorian). The date must be valid.
double EncodeDate(int year, int month, int day);
// Calendar date of the whole-day part of a day number. Values outside
// 01.01.0001 .. 31.12.9999 (or not a number) are held to the nearest end
// (NaN: 30.12.1899).
void DecodeDate(double date, int& year, int& month, int& day);
int YearOf(double date);
int MonthOf(double date);
int DayOf(double date);
// The local date today, as a whole day number.
double Today();

// A date in the short format "dd.mm.yyyy" with the given separator: day, month
// and year fields of one or more digits (a two-digit year falls in 1950..2049).
std::optional<double> ParseShortDate(std::string_view text, char dateSeparator);
// "dd.mm.yyyy" with ".".
std::string FormatShortDate(double date);

}  // namespace dates
