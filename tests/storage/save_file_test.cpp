// mTSaveFile: what a save keeps (mode, owner, the link), where it writes
// (odd targets, long names, unwritable directories) and what it leaves behind
// (nothing), also when the disk is full.

#include "storage/save_file.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "storage/storage_errors.h"

namespace fs = std::filesystem;

namespace {

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/fisnar-save-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    ::chmod(dir_.c_str(), 0755);
  }
  void TearDown() override {
    ::chmod(dir_.c_str(), 0755);
    fs::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::vector<std::string> Entries() const { return EntriesOf(dir_); }
  static std::vector<std::string> EntriesOf(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << bytes;
  ::chmod(path.c_str(), mode);
}

// Saves text under name the way the document layer does.
void Save(const std::string& name, const std::string& text) {
  mTSaveFile file(name);
  file.Open(static_cast<uint32_t>(text.size()));
  std::memcpy(file.Block().View(), text.data(), text.size());
  file.Commit();
}

struct Failure {
  std::string kind;
  uint16_t code = 0;
  std::string message;
  bool operator==(const Failure&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Failure& f) {
  return os << f.kind << " " << f.code << " \"" << f.message << "\"";
}

Failure Attempt(const std::function<void()>& body) {
  try {
    body();
  } catch (const mEBadStorage& e) {
    return {"mEBadStorage", e.ErrorCode, e.what()};
  } catch (const mEPrivBase& e) {
    return {"mEPrivBase", e.ErrorCode, e.what()};
  }
  return {"none", 0, ""};
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

mode_t Umask() {
  mode_t m = ::umask(0);
  ::umask(m);
  return m;
}

// Runs body in a child process (for another user, a private mount or a size
// limit) and returns its exit status; gtest failures in the child are printed
// there and make the status 1.
int InChild(const std::function<int()>& body) {
  std::fflush(stdout);
  pid_t pid = ::fork();
  if (pid == 0) {
    int rc = body();
    std::fflush(stdout);
    ::_exit(rc != 0 ? rc : ::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

constexpr int kSkipped = 77;
constexpr uid_t kNobody = 65534;

// In a child: gives up root, so that permissions hold as for a user.
bool BecomeUser() {
  if (::geteuid() != 0) return true;
  return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

TEST_F(SaveFileTest, KeepsTheModeOfTheReplacedFileAndLeavesNothingBehind) {
  for (mode_t mode : {0600, 0640, 0604}) {
    SCOPED_TRACE(mode);
    const std::string path = Path("doc.dcl");
    Write(path, "old content", mode);
    Save(path, "new");
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(ModeOf(path), mode);
    EXPECT_EQ(Entries(), std::vector<std::string>{"doc.dcl"});
  }
  // A new file gets the mode any new file gets.
  Save(Path("fresh.dcl"), "x");
  EXPECT_EQ(ModeOf(Path("fresh.dcl")), 0666 & ~Umask());
}

TEST_F(SaveFileTest, KeepsTheOwnerWhereThatIsAllowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const std::string path = Path("doc.dcl");
  Write(path, "old", 0640);
  ASSERT_EQ(::chown(path.c_str(), 1234, 4321), 0);
  Save(path, "new content");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 4321u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(SaveFileTest, TheLongestFileNameTheSystemAllows) {
  // 124 Cyrillic letters and ".dcl": 252 bytes, near the 255-byte limit.
  std::string name;
  for (int i = 0; i < 124; ++i) name += "ж";
  name += ".dcl";
  ASSERT_EQ(name.size(), 252u);
  Save(Path(name), "first");
  Save(Path(name), "second");  // and replacing it
  EXPECT_EQ(Read(Path(name)), "second");
  EXPECT_EQ(Entries(), std::vector<std::string>{name});
}

TEST_F(SaveFileTest, SymbolicLinksAreFollowedAndKept) {
  fs::create_directory(dir_ / "real");
  struct Case {
    const char* name;
    std::string link, pointsTo, file;  // file: where the bytes must land
  } cases[] = {
      {"to an existing file", Path("a.dcl"), Path("real/a.dcl"), Path("real/a.dcl")},
      {"dangling", Path("b.dcl"), Path("real/b.dcl"), Path("real/b.dcl")},
      {"relative, dangling", Path("c.dcl"), "real/c.dcl", Path("real/c.dcl")},
      {"a link to a link", Path("d.dcl"), "b.dcl", Path("real/b.dcl")},
  };
  Write(Path("real/a.dcl"), "old", 0600);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_symlink(c.pointsTo, c.link);
    Save(c.link, c.name);
    EXPECT_TRUE(fs::is_symlink(c.link));
    EXPECT_EQ(Read(c.file), c.name);
  }
  EXPECT_EQ(ModeOf(Path("real/a.dcl")), 0600u);
  EXPECT_EQ(EntriesOf(dir_ / "real"), (std::vector<std::string>{"a.dcl", "b.dcl", "c.dcl"}));
}

TEST_F(SaveFileTest, TargetsThatCannotBeReplaced) {
  fs::create_directory(dir_ / "sub");
  ASSERT_EQ(::mkfifo(Path("pipe.dcl").c_str(), 0644), 0);
  fs::create_symlink("loop2.dcl", Path("loop1.dcl"));
  fs::create_symlink("loop1.dcl", Path("loop2.dcl"));
  Write(Path("held.dcl"), "held");
  const int holder = ::open(Path("held.dcl").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  for (const std::string& path :
       {Path("missing/doc.dcl"), Path("sub"), Path("pipe.dcl"), Path("held.dcl")}) {
    EXPECT_EQ(Attempt([&] { Save(path, "new"); }),
              (Failure{"mEBadStorage", 21, storage_msg::CannotOpenFile(path)}))
        << path;
  }
  EXPECT_EQ(Attempt([&] { Save(Path("loop1.dcl"), "new"); }).code, 21);
  ::close(holder);
  EXPECT_EQ(Read(Path("held.dcl")), "held");
  EXPECT_TRUE(fs::is_empty(dir_ / "sub"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"held.dcl", "loop1.dcl", "loop2.dcl", "pipe.dcl", "sub"}));
}

TEST_F(SaveFileTest, AnUnfinishedSaveChangesNothing) {
  const std::string path = Path("doc.dcl");
  Write(path, "old", 0600);
  {
    mTSaveFile file(path);
    file.Open(5);
    std::memcpy(file.Block().View(), "12345", 5);
  }  // no Commit
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"doc.dcl"});
}

// A save killed at any moment leaves the old file or the new one, whole and
// with its mode, and nothing else: the killed child saves two large versions
// over and over, the parent kills it after a varying delay.
TEST_F(SaveFileTest, ASaveKilledAtAnyMomentLeavesOneWholeVersion) {
  const std::string path = Path("doc.dcl");
  const std::string first(3 << 20, 'a'), second(2 << 20, 'b');
  Write(path, first, 0640);
  for (int round = 0; round < 60; ++round) {
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int i = 0;; ++i) Save(path, i % 2 ? first : second);
    }
    ::usleep(static_cast<useconds_t>(500 + (round * 7919) % 20000));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const std::string now = Read(path);
    ASSERT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
    ASSERT_EQ(ModeOf(path), mode_t{0640}) << "round " << round;
    // A temporary the killed save left under a name is cleared by the next
    // save; nothing but the document may stay after it.
    Save(path, now);
    ASSERT_EQ(Entries(), std::vector<std::string>{"doc.dcl"}) << "round " << round;
  }
}

TEST_F(SaveFileTest, ALeftOverTemporaryIsRemovedButOneInUseIsNot) {
  Write(Path(".~fisnar-crashd"), std::string(1000, 'x'));
  Write(Path(".~fisnar-inuse1"), "busy");
  const int inUse = ::open(Path(".~fisnar-inuse1").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(inUse, LOCK_EX | LOCK_NB), 0);
  Save(Path("doc.dcl"), "new");
  EXPECT_EQ(Entries(), (std::vector<std::string>{".~fisnar-inuse1", "doc.dcl"}));
  ::close(inUse);
}

TEST_F(SaveFileTest, AnUnwritableDirectoryIsWrittenInPlace) {
  const std::string path = Path("doc.dcl"), fresh = Path("new.dcl");
  Write(path, "the old and longer content", 0640);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  }
  ::chmod(dir_.c_str(), 0555);
  const int rc = InChild([&] {
    if (!BecomeUser()) return kSkipped;
    mTSaveFile file(path);
    file.Open(3);
    EXPECT_TRUE(file.InPlace());
    std::memcpy(file.Block().View(), "new", 3);
    file.Commit();
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(ModeOf(path), 0640u);
    // A file that does not exist yet cannot be made there.
    EXPECT_EQ(Attempt([&] { Save(fresh, "x"); }),
              (Failure{"mEBadStorage", 21, storage_msg::CannotOpenFile(fresh)}));
    return 0;
  });
  if (rc == kSkipped) GTEST_SKIP() << "cannot give up root";
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Entries(), std::vector<std::string>{"doc.dcl"});
}

// A document written in place is put at risk by the write itself: the old
// content is kept in the user's data folder first and stays there until the
// new one is complete; while it is written the file starts with the
// unfinished mark. A file that is already marked (a save cut off before)
// keeps the copy made before that save. Without a place for the copy the save
// is refused and the file stays as it was.
TEST_F(SaveFileTest, AnInPlaceSaveKeepsACopyOfTheOldDocumentUntilItIsComplete) {
  const std::string path = Path("doc.dcl");
  const std::string data = Path("data");
  fs::create_directory(data);
  ::chmod(data.c_str(), 0777);
  Write(path, "the old and longer content", 0640);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  }
  ::chmod(dir_.c_str(), 0555);
  const int rc = InChild([&] {
    if (!BecomeUser()) return kSkipped;
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    const std::string copy = KeptCopyOf(path);
    EXPECT_EQ(copy.rfind(data + "/Вектран ТАРК России/Фиснар/Копии/doc.dcl.", 0), 0u) << copy;
    {
      mTSaveFile file(path, true);
      file.Open(3);
      EXPECT_TRUE(file.InPlace());
      EXPECT_EQ(Read(copy), "the old and longer content");
      EXPECT_EQ(Read(path), "the old and longer content");
      std::memcpy(file.Block().View(), "new", 3);
      file.Commit();
    }
    EXPECT_EQ(Read(path), "new");
    EXPECT_FALSE(fs::exists(copy));

    Write(path, std::string(kUnfinishedMagic) + " half written", 0640);
    Write(copy, "the document before", 0600);
    {
      mTSaveFile file(path, true);
      file.Open(5);
      EXPECT_EQ(Read(copy), "the document before") << "the copy of a whole document stays";
      std::memcpy(file.Block().View(), "newer", 5);
      file.Commit();
    }
    EXPECT_EQ(Read(path), "newer");
    EXPECT_FALSE(fs::exists(copy));

    // Nowhere to keep a copy: the save is refused.
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/nonexistent/home", 1);
    EXPECT_EQ(Attempt([&] {
                mTSaveFile file(path, true);
                file.Open(3);
              }),
              (Failure{"mEBadStorage", 21, storage_msg::CannotOpenFile(path)}));
    EXPECT_EQ(Read(path), "newer");
    return 0;
  });
  if (rc == kSkipped) GTEST_SKIP() << "cannot give up root";
  EXPECT_EQ(rc, 0);
}

