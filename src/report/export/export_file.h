#pragma once
// The electronic declaration as a file: its name, its bytes and a write that
// never leaves a half file behind.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// "O" + characters 5 to 9 of the taxpayer's INN as stored + "02.001":
// 123456789047 gives O5678902.001. Only digits of those characters are used:
// the INN comes from a document, which is outside input, and anything else
// (a "/" or ".." above all) must never reach a path. When no digit is left
// the name is O0000002.001.
std::string ExportFileName(std::string_view storedInn);

// Each Windows-1251 line converted to code page 866 ("?" for a character it
// lacks) and ended with CR LF, the last one too.
std::string EncodeExportFile(const std::vector<std::string>& lines);

// Writing the file failed; what() is a UTF-8 Russian message naming the file
// and the system's reason.
class kEExportWrite : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes bytes to target through a new temporary file in the same directory
// and renames it over target, so target is either the old file or the whole
// new one. An existing file of that name is replaced. On failure the
// temporary file is removed and kEExportWrite is thrown.
void WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes);
