#pragma once
// Small declarations for the export tests, built with the entry program's
// model and handed over as the document block the library receives.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "declaration_builder.h"
#include "model/declaration.h"

namespace export_test {

// A declaration of 1 April 2003 with the given sections, a named taxpayer
// with the INN 123456789047 and nothing granted.
mTDeclaration NewDeclaration(uint8_t sections);
// One 13 % payer with one salary item.
void AddSalary(mTDeclaration& d, Money income, Money hold = {});

using test_support::ToBlock;

// The export's lines as UTF-8, for reading in a test.
std::vector<std::string> ExportLines(const mTDeclaration& d);

// A fresh empty directory, removed with its content at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Names of the entries of dir, sorted.
  static std::vector<std::string> Entries(const std::filesystem::path& dir);

 private:
  std::filesystem::path path_;
};

std::string ReadAll(const std::filesystem::path& file);

}  // namespace export_test
