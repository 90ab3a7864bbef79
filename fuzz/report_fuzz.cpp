// Arbitrary bytes as the block the report library is handed: building the
// report model must end in a storage or conversion error, never in a crash;
// a model that builds goes through the summaries, the summary text, the
// electronic declaration's lines and file bytes, and the printed form's pages.
// A block the program's own model also loads is written again by it, and the
// report of that block must say exactly what the first one said: both readers
// read the same bytes in the same way.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/convert_error.h"
#include "base/money.h"
#include "model/declaration.h"
#include "report/export/export_file.h"
#include "report/export/export_lines.h"
#include "report/form/sheets.h"
#include "report/model/dan_log.h"
#include "report/model/summary_text.h"
#include "report/model/svod_sum.h"
#include "storage/file_loader.h"
#include "storage/storage_errors.h"

namespace {

const kTExportMoment kMoment{2003, 4, 1, 12, 0, 0};

// Everything the library makes of a block, as text; empty when the block is
// refused as a damaged document.
std::string Report(const uint8_t* data, size_t size, bool withForm) {
  std::unique_ptr<kTDanLog> log;
  try {
    log = kTDanLog::Build(data, static_cast<uint32_t>(size));
  } catch (const mEPrivBase&) {
    return {};
  } catch (const EConvertError&) {
    return {};
  }
  kTSvodSum sum;
  if (!sum.Compute(*log)) {
    if (sum.FailureMessage().empty()) {
      std::fprintf(stderr, "a failed summary without a message\n");
      std::abort();
    }
    return "failed: " + sum.FailureMessage();
  }
  std::string text = SummaryText(*log, sum);
  const std::vector<std::string> lines = ComposeExportLines(*log, sum, kMoment);
  text += EncodeExportFile(lines);
  if (withForm && log->TotalPages <= 64) {
    const form::FormContext ctx{*log, sum};
    int pages = 0;
    for (int part = 0; part < form::kPartCount; ++part)
      pages += form::BuildPartSheets(ctx, part, 1, INT32_MAX, [](form::Page&&) {});
    if (pages != log->TotalPages) {
      std::fprintf(stderr, "%d pages built, %d counted\n", pages, log->TotalPages);
      std::abort();
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string first = Report(data, size, true);

  mTDeclaration d(37712);
  try {
    d.LoadFromBlock(data, static_cast<uint32_t>(size));
  } catch (const mEPrivBase&) {
    return 0;
  } catch (const EConvertError&) {
    return 0;
  } catch (const EMoneyRange&) {
    return 0;
  }
  if (d.FromOtherProgram()) return 0;  // the program keeps its personal data only
  std::vector<uint8_t> written;
  try {
    const uint64_t n = d.EstimateSize();
    mTFileLoader block = mTFileLoader::CreateInMemory(static_cast<uint32_t>(n));
    d.WriteDocument(block);
    written.assign(block.View(), block.View() + block.Size());
  } catch (const mEPrivBase&) {
    return 0;  // refused at saving (a text that would hide a stream)
  }
  const std::string again = Report(written.data(), written.size(), false);
  if (first.empty() || again != first) {
    std::fprintf(stderr, "the program's model loads the block, the report %s\n",
                 first.empty() ? "refuses it" : "of its saved form differs");
    std::abort();
  }
  return 0;
}
