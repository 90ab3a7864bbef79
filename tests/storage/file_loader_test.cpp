#include "storage/file_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "as_unprivileged.h"
#include "storage/storage_errors.h"

namespace fs = std::filesystem;

namespace {

class FileLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/fisnar-loader-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  fs::path dir_;
};

// Expects the constructor to throw exactly this error.
template <class E>
void ExpectLoaderError(const std::string& path, bool readOnly, uint32_t size, uint16_t code,
                       const std::string& message) {
  try {
    mTFileLoader loader(path, readOnly, size);
    FAIL() << "no error for " << path;
  } catch (const E& e) {
    EXPECT_EQ(e.ErrorCode, code);
    EXPECT_EQ(e.ContextCode, 0);
    EXPECT_EQ(std::string(e.what()), message);
  }
}

TEST_F(FileLoaderTest, OpenErrors) {
  Write(Path("empty.dcl"), "");
  ExpectLoaderError<mEMemoryAllocate>(Path("empty.dcl"), true, 0, 25,
                                      "Создаваемый файл отображения не может быть нулевой длины.");
  // A missing file is created empty first, then fails for its zero length; it stays.
  ExpectLoaderError<mEMemoryAllocate>(Path("new.dcl"), true, 0, 25,
                                      "Создаваемый файл отображения не может быть нулевой длины.");
  EXPECT_TRUE(fs::exists(Path("new.dcl")));
  EXPECT_EQ(fs::file_size(Path("new.dcl")), 0u);
  // A file in a directory that does not exist cannot be opened.
  std::string missing = Path("no/such/dir.dcl");
  ExpectLoaderError<mEBadStorage>(
      missing, true, 0, 21,
      "Ошибка чтения файла: " + missing + "\rВозможно, он занят или недоступен для чтения");
  // A directory is not a document file.
  ExpectLoaderError<mEBadStorage>(
      dir_.string(), true, 0, 21,
      "Ошибка чтения файла: " + dir_.string() + "\rВозможно, он занят или недоступен для чтения");
}

TEST_F(FileLoaderTest, ExclusiveWhileHeld) {
  Write(Path("a.dcl"), "DLSG");
  mTFileLoader first(Path("a.dcl"), true, 0);
  // Held by a loader: another open fails with 21, even from this process.
  ExpectLoaderError<mEBadStorage>(
      Path("a.dcl"), true, 0, 21,
      "Ошибка чтения файла: " + Path("a.dcl") + "\rВозможно, он занят или недоступен для чтения");
  first.Close();
  mTFileLoader again(Path("a.dcl"), true, 0);
  EXPECT_EQ(again.Size(), 4u);
}

TEST_F(FileLoaderTest, ReadOnlyFileCannotBeOpenedForWriting) {
  Write(Path("ro.dcl"), "DLSG");
  fs::permissions(Path("ro.dcl"), fs::perms::owner_read);
  test_support::GiveToUnprivileged(dir_.string());
  test_support::GiveToUnprivileged(Path("ro.dcl"));
  EXPECT_EQ(test_support::AsUnprivileged([&] {
              ExpectLoaderError<mEBadStorage>(
                  Path("ro.dcl"), false, 0, 21,
                  "Ошибка чтения файла: " + Path("ro.dcl") +
                      "\rВозможно, он занят или недоступен для чтения");
              // It is the write that is refused: reading the same file works.
              mTFileLoader reader(Path("ro.dcl"), true, 0);
              EXPECT_EQ(reader.Size(), 4u);
            }),
            0);
  EXPECT_EQ(fs::file_size(Path("ro.dcl")), 4u);
}

TEST_F(FileLoaderTest, FileGrowsToTheMappedSizeWithZeros) {
  {
    mTFileLoader loader(Path("g.dcl"), false, 4096);
    EXPECT_TRUE(loader.Active());
    EXPECT_FALSE(loader.ReadOnly());
    EXPECT_EQ(loader.Size(), 4096u);
    loader.View()[10] = 'x';
  }
  EXPECT_EQ(fs::file_size(Path("g.dcl")), 4096u);
  std::ifstream in(Path("g.dcl"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::string expected(4096, '\0');
  expected[10] = 'x';
  EXPECT_EQ(bytes, expected);
}

TEST_F(FileLoaderTest, ReadOnlyViewSeesTheFile) {
  Write(Path("r.dcl"), "DLSG1234");
  mTFileLoader loader(Path("r.dcl"), true, 0);
  EXPECT_TRUE(loader.ReadOnly());
  EXPECT_EQ(loader.Size(), 8u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(loader.View()), 8), "DLSG1234");
  EXPECT_EQ(loader.FileName(), Path("r.dcl"));
}

// Another program may cut the file short while it is loaded (the lock is only
// advisory): the block stays readable, never a fault.
TEST_F(FileLoaderTest, AFileCutShortWhileLoadedStaysReadable) {
  const std::string content = "DLSG" + std::string(100000, 'x');
  Write(Path("t.dcl"), content);
  mTFileLoader loader(Path("t.dcl"), true, 0);
  ASSERT_EQ(::truncate(Path("t.dcl").c_str(), 0), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(loader.View()), loader.Size()), content);
}

