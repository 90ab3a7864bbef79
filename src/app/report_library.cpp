/*
 * Hands a declaration to the report library as one in-memory document block. WithBlock writes the
 * declaration into a loader sized from EstimateSize, then passes the loader's view and size to the
 * given call. The four public functions differ only in which library call they make. The loader
 * lives on WithBlock's stack, so the block goes away when the call returns or throws.
 */
#include "app/report_library.h"

#include <limits>

#include "model/declaration.h"
#include "storage/file_loader.h"

namespace {

template <class Call>
void WithBlock(const mTDeclaration& declaration, Call call) {
  const uint64_t size = declaration.EstimateSize();
  // The library takes the size as uint32_t, so a larger estimate throws before any block is made.
  if (size > std::numeric_limits<uint32_t>::max())
    throw mEMemoryAllocate(storage_msg::kOutOfMemory, storage_code::kWritePastEnd);
  mTFileLoader loader = mTFileLoader::CreateInMemory(static_cast<uint32_t>(size));
  declaration.WriteDocument(loader);
  call(loader.View(), loader.Size());
}

}  // namespace

void PreviewReport(TReportLibrary& library, const mTDeclaration& declaration, bool passed) {
  WithBlock(declaration, [&](const uint8_t* block, uint32_t size) {
    // passed true gives mode 1, which lets the preview print; false gives 0.
    library.Report(block, size, passed ? 1 : 0);
  });
}

void PrintReport(TReportLibrary& library, const mTDeclaration& declaration) {
  WithBlock(declaration,
            [&](const uint8_t* block, uint32_t size) { library.PrintReport(block, size); });
}

void ExportReport(TReportLibrary& library, QWidget* owner, const mTDeclaration& declaration) {
  WithBlock(declaration,
            [&](const uint8_t* block, uint32_t size) { library.FileOut(owner, block, size); });
}

std::string DeclarationSummary(TReportLibrary& library, const mTDeclaration& declaration) {
  std::string text;
  WithBlock(declaration,
            [&](const uint8_t* block, uint32_t size) { text = library.SummaryLines(block, size); });
  return text;
}
