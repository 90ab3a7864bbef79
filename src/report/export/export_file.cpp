#include "report/export/export_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/cp1251.h"

std::string ExportFileName(std::string_view storedInn) {
  std::string digits;
  // Characters 5 to 9, counted from 1; a shorter INN gives fewer.
  std::string_view part = storedInn.size() > 4 ? storedInn.substr(4, 5) : std::string_view();
  for (char c : part)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.empty()) digits = "00000";
  return "O" + digits + "02.001";
}

std::string EncodeExportFile(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    out += cp1251::ToCp866(line);
    out += "\r\n";
  }
  return out;
}

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, int error) {
  throw kEExportWrite("Ошибка записи файла " + file.string() + ": " + std::strerror(error));
}

// Creates a temporary file beside target that no one else has; its mode is
// what the user's umask makes of an ordinary file.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
  for (unsigned attempt = 0;; ++attempt) {
    temporary = target;
    temporary += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(attempt);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST || attempt >= 100) Fail(target, errno);
  }
}

}  // namespace

void WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path temporary;
  int fd = CreateTemporary(target, temporary);
  int error = 0;
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0 && error == 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno != EINTR) error = errno;
      continue;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The data must be on disk before the name points at it, or a crash could
  // leave an empty declaration under the final name.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    Fail(target, error);
  }
}
