// Saving to a file: replacement, permissions, and failures that must leave the
// old file alone.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "as_unprivileged.h"
#include "model/declaration.h"
#include "model_test_support.h"
#include "storage/file_loader.h"
#include "storage/save_file.h"
#include "storage/storage_errors.h"

namespace {
using fixture::Attempt;
using fixture::Outcome;

mode_t CurrentUmask() {
  mode_t m = ::umask(0);
  ::umask(m);
  return m;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(SaveToFileTest, ReplacesALargerFileCompletely) {
  fixture::TempDir dir;
  const std::string path = dir.Path("doc.dcl");
  fixture::Rich().SaveToFile(path);
  EXPECT_EQ(ModeOf(path), 0666 & ~CurrentUmask()) << "a new file";
  ::chmod(path.c_str(), 0600);
  const mTDeclaration small = fixture::NoSections();
  small.SaveToFile(path);

  EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(small));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.dcl"}) << "no temporary file stays";
  EXPECT_EQ(ModeOf(path), 0600u) << "a private declaration stays private";
}

// Saves killed at random moments: the file is always the old or the new
// document, never a mix, keeps its mode, and the next save leaves nothing else
// in the directory.
TEST(SaveToFileTest, AKilledSaveLeavesTheOldOrTheNewDocument) {
  fixture::TempDir dir;
  const std::string path = dir.Path("doc.dcl");
  // Large enough that a kill often lands in the middle of a save.
  mTDeclaration big = fixture::Rich();
  for (int i = 0; i < 400; ++i)
    big.ThirtyPercentList()->Get(big.ThirtyPercentList()->Add()).SourseName = "x";
  const mTDeclaration small = fixture::NoSections();
  const auto bigBytes = fixture::Bytes(big), smallBytes = fixture::Bytes(small);
  small.SaveToFile(path);
  ::chmod(path.c_str(), 0600);

  // One save's time on this machine now: the kills fall within a few saves.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) big.SaveToFile(path);
  small.SaveToFile(path);
  const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - start)
                           .count() /
                       3;

  std::mt19937 random(1134);
  int leftovers = 0, completed = 0;
  for (int kill = 0; kill < 60; ++kill) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Tells the parent when it starts and after every finished save.
      ::close(pipeFds[0]);
      ::write(pipeFds[1], "s", 1);
      for (int n = 0;; ++n) {
        (n % 2 ? small : big).SaveToFile(path);
        ::write(pipeFds[1], "c", 1);
      }
    }
    ::close(pipeFds[1]);
    char c = 0;
    ASSERT_EQ(::read(pipeFds[0], &c, 1), 1);
    // Every other child is killed only after a finished save, so the loop also
    // covers kills of a save that replaces a fresh file, however slow the first
    // save of a new process is here (a forked child under the sanitizers pays
    // for every page it touches).
    if (kill % 2) {
      ASSERT_EQ(::read(pipeFds[0], &c, 1), 1);
      completed += c == 'c';
    }
    ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, 4 * oneSave)(random)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    while (::read(pipeFds[0], &c, 1) == 1) completed += c == 'c';
    ::close(pipeFds[0]);
    const auto now = fixture::ReadFile(path);
    ASSERT_TRUE(now == bigBytes || now == smallBytes) << "after kill " << kill;
    ASSERT_EQ(ModeOf(path), 0600u);
    const auto entries = dir.Entries();
    // Only a kill between linking the new file and renaming it leaves one.
    ASSERT_LE(entries.size(), 2u);
    leftovers += static_cast<int>(entries.size()) - 1;
  }
  small.SaveToFile(path);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.dcl"});
  // The child saves without a pause, so every kill lands in a save.
  EXPECT_GT(completed, 0) << "no save was ever finished";
  RecordProperty("completedSaves", completed);
  RecordProperty("leftovers", leftovers);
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
      {"field too long",
       [&] { tooLong.SaveToFile(path); },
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
  fixture::TempDir dir;
  const std::string path = dir.Path("doc.dcl");
  fixture::WriteFile(path, {'x'});
  ::chmod(path.c_str(), 0444);
  // In a directory the user may write: the file's own mode must stop the save.
  test_support::GiveToUnprivileged(dir.Path("."));
  test_support::GiveToUnprivileged(path);
  EXPECT_EQ(test_support::AsUnprivileged([&] {
              EXPECT_EQ(Attempt([&] { fixture::NoSections().SaveToFile(path); }).context, 389);
              EXPECT_EQ(fixture::ReadFile(path), std::vector<uint8_t>{'x'});
              EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.dcl"});
            }),
            0);
}

