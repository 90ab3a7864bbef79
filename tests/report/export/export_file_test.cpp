// The export as the library's FileOut runs it: messages, the file's place and
// name, replacing and failing without leaving anything behind.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "export_test_support.h"
#include "report/export/declaration_export.h"
#include "report/export/export_file.h"

namespace fs = std::filesystem;
using export_test::TempDir;

namespace {

// Fixed export moment passed by every call through Export below, so the file's contents do not
// depend on the clock.
const kTExportMoment kNow{2003, 4, 15, 9, 7, 5};

// Serializes the declaration to a block and runs the export with a directory chooser that bumps
// *asked on each call (when given) and returns dir; a nullopt dir stands for a cancelled choice.
kTExportResult Export(const mTDeclaration& d, std::optional<fs::path> dir, int* asked = nullptr) {
  std::vector<uint8_t> block = export_test::ToBlock(d);
  return ExportDeclaration(block.data(), static_cast<uint32_t>(block.size()),
                           [&] {
                             if (asked) ++*asked;
                             return dir;
                           },
                           kNow);
}

// One salary of 1000 roubles in the Russian section is enough income for the export to produce a
// file.
mTDeclaration WithIncome() {
  mTDeclaration d = export_test::NewDeclaration(mTDeclaration::kSectionRussian);
  export_test::AddSalary(d, Money::FromRoubles(1000));
  return d;
}

TEST(Export, NoIncomeAsksNothingAndWritesNothing) {
  TempDir dir;
  int asked = 0;
  // With no sections there is no income, so the export must answer before calling the chooser;
  // asked stays 0.
  kTExportResult r = Export(export_test::NewDeclaration(0), dir.path(), &asked);
  EXPECT_EQ(r.Message, "Отсутствуют данные для выгрузки.");
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(TempDir::Entries(dir.path()).empty());
}

TEST(Export, CancelledChoiceGivesAnEmptyMessage) {
  TempDir dir;
  // Both a nullopt and an empty path count as a cancelled choice and give an empty message rather
  // than an error.
  EXPECT_EQ(Export(WithIncome(), std::nullopt).Message, "");
  EXPECT_EQ(Export(WithIncome(), fs::path()).Message, "");
}

TEST(Export, WritesIntoTheChosenDirectoryAndReplacesAnOldFile) {
  TempDir dir;
  const fs::path target = dir.path() / "O5678902.001";
  // The old file is longer than the new export, so a write that did not truncate would leave
  // trailing bytes that the ending check below would catch.
  std::ofstream(target) << "an older declaration, longer than the new one would ever be ...";
  kTExportResult r = Export(WithIncome(), dir.path());
  EXPECT_EQ(r.Message, "Сформирован файл " + target.string());
  EXPECT_EQ(r.File, target);
  EXPECT_EQ(TempDir::Entries(dir.path()), std::vector<std::string>{"O5678902.001"});
  const std::string bytes = export_test::ReadAll(target);
  // rfind with position 0 returns 0 only when the file starts with this header, written in CP866.
  EXPECT_EQ(bytes.rfind(cp1251::ToCp866(cp1251::FromUtf8("ИдФайл:123456789047")), 0), 0u);
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "===\r\n");
}

// A document is outside input: an INN typed or crafted with path characters
// must not move the file out of the chosen directory.
TEST(Export, AnInnNeverLeavesTheChosenDirectory) {
  struct Case {
    const char* inn;
    const char* file;
  } cases[] = {
      {"0000../../../../tmp/x", "O0000002.001"},
      {"1234/.5/6789", "O5602.001"},
      {"1234\\..\\1", "O102.001"},
  };
  // Each INN carries separators or "..", yet the expected name lies directly inside the chosen
  // directory.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inn);
    TempDir root;
    const fs::path dir = root.path() / "chosen";
    fs::create_directory(dir);
    mTDeclaration d = WithIncome();
    d.PersonInformation.INN = c.inn;
    kTExportResult r = Export(d, dir);
    EXPECT_EQ(r.File, dir / c.file);
    EXPECT_EQ(TempDir::Entries(dir), std::vector<std::string>{c.file});
    // Only "chosen" in the root shows that nothing was written one level up.
    EXPECT_EQ(TempDir::Entries(root.path()), std::vector<std::string>{"chosen"});
  }
}

TEST(Export, AMissingDirectoryIsAnError) {
  TempDir root;
  EXPECT_THROW(Export(WithIncome(), root.path() / "absent"), kEExportWrite);
  EXPECT_TRUE(TempDir::Entries(root.path()).empty());
}

// The rename cannot put a file where a directory of that name stands: the
// write fails and the temporary file is gone.
TEST(Export, AFailedWriteLeavesNoHalfFile) {
  TempDir dir;
  // A directory already holds the target name, so the final rename has to fail.
  fs::create_directory(dir.path() / "O5678902.001");
  EXPECT_THROW(Export(WithIncome(), dir.path()), kEExportWrite);
  EXPECT_EQ(TempDir::Entries(dir.path()), std::vector<std::string>{"O5678902.001"});
  EXPECT_TRUE(fs::is_directory(dir.path() / "O5678902.001"));
}

TEST(Export, AMalformedSourceDateEpochStopsTheExport) {
  TempDir dir;
  std::vector<uint8_t> block = export_test::ToBlock(WithIncome());
  ::setenv("SOURCE_DATE_EPOCH", "yesterday", 1);
  EXPECT_THROW(ExportDeclaration(block.data(), static_cast<uint32_t>(block.size()),
                                 [&] { return std::optional<fs::path>(dir.path()); }),
               kEExportClock);
  ::unsetenv("SOURCE_DATE_EPOCH");
  // The clock failure happens before any file is written.
  EXPECT_TRUE(TempDir::Entries(dir.path()).empty());
}

}  // namespace
