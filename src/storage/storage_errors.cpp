#include "storage/storage_errors.h"

namespace storage_msg {
std::string CannotOpenFile(const std::string& fileName) {
  std::string m = "Ошибка чтения файла: ";
  m.append(fileName);
  m.append("\rВозможно он занят, или с признаком 'read only'");
  return m;
}

std::string NoSpace(const std::string& fileName) {
  return "Недостаточно места на диске для сохранения файла: " + fileName;
}
}  // namespace storage_msg
