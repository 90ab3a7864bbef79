#include "storage/storage_errors.h"

namespace storage_msg {
std::string CannotOpenFile(const std::string& fileName) {
  return "Ошибка чтения файла: " + fileName + "\rВозможно он занят, или с признаком 'read only'";
}
}  // namespace storage_msg
