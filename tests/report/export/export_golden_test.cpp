// Whole export files: each folder under export/ holds an input.dcl and the
// files its export must produce, byte for byte, with the clock fixed by
// SOURCE_DATE_EPOCH at 15.04.2003 09:07:05 UTC.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "export_test_support.h"
#include "report/export/declaration_export.h"

namespace fs = std::filesystem;

namespace {

using export_test::ReadAll;
using export_test::TempDir;

// Shows the first line that differs: the files are text in code page 866.
void ExpectSameLines(const std::string& expected, const std::string& actual) {
  size_t line = 1, i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) {
    if (expected[i] == '\n') ++line;
    ++i;
  }
  // Checked apart from the walk so that a file that is only a prefix of the other still fails, and
  // its length difference is shown.
  EXPECT_EQ(expected.size(), actual.size());
  // Passes only when the walk reached the end of both strings, which means the two files are
  // identical.
  EXPECT_TRUE(i == expected.size() && i == actual.size()) << "first difference in line " << line;
}

// The parameter is the name of one folder under export/.
class ExportGolden : public testing::TestWithParam<std::string> {};

TEST_P(ExportGolden, WritesTheExpectedFiles) {
  const fs::path folder = fs::path(FISNAR_TEST_DATA) / "export" / GetParam();
  const std::string input = ReadAll(folder / "input.dcl");
  // ReadAll yields an empty string for a file it cannot open, so a missing input.dcl stops the
  // case here instead of exporting nothing.
  ASSERT_FALSE(input.empty());

  ::setenv("SOURCE_DATE_EPOCH", "1050397625", 1);
  // The export writes into a fresh directory, so the listing afterwards holds only what this
  // export produced.
  TempDir out;
  std::string message = ExportDeclaration(reinterpret_cast<const uint8_t*>(input.data()),
                                          static_cast<uint32_t>(input.size()),
                                          [&] { return std::optional<fs::path>(out.path()); });
  ::unsetenv("SOURCE_DATE_EPOCH");

  // Every file in the folder except input.dcl must be written, and nothing else may be.
  std::set<std::string> expectedNames, writtenNames;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename() != "input.dcl") expectedNames.insert(e.path().filename().string());
  for (const auto& e : fs::directory_iterator(out.path()))
    writtenNames.insert(e.path().filename().string());
  ASSERT_EQ(writtenNames, expectedNames);
  // Each golden case expects exactly one export file.
  ASSERT_EQ(expectedNames.size(), 1u);
  const std::string name = *expectedNames.begin();
  EXPECT_EQ(message, kExportDone + (out.path() / name).string());
  ExpectSameLines(ReadAll(folder / name), ReadAll(out.path() / name));
}

// Runs when the tests are registered. Sorting makes the order of instances independent of the
// directory iteration order.
std::vector<std::string> Cases() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(FISNAR_TEST_DATA) / "export"))
    if (e.is_directory()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The folder name becomes the test name suffix, so gtest requires it to be non-empty and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Folders, ExportGolden, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
