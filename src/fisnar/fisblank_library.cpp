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
