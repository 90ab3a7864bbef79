#pragma once
// "Now" of an export: the file's identifier carries the time of day and the
// document its date.
//
// It is the local time, unless SOURCE_DATE_EPOCH is set (the reproducible-
// builds convention): then it is that instant in UTC, so two exports of the
// same declaration are equal byte for byte.

#include <stdexcept>
#include <string>

struct kTExportMoment {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
  bool operator==(const kTExportMoment&) const = default;
};

// A SOURCE_DATE_EPOCH that is not a whole number of seconds: the convention
// asks to fail rather than to fall back to the clock unnoticed.
class kEExportClock : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// epochValue: the variable's text, or nullptr when it is not set (an empty
// text counts as not set). Throws kEExportClock for a malformed value.
kTExportMoment ExportMomentFrom(const char* epochValue);

// ExportMomentFrom(getenv("SOURCE_DATE_EPOCH")).
kTExportMoment ExportNow();
