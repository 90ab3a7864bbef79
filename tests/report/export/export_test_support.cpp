/*
 * Builds declarations for the export tests and runs them through the same path the library uses. A
 * declaration from the shared test builders is serialised by ToBlock, rebuilt by kTDanLog::Build
 * and summed by kTSvodSum. The lines composed from it are then converted from CP1251 to UTF-8 so
 * tests can compare them with literal text. TempDir gives a test its own directory, and ReadAll
 * reads files as raw bytes.
 */
#include "export_test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/cp1251.h"
#include "base/date_time.h"
#include "report/export/export_lines.h"
#include "report/model/dan_log.h"
#include "report/model/svod_sum.h"

namespace export_test {

mTDeclaration NewDeclaration(uint8_t sections) {
  mTDeclaration d = test_support::NewDeclaration(sections);
  test_support::NameTaxpayer(d);
  return d;
}

void AddSalary(mTDeclaration& d, Money income, Money hold) {
  test_support::AddThirteen(d, {{2000, income}}, hold).SourseName = test_support::W("Альфа");
}

std::vector<std::string> ExportLines(const mTDeclaration& d) {
  std::vector<uint8_t> block = ToBlock(d);
  auto log = kTDanLog::Build(block.data(), static_cast<uint32_t>(block.size()));
  kTSvodSum sum;
  // A failed Compute is reported with its message, but the lines are still composed from whatever
  // the sums hold.
  EXPECT_TRUE(sum.Compute(*log)) << sum.FailureMessage();
  // This is the same moment that SOURCE_DATE_EPOCH 1050397625 gives the other export tests, so the
  // line tests and the golden files agree.
  std::vector<std::string> lines = ComposeExportLines(*log, sum, kTExportMoment{2003, 4, 15, 9, 7, 5});
  for (std::string& l : lines) l = cp1251::ToUtf8(l);
  return lines;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "fis_export_XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable buffer, which is why
  // data() of the local string is used.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TempDir::Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadAll(const std::filesystem::path& file) {
  // Binary mode keeps CR LF and every byte of the 866 text unchanged. A file that cannot be opened
  // reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace export_test
