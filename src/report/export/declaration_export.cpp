/*
 * Turns a stored block into the declaration file in a fixed order: model, summaries, data check,
 * directory choice, then compose, encode and replace. The short overload takes its moment from
 * ExportNow and returns only the message.
 */
#include "report/export/declaration_export.h"

#include <system_error>

#include "report/export/export_file.h"
#include "report/export/export_lines.h"
#include "report/model/dan_log.h"
#include "report/model/svod_sum.h"

kTExportResult ExportDeclaration(const uint8_t* block, uint32_t size,
                                 const kTDirectoryChooser& chooseDirectory,
                                 const kTExportMoment& now) {
  std::unique_ptr<kTDanLog> log = kTDanLog::Build(block, size);
  kTSvodSum sum;
  // Summaries are checked first, so an amount out of range throws even when sheet 02 is empty.
  if (!sum.Compute(*log)) throw kEExportSummary(sum.FailureMessage());
  if (log->SheetCount[kSheet02] == 0) return {kExportNoData, {}};

  std::optional<std::filesystem::path> directory = chooseDirectory();
  if (!directory || directory->empty()) return {};
  std::error_code ec;
  // Passing ec keeps is_directory from throwing; any error counts as a missing directory.
  if (!std::filesystem::is_directory(*directory, ec))
    throw kEExportWrite("Директория " + directory->string() + " не существует");

  const std::filesystem::path file = *directory / ExportFileName(log->Person.INN);
  WriteFileReplacing(file, EncodeExportFile(ComposeExportLines(*log, sum, now)));
  return {kExportDone + file.string(), file};
}

std::string ExportDeclaration(const uint8_t* block, uint32_t size,
                              const kTDirectoryChooser& chooseDirectory) {
  return ExportDeclaration(block, size, chooseDirectory, ExportNow()).Message;
}
