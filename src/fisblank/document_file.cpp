// Reading a document file into the block the library is handed, and the one
// way every subcommand reports a document it cannot process.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  // Opened without blocking and checked first: a FIFO would wait for a writer
  // for ever, and only a regular file can be a document.
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "Ошибка чтения файла: " + fileName + " (" + std::strerror(errno) + ")";
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = "Ошибка чтения файла: " + fileName + " (не обычный файл)";
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::unique_ptr<FILE, int (*)(FILE*)> f(::fdopen(fd, "rb"), &std::fclose);
  if (!f) {
    ::close(fd);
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
  try {
    if (!ReadWholeFile(fileName, block, error)) {
      std::cerr << "fisblank: " << error << '\n';
      return kExitFailure;
    }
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
