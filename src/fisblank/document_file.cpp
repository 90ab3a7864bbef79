// Reading a document file into the block the library is handed, and the one
// way every subcommand reports a document it cannot process.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>

#include "base/convert_error.h"
#include "commands.h"
#include "storage/storage_errors.h"

namespace fisblank {

bool ReadWholeFile(const std::string& fileName, std::vector<unsigned char>& bytes,
                   std::string& error) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(fileName.c_str(), "rb"), &std::fclose);
  if (!f) {
    error = "Ошибка чтения файла: " + fileName + " (" + std::strerror(errno) + ")";
    return false;
  }
  bytes.clear();
  unsigned char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + n);
    // A document block is addressed with 32-bit offsets.
    if (bytes.size() > 0xFFFFFFFFu) {
      error = "Ошибка чтения файла: " + fileName + " (слишком большой файл)";
      return false;
    }
  }
  if (std::ferror(f.get())) {
    error = "Ошибка чтения файла: " + fileName + " (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

int WithDocument(const std::string& fileName, const DocumentWork& work) {
  std::vector<unsigned char> block;
  std::string error;
  if (!ReadWholeFile(fileName, block, error)) {
    std::cerr << "fisblank: " << error << '\n';
    return kExitFailure;
  }
  try {
    // An empty file is no document (a bad magic), not a missing block.
    static const uint8_t kNothing = 0;
    return work(block.empty() ? &kNothing : block.data(), static_cast<uint32_t>(block.size()));
  } catch (const mEPrivBase& e) {
    std::cerr << "fisblank: " << e.what() << '\n';
  } catch (const EConvertError&) {
    std::cerr << "fisblank: " << storage_msg::kBadFormat << '\n';
  } catch (const std::bad_alloc&) {
    std::cerr << "fisblank: " << storage_msg::kOutOfMemory << '\n';
  } catch (const std::exception& e) {
    // Writing a file, the clock, an amount outside the supported range.
    std::cerr << "fisblank: " << e.what() << '\n';
  }
  return kExitFailure;
}

}  // namespace fisblank
