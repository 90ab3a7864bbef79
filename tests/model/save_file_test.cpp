// Saving to a file: replacement, permissions, and failures that must leave the
// old file alone.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "model/declaration.h"
#include "model_test_support.h"
#include "storage/file_loader.h"

namespace {
using fixture::Outcome;
using fixture::Attempt;

mode_t CurrentUmask() {
  mode_t m = ::umask(0);
  ::umask(m);
  return m;
}

TEST(SaveToFileTest, ReplacesALargerFileCompletely) {
  fixture::TempDir dir;
  const std::string path = dir.Path("doc.dcl");
  fixture::Rich().SaveToFile(path);
  const mTDeclaration small = fixture::NoSections();
  small.SaveToFile(path);

  EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(small));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.dcl"}) << "no temporary file stays";
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~CurrentUmask());
}

TEST(SaveToFileTest, SavesThroughASymbolicLink) {
  fixture::TempDir dir;
  const std::string real = dir.Path("real.dcl"), link = dir.Path("link.dcl");
  fixture::WriteFile(real, {'o', 'l', 'd'});
  std::filesystem::create_symlink(real, link);
  const mTDeclaration d = fixture::NoSections();
  d.SaveToFile(link);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(fixture::ReadFile(real), fixture::Bytes(d));
}

TEST(SaveToFileTest, FailuresLeaveTheOldFileUntouched) {
  fixture::TempDir dir;
  const std::string path = dir.Path("doc.dcl");
  const std::vector<uint8_t> old = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};

  mTDeclaration tooLong = fixture::Rich();
  tooLong.ThirtyPercentList()->Get(1).SourseName.assign(10000, 'x');  // more than a field holds

  struct Case {
    const char* name;
    std::function<void()> save;
    Outcome expected;
  } cases[] = {
      {"field too long", [&] { tooLong.SaveToFile(path); },
       {"mEBadStorage", 232, 375, "Значение поля слишком длинное для записи в документ."}},
      {"held by a loader",
       [&] {
         mTFileLoader holder(path, true, 0);
         fixture::Rich().SaveToFile(path);
       },
       {"mEBadStorage", 21, 389, storage_msg::CannotOpenFile(path)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::WriteFile(path, old);
    EXPECT_EQ(Attempt(c.save), c.expected);
    EXPECT_EQ(fixture::ReadFile(path), old);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.dcl"});
  }
}

TEST(SaveToFileTest, PlacesThatCannotTakeAFile) {
  fixture::TempDir dir;
  std::filesystem::create_directory(dir.Path("sub"));
  for (const std::string& path : {dir.Path("missing/doc.dcl"), dir.Path("sub")}) {
    EXPECT_EQ(Attempt([&] { fixture::NoSections().SaveToFile(path); }),
              (Outcome{"mEBadStorage", 21, 389, storage_msg::CannotOpenFile(path)}))
        << path;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path("sub")));
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path("sub")));
}

TEST(SaveToFileTest, ReadOnlyFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  fixture::TempDir dir;
  const std::string path = dir.Path("doc.dcl");
  fixture::WriteFile(path, {'x'});
  ::chmod(path.c_str(), 0444);
  EXPECT_EQ(Attempt([&] { fixture::NoSections().SaveToFile(path); }).context, 389);
  EXPECT_EQ(fixture::ReadFile(path), std::vector<uint8_t>{'x'});
}

}  // namespace
