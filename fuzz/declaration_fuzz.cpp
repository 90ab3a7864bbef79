// Arbitrary bytes as a document block: loading must end in a storage error, a
// conversion error or the amount-range error, never in a crash; the dump
// walker must survive the same bytes. A document that loads goes the save
// path: it is written (or refused, when a text read from the bytes would hide
// a stream), the written block loads again, and writing that gives the same
// bytes once more.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "base/convert_error.h"
#include "base/money.h"
#include "model/declaration.h"
#include "storage/file_loader.h"
#include "storage/storage_errors.h"
#include "tools/dcltool/dcl_dump.h"

namespace {

bool Loads(mTDeclaration& d, const uint8_t* data, size_t size) {
  try {
    d.LoadFromBlock(data, static_cast<uint32_t>(size));
    return true;
  } catch (const mEPrivBase&) {
  } catch (const EConvertError&) {
  } catch (const EMoneyRange&) {
  }
  return false;
}

std::vector<uint8_t> Written(const mTDeclaration& d) {
  const uint64_t size = d.EstimateSize();
  mTFileLoader block = mTFileLoader::CreateInMemory(static_cast<uint32_t>(size));
  if (d.WriteDocument(block) != size) {
    std::fprintf(stderr, "written size differs from the estimate\n");
    std::abort();
  }
  return std::vector<uint8_t>(block.View(), block.View() + block.Size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::ostringstream sink;
  DumpDocument(std::vector<uint8_t>(data, data + size), sink);

  mTDeclaration d(37712);
  if (!Loads(d, data, size)) return 0;

  std::vector<uint8_t> first;
  try {
    first = Written(d);
  } catch (const mEPrivBase& e) {
    if (e.ErrorCode == storage_code::kShadowedStream) return 0;  // refused, nothing written
    std::fprintf(stderr, "a loaded document cannot be saved: %s (%u)\n", e.what(), e.ErrorCode);
    std::abort();
  }
  mTDeclaration again(37712);
  if (!Loads(again, first.data(), first.size())) {
    std::fprintf(stderr, "a saved document does not load\n");
    std::abort();
  }
  if (Written(again) != first) {
    std::fprintf(stderr, "save, load, save changed the bytes\n");
    std::abort();
  }
  return 0;
}
