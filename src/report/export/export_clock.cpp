#include "report/export/export_clock.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace {

kTExportMoment FromTm(const std::tm& t) {
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace

kTExportMoment ExportMomentFrom(const char* epochValue) {
  std::tm parts{};
  if (epochValue == nullptr || *epochValue == '\0') {
    std::time_t now = std::time(nullptr);
    localtime_r(&now, &parts);
    return FromTm(parts);
  }
  std::string_view text(epochValue);
  long long seconds = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // Negative instants and years past 9999 would not fit the four-digit year
  // of the file; the convention's value is a non-negative count anyway.
  if (ec != std::errc() || end != text.data() + text.size() || seconds < 0 ||
      seconds > 253402300799LL)
    throw kEExportClock("SOURCE_DATE_EPOCH: ожидается число секунд от 01.01.1970, задано \"" +
                        std::string(text) + "\"");
  std::time_t instant = static_cast<std::time_t>(seconds);
  gmtime_r(&instant, &parts);
  return FromTm(parts);
}

kTExportMoment ExportNow() { return ExportMomentFrom(std::getenv("SOURCE_DATE_EPOCH")); }