// A FIFO (or any file that is not a regular file) is refused at once: opening
// it must not wait for a writer.
TEST_F(FileLoaderTest, AFifoIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(Path("pipe.dcl").c_str(), 0644), 0);
  ::alarm(20);  // a hang ends the test instead of the whole run
  for (bool readOnly : {true, false})
    ExpectLoaderError<mEBadStorage>(Path("pipe.dcl"), readOnly, 0, 21,
                                    "Ошибка чтения файла: " + Path("pipe.dcl") +
                                        "\rВозможно, он занят или недоступен для чтения");
  ::alarm(0);
}

// Blocks are reused from one loader to the next: a new memory block is still
// all zeros, and a read copy is exactly its file, whatever the block held.
TEST_F(FileLoaderTest, AReusedBlockHoldsNothingOfItsLastOwner) {
  const std::string small = "DLSG" + std::string(3000, 's');
  Write(Path("small.dcl"), small);
  for (uint32_t size : {200000u, 150000u, 4096u, 300000u}) {
    {
      mTFileLoader used = mTFileLoader::CreateInMemory(size);
      std::memset(used.View(), 0xA5, size);
    }
    {
      mTFileLoader read(Path("small.dcl"), true, 0);
      ASSERT_EQ(read.Size(), small.size());
      EXPECT_EQ(std::string(reinterpret_cast<char*>(read.View()), read.Size()), small) << size;
    }
    mTFileLoader fresh = mTFileLoader::CreateInMemory(size - 100);
    uint32_t nonZero = 0;
    for (uint32_t i = 0; i < fresh.Size(); ++i) nonZero += fresh.View()[i] != 0;
    EXPECT_EQ(nonZero, 0u) << size;
    // Two blocks alive at once are two blocks.
    mTFileLoader second = mTFileLoader::CreateInMemory(size - 100);
    EXPECT_NE(second.View(), fresh.View());
    second.View()[0] = 1;
    EXPECT_EQ(fresh.View()[0], 0);
  }
}

TEST(MemoryLoader, ZeroedBlockOfExactSizeAndIdempotentClose) {
  mTFileLoader loader = mTFileLoader::CreateInMemory(5000);
  EXPECT_TRUE(loader.InMemory());
  EXPECT_FALSE(loader.ReadOnly());
  ASSERT_EQ(loader.Size(), 5000u);
  for (uint32_t i = 0; i < loader.Size(); ++i) ASSERT_EQ(loader.View()[i], 0) << i;
  loader.View()[4999] = 1;
  loader.Close();
  EXPECT_FALSE(loader.Active());
  EXPECT_EQ(loader.View(), nullptr);
  EXPECT_EQ(loader.Size(), 0u);
  loader.Close();  // the second time does nothing
  try {
    mTFileLoader::CreateInMemory(0);
    FAIL();
  } catch (const mEMemoryAllocate& e) {
    EXPECT_EQ(e.ErrorCode, 25);
  }
}

}  // namespace

namespace {

// A document ends at its first zero byte: the read copy holds the content and
// that zero, never what follows, so a file padded with zeros far past the
// 32-bit range (sparse, 5 GiB) opens like the document itself, and bytes after
// a zero (small file or large) are not in the block.
TEST_F(FileLoaderTest, AReadCopyEndsAtTheFirstZeroByte) {
  const std::string content = "DLSG" + std::string(5000, 'c');
  struct Case {
    const char* name;
    std::string bytes;
    uint64_t padTo;  // 0: as written
    std::string block;
  } cases[] = {
      {"no zero byte", content, 0, content},
      {"zeros to 5 GiB", content, uint64_t{5} << 30, content + '\0'},
      {"zeros to 6 MiB", content, uint64_t{6} << 20, content + '\0'},
      {"text after a zero", content + '\0' + "tail", 0, content + '\0'},
      {"a zero first", std::string("\0DLSG", 5), 0, std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    Write(Path("doc.dcl"), c.bytes);
    if (c.padTo != 0) fs::resize_file(Path("doc.dcl"), c.padTo);
    mTFileLoader l(Path("doc.dcl"), true, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(l.View()), l.Size()), c.block) << c.name;
  }
  // A size asked for reads that many bytes, zeros or not.
  Write(Path("doc.dcl"), content + '\0' + "tail");
  mTFileLoader sized(Path("doc.dcl"), true, static_cast<uint32_t>(content.size() + 5));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sized.View()), sized.Size()),
            content + '\0' + "tail");
}

}  // namespace
