// Every damaged document of tests/data/bad ends in its exact error.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "bad_files_table.h"
#include "model/declaration.h"

namespace {

TEST(BadFilesTest, EachLoadsToItsExactError) {
  for (const auto& f : fixture::kBadFiles) {
    mTDeclaration d(fixture::kToday);
    EXPECT_EQ(fixture::Attempt([&] { d.LoadFromFile(fixture::BadFilePath(f.name)); }), f.load) << f.name;
    // The same bytes through the memory door give the same error, except that
    // the reader has its own codes for the header: 70 no block, 71 no magic.
    const auto bytes = fixture::ReadFile(fixture::BadFilePath(f.name));
    const auto fromBlock = fixture::Attempt(
        [&] { d.LoadFromBlock(bytes.data(), static_cast<uint32_t>(bytes.size())); });
    if (f.load.code == 25)
      EXPECT_EQ(fromBlock.code, 70) << f.name;
    else if (f.load.code == 68)
      EXPECT_EQ(fromBlock.code, 71) << f.name;
    else
      EXPECT_EQ(fromBlock, f.load) << f.name;
  }
}

TEST(BadFilesTest, TheTableCoversTheWholeFolder) {
  std::set<std::string> listed, present;
  for (const auto& f : fixture::kBadFiles) listed.insert(f.name);
  for (const auto& e : std::filesystem::directory_iterator(std::string(FISNAR_TEST_DATA) + "/bad"))
    if (e.path().extension() == ".dcl") present.insert(e.path().filename());
  EXPECT_EQ(listed, present);
}

}  // namespace
