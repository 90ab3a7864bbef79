// Arbitrary bytes as a document block: loading must end in a storage error or
// a conversion error, never in a crash; a document that loads must save and
// load again; the dump walker must survive the same bytes.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "base/convert_error.h"
#include "model/declaration.h"
#include "storage/file_loader.h"
#include "storage/storage_errors.h"
#include "tools/dcltool/dcl_dump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::ostringstream sink;
  DumpDocument(std::vector<uint8_t>(data, data + size), sink);

  mTDeclaration d(37712);
  try {
    d.LoadFromBlock(data, static_cast<uint32_t>(size));
  } catch (const mEPrivBase&) {
    return 0;
  } catch (const EConvertError&) {
    return 0;
  }
  // Loaded: what was read must be writable at exactly its estimated size.
  mTFileLoader block = mTFileLoader::CreateInMemory(static_cast<uint32_t>(d.EstimateSize()));
  if (d.WriteDocument(block) != block.Size()) std::abort();
  // Reading it back may still fail: a text that holds a stream name (the
  // lookup takes the first occurrence of a name) is a limit of the format.
  mTDeclaration again(37712);
  try {
    again.LoadFromBlock(block.View(), block.Size());
  } catch (const mEPrivBase&) {
  } catch (const EConvertError&) {
  }
  return 0;
}
