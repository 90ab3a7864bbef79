#pragma once
// The report library as the main window sees it: preview, print and export
// of a declaration handed over as a document block, and the summary lines
// the window's result shows. The program binds the
// real libfisblank.so (see src/fisnar); tests put a fake in its place.
//
// Errors of the library leave these calls as exceptions (std::exception);
// the main window shows them after enabling itself again.

#include <cstdint>
#include <string>

class QWidget;
class mTDeclaration;

class TReportLibrary {
 public:
  virtual ~TReportLibrary() = default;
  // Mode 1 lets the preview print; 0 shows it without printing.
  virtual void Report(const uint8_t* block, uint32_t size, int32_t mode) = 0;
  virtual void PrintReport(const uint8_t* block, uint32_t size) = 0;
  virtual void FileOut(QWidget* owner, const uint8_t* block, uint32_t size) = 0;
  // Every summary line as `fisblank summary` prints it: "<key> <value>" a
  // line, UTF-8. Shows nothing.
  virtual std::string SummaryLines(const uint8_t* block, uint32_t size) = 0;
};

// The hand-offs: each writes the declaration into a memory block of exactly
// its stored size, calls the library and frees the block after the call
// returned, also when it threw.
void PreviewReport(TReportLibrary& library, const mTDeclaration& declaration, bool passed);
void PrintReport(TReportLibrary& library, const mTDeclaration& declaration);
void ExportReport(TReportLibrary& library, QWidget* owner, const mTDeclaration& declaration);
// The summary lines of the declaration as it stands, by the same hand-off.
std::string DeclarationSummary(TReportLibrary& library, const mTDeclaration& declaration);