// When the folder may not be written but the document may, a save writes the
// file in place, which a kill can cut off half-way. Killed at random moments,
// a save running as an ordinary user (the child gives up root itself) leaves
// a file that loads as the old or the new document, or one that is refused as
// an unfinished save naming the copy of the document kept before it, which
// is whole. Never a mix that loads.
TEST(SaveToFileTest, AKilledSaveInPlaceLeavesADocumentOrSaysItWasCutOff) {
  constexpr uid_t kNobody = 65534;
  fixture::TempDir dir, data;
  const std::string folder = dir.Path("docs"), path = folder + "/doc.dcl";
  std::filesystem::create_directory(folder);
  mTDeclaration big = fixture::Rich();
  // As long as a list may be, so that kills often fall into the writing.
  while (big.ThirtyPercentList()->Count() < kMaxRecords)
    big.ThirtyPercentList()->Get(big.ThirtyPercentList()->Add()).SourseName = "x";
  const mTDeclaration small = fixture::NoSections();
  const auto bigBytes = fixture::Bytes(big), smallBytes = fixture::Bytes(small);
  small.SaveToFile(path);
  ::chmod(path.c_str(), 0600);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(data.Path("").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(dir.Path("").c_str(), 0755), 0);
  }
  ::chmod(folder.c_str(), 0555);
  // The copies go to the data folder of the user the child becomes.
  ::setenv("XDG_DATA_HOME", data.Path("share").c_str(), 1);
  const std::string copy = KeptCopyOf(path);

  std::mt19937 random(30);
  int completed = 0, interrupted = 0;
  for (int kill = 0; kill < 40; ++kill) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipeFds[0]);
      if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(77);
      for (int n = 0;; ++n) {
        try {
          (n % 2 ? small : big).SaveToFile(path);
        } catch (const std::exception& e) {
          std::fprintf(stderr, "save failed: %s\n", e.what());
          ::_exit(1);
        }
        // In place, or the test shows nothing.
        ::write(pipeFds[1], ::access(folder.c_str(), W_OK) == 0 ? "w" : "c", 1);
      }
    }
    ::close(pipeFds[1]);
    char c = 0;
    // Every other child is killed only after a finished save, so that kills
    // also fall into saves over a file that is whole.
    if (kill % 2) {
      ASSERT_EQ(::read(pipeFds[0], &c, 1), 1) << "the child could not save";
      ASSERT_EQ(c, 'c') << "the folder is writable: not a save in place";
      // A save waited for is a finished one too: on a busy machine it may be
      // the only one before the kill.
      ++completed;
    }
    ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 30000)(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot give up root";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << WEXITSTATUS(status);
    while (::read(pipeFds[0], &c, 1) == 1) completed += c == 'c';
    ::close(pipeFds[0]);

    mTDeclaration loaded(fixture::kToday);
    try {
      loaded.LoadFromFile(path);
      const auto again = fixture::Bytes(loaded);
      ASSERT_TRUE(again == bigBytes || again == smallBytes) << "after kill " << kill;
    } catch (const mEBadStorage& e) {
      ASSERT_EQ(e.ErrorCode, storage_code::kUnfinishedSave) << e.what() << " after kill " << kill;
      ASSERT_EQ(std::string(e.what()), storage_msg::UnfinishedSave(path, copy));
      const auto kept = fixture::ReadFile(copy);
      ASSERT_TRUE(kept == bigBytes || kept == smallBytes) << "after kill " << kill;
      ++interrupted;
    }
  }
  ::unsetenv("XDG_DATA_HOME");
  ::chmod(folder.c_str(), 0755);
  EXPECT_GT(completed, 0) << "no save was ever finished";
  RecordProperty("completedSaves", completed);
  RecordProperty("interruptedSaves", interrupted);
}

}  // namespace
