/*
 * Forwards each report call to the library's free functions; SummaryLines also turns their
 * caller-sized buffer into a std::string.
 */
#include "fisnar/fisblank_library.h"

#include "report/runtime/fisblank_api.h"

void TFisblankLibrary::Report(const uint8_t* block, uint32_t size, int32_t mode) {
  ::Report(block, size, mode);
}

void TFisblankLibrary::PrintReport(const uint8_t* block, uint32_t size) {
  ::PrintReport(block, size);
}

void TFisblankLibrary::FileOut(QWidget* owner, const uint8_t* block, uint32_t size) {
  ::FileOut(owner, block, size);
}

std::string TFisblankLibrary::SummaryLines(const uint8_t* block, uint32_t size) {
  // The whole summary is about 2 KB; one call nearly always does.
  std::string text(4096, '\0');
  uint32_t length = ::SummaryLines(block, size, text.data(), static_cast<uint32_t>(text.size()));
  // A length at or past the buffer size means the text did not fit, so the call repeats with room
  // for length plus a terminator.
  if (length >= text.size()) {
    text.assign(size_t{length} + 1, '\0');
    length = ::SummaryLines(block, size, text.data(), static_cast<uint32_t>(text.size()));
  }
  // Drops the unused zeros after the text.
  text.resize(length);
  return text;
}
