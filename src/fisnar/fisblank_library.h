#pragma once
// The real report library, libfisblank.so, behind the main window's
// TReportLibrary. Its errors are C++ exceptions that pass through unchanged.

#include "app/report_library.h"

class TFisblankLibrary : public TReportLibrary {
 public:
  void Report(const uint8_t* block, uint32_t size, int32_t mode) override;
  void PrintReport(const uint8_t* block, uint32_t size) override;
  void FileOut(QWidget* owner, const uint8_t* block, uint32_t size) override;
  std::string SummaryLines(const uint8_t* block, uint32_t size) override;
};
