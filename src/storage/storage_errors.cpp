/*
 * Builds the user-facing Russian messages that name a file by joining fixed text with the given
 * name; where a message has a second line, it follows a carriage return.
 */
#include "storage/storage_errors.h"

namespace storage_msg {
std::string CannotOpenFile(const std::string& fileName) {
  std::string m = "Ошибка чтения файла: ";
  m.append(fileName);
  m.append("\rВозможно, он занят или недоступен для чтения");
  return m;
}

std::string UnfinishedSave(const std::string& fileName, const std::string& copy) {
  std::string m = "Сохранение файла " + fileName + " было прервано, и он остался недописанным.";
  // The copy line is added only when a copy path is given, so an empty path leaves the single
  // sentence.
  if (!copy.empty()) m += "\rКопия документа до этого сохранения: " + copy;
  return m;
}

std::string NoSpace(const std::string& fileName) {
  return "Недостаточно места на диске для сохранения файла: " + fileName;
}
}  // namespace storage_msg
