#pragma once
// The export of a document block as the electronic declaration: what the
// library's FileOut does once it has the block.
//
// Builds the report model and the summaries from the block; a declaration
// without any income has nothing to export. Otherwise asks chooseDirectory
// for the directory (the user may cancel), composes the lines and writes the
// file there, replacing a file of the same name.
//
// Messages are UTF-8, for the message box or the terminal:
//   "Отсутствуют данные для выгрузки."  nothing written, no directory asked;
//   ""                                    the user chose no directory;
//   "Сформирован файл <directory>/<name>" the file is written.
//
// Throws what the storage reader throws for a damaged block (mEPrivBase,
// EConvertError), kEExportWrite when the directory does not exist or the file
// cannot be written (no half file is left), kEExportClock for a malformed
// SOURCE_DATE_EPOCH, and kEExportSummary when an amount is outside the range
// the calculation supports.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "report/export/export_clock.h"

// nullopt: the choice was cancelled.
using kTDirectoryChooser = std::function<std::optional<std::filesystem::path>()>;

class kEExportSummary : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct kTExportResult {
  std::string Message;
  std::filesystem::path File;  // empty when no file was written
};

kTExportResult ExportDeclaration(const uint8_t* block, uint32_t size,
                                 const kTDirectoryChooser& chooseDirectory,
                                 const kTExportMoment& now);

// The same with "now" from ExportNow(), returning the message alone.
std::string ExportDeclaration(const uint8_t* block, uint32_t size,
                              const kTDirectoryChooser& chooseDirectory);

inline constexpr const char* kExportNoData = "Отсутствуют данные для выгрузки.";
inline constexpr const char* kExportDone = "Сформирован файл ";
