// Reading a document file into the block the library is handed, and the one
// way every subcommand reports a document it cannot process.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>

#include "base/convert_error.h"
#include "base/cp1251.h"
#include "commands.h"
#include "storage/document_storage.h"
#include "storage/save_file.h"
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
    // A document ends at its first zero byte: nothing after it is ever read,
    // so a file padded with zeros is read no further than its content.
    if (const void* zero = std::memchr(chunk, 0, n)) {
      const unsigned char* begin = chunk;
      bytes.insert(bytes.end(), begin, static_cast<const unsigned char*>(zero) + 1);
      return true;
    }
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

namespace {
// The name in the header of a document another program wrote, made safe to
// print; empty for this program's own documents and for anything that is no
// document at all (the reader says what is wrong with those).
std::string OtherProgramsDocument(const std::vector<unsigned char>& block) {
  mTStorageReader reader;
  try {
    reader.OpenHeader(block.data(), static_cast<uint32_t>(block.size()), true);
  } catch (const std::exception&) {
    return {};
  }
  if (reader.DocumentName() == kOwnDocumentName) return {};
  std::string name = reader.DocumentName();
  for (char& c : name)
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) c = '?';
  return cp1251::ToUtf8(name);
}
}  // namespace

int WithDocument(const std::string& fileName, const DocumentWork& work) {
  std::vector<unsigned char> block;
  std::string error;
  try {
    if (!ReadWholeFile(fileName, block, error)) {
      std::cerr << "fisblank: " << error << '\n';
      return kExitFailure;
    }
    if (std::string kind = OtherProgramsDocument(block); !kind.empty()) {
      // The library would make a declaration of its personal data alone.
      std::cerr << "fisblank: " << fileName << ": документ другой программы (\"" << kind
                << "\"), а не декларация Фиснара\n";
      return kExitFailure;
    }
    // An empty file is no document (a bad magic), not a missing block.
    static const uint8_t kNothing = 0;
    return work(block.empty() ? &kNothing : block.data(), static_cast<uint32_t>(block.size()));
  } catch (const mEPrivBase& e) {
    if (e.ErrorCode == storage_code::kUnfinishedSave) {
      std::string copy = KeptCopyOf(fileName);
      struct stat st {};
      if (!copy.empty() && ::stat(copy.c_str(), &st) != 0) copy.clear();
      std::string message = storage_msg::UnfinishedSave(fileName, copy);
      std::replace(message.begin(), message.end(), '\r', '\n');  // a terminal's line
      std::cerr << "fisblank: " << message << '\n';
      return kExitFailure;
    }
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