// A private tmpfs of 64 KiB in a child process: the disk is really full.
bool MountSmallDisk(const std::string& dir) {
  if (::geteuid() != 0) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  } else if (::unshare(CLONE_NEWNS) != 0) {
    return false;
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
}

TEST_F(SaveFileTest, AFullDiskSaysSoAndKeepsTheOldFile) {
  const std::string disk = Path("disk");
  fs::create_directory(disk);
  const std::string path = disk + "/doc.dcl";
  const int rc = InChild([&] {
    if (!MountSmallDisk(disk)) return kSkipped;
    Write(path, std::string(20000, 'o'), 0600);
    EXPECT_EQ(Attempt([&] { Save(path, std::string(200000, 'n')); }),
              (Failure{"mEBadStorage", storage_code::kNoSpace, storage_msg::NoSpace(path)}));
    EXPECT_EQ(Read(path), std::string(20000, 'o'));
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(EntriesOf(disk), std::vector<std::string>{"doc.dcl"});
    // What fits is saved.
    Save(path, std::string(30000, 'n'));
    EXPECT_EQ(Read(path), std::string(30000, 'n'));
    EXPECT_EQ(ModeOf(path), 0600u);
    return 0;
  });
  if (rc == kSkipped) {
    // No private mounts here: a file-size limit fails the same writes.
    const int limited = InChild([&] {
      std::signal(SIGXFSZ, SIG_IGN);
      Write(path, std::string(20000, 'o'), 0600);
      rlimit limit{65536, 65536};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      EXPECT_EQ(Attempt([&] { Save(path, std::string(200000, 'n')); }).code, 21);
      EXPECT_EQ(Read(path), std::string(20000, 'o'));
      EXPECT_EQ(EntriesOf(disk), std::vector<std::string>{"doc.dcl"});
      return 0;
    });
    EXPECT_EQ(limited, 0);
    return;
  }
  EXPECT_EQ(rc, 0);
}

}  // namespace
