// fisblank as a user runs it: the golden summaries of the documents under
// tests/data/summary, the GNU options, wrong usage, and damaged or missing
// files reported on stderr without a crash.

#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Spit(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

Outcome Fisblank(const std::string& args) {
  const fs::path dir = fs::path(testing::TempDir());
  // ctest runs every test in its own process, several at a time: keep the
  // captured output apart per process.
  const std::string tag = std::to_string(::getpid());
  const fs::path out = dir / ("fisblank-" + tag + ".out"), err = dir / ("fisblank-" + tag + ".err");
  std::string cmd = Quoted(FISBLANK_PATH) + " " + args + " >" + Quoted(out.string()) + " 2>" +
                    Quoted(err.string());
  int raw = std::system(cmd.c_str());
  Outcome r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;  // a signal (a crash) is never a status
  r.out = Slurp(out);
  r.err = Slurp(err);
  return r;
}

const fs::path kSummaryData = fs::path(FISNAR_TEST_DATA) / "summary";
const std::string kBadFormat = "Неправильный формат файла декларации, возможно, он поврежден.";

TEST(FisblankSummary, GoldenCases) {
  int cases = 0;
  for (const auto& entry : fs::directory_iterator(kSummaryData)) {
    if (!entry.is_directory()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    Outcome r = Fisblank("summary " + Quoted((entry.path() / "input.dcl").string()));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, Slurp(entry.path() / "expected.txt"));
    ++cases;
  }
  EXPECT_GE(cases, 3);
}

TEST(FisblankOptions, HelpAndVersionGoToStdoutAndSucceed) {
  Outcome help = Fisblank("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: fisblank"), std::string::npos);
  EXPECT_NE(help.out.find("summary FILE.dcl"), std::string::npos);
  EXPECT_EQ(help.err, "");
  Outcome version = Fisblank("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("fisblank ", 0), 0u);
  EXPECT_EQ(version.err, "");
}

TEST(FisblankOptions, WrongUsageExitsWithTwo) {
  const char* cases[] = {"", "frobnicate", "--frobnicate", "summary", "summary a.dcl b.dcl",
                         "summary --frobnicate a.dcl"};
  for (const char* args : cases) {
    Outcome r = Fisblank(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_NE(r.err.find("Try 'fisblank --help'"), std::string::npos) << args;
  }
}

TEST(FisblankSummary, DamagedAndMissingFilesExitWithOneAndAMessage) {
  const std::string good = Slurp(kSummaryData / "employee" / "input.dcl");
  ASSERT_FALSE(good.empty());
  auto damaged = [&good](const std::string& find, const std::string& replace) {
    std::string bytes = good;
    size_t at = bytes.find(find);
    EXPECT_NE(at, std::string::npos) << find;
    return bytes.replace(at, find.size(), replace);
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"bad_magic", damaged("DLSG", "DLSX"), kBadFormat},
      {"empty", "", kBadFormat},
      {"missing_stream", damaged("@PersonAddress", "#PersonAddress"),
       "Попытка открытия несуществующего потока"},
      {"malformed_number", damaged("0009@DeclInfo0004", "0009@DeclInfo00x4"), kBadFormat},
      {"truncated_in_last_field", good.substr(0, good.size() - 3), kBadFormat},
      {"cut_in_half", good.substr(0, good.size() / 2), "Попытка открытия несуществующего потока"},
      {"lying_prefix", damaged("@PersonName", "@PersonName9999"), kBadFormat},
  };
  const fs::path dir = fs::path(testing::TempDir());
  for (const Case& c : cases) {
    const fs::path file = dir / (std::string(c.name) + ".dcl");
    Spit(file, c.bytes);
    Outcome r = Fisblank("summary " + Quoted(file.string()));
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(r.err, "fisblank: " + c.message + "\n") << c.name;
  }
  Outcome missing = Fisblank("summary " + Quoted((dir / "no-such-file.dcl").string()));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Ошибка чтения файла"), std::string::npos);
  EXPECT_NE(missing.err.find("no-such-file.dcl"), std::string::npos);
}

// Runs fisblank under a 256 MB address-space limit (set in the shell that
// runs it).
Outcome FisblankWithLittleMemory(const std::string& args) {
  const fs::path dir = fs::path(testing::TempDir());
  const std::string tag = std::to_string(::getpid());
  const fs::path out = dir / ("limited-" + tag + ".out"), err = dir / ("limited-" + tag + ".err");
  const std::string cmd = "ulimit -v 262144; " + Quoted(FISBLANK_PATH) + " " + args + " >" +
                          Quoted(out.string()) + " 2>" + Quoted(err.string());
  const int raw = std::system(("sh -c " + Quoted(cmd)).c_str());
  Outcome r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = Slurp(out);
  r.err = Slurp(err);
  return r;
}

// A document larger than the memory the program may have (300 MB of content
// under a 256 MB address-space limit): the plain message and status 1, never
// an abort. A FIFO is refused at once instead of waiting for a writer.
TEST(FisblankSummary, TooLargeForMemoryAndNotAFile) {
  const fs::path dir = fs::path(testing::TempDir());
  const fs::path big = dir / ("huge-" + std::to_string(::getpid()) + ".dcl");
  {
    std::ofstream file(big, std::ios::binary);
    file << "DLSG";
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < 300; ++i) file << block;
  }
  const Outcome huge = FisblankWithLittleMemory("summary " + Quoted(big.string()));
  fs::remove(big);
  EXPECT_EQ(huge.status, 1);
  EXPECT_EQ(huge.err, "fisblank: Недостаточно свободной памяти.\n");

  const fs::path fifo = dir / ("pipe-" + std::to_string(::getpid()) + ".dcl");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  Outcome pipe = Fisblank("summary " + Quoted(fifo.string()));
  fs::remove(fifo);
  EXPECT_EQ(pipe.status, 1);
  EXPECT_NE(pipe.err.find("Ошибка чтения файла"), std::string::npos) << pipe.err;
}

// A document is read only as far as its content, which ends at its first zero
// byte: padded with zeros to 5 GiB (a sparse file), it gives its own summary at
// once and within the memory limit; zeros alone after the magic are a damaged
// document, not a file too large.
TEST(FisblankSummary, ZerosAfterTheContentAreNeverRead) {
  const fs::path dir = fs::path(testing::TempDir());
  const fs::path padded = dir / ("padded-" + std::to_string(::getpid()) + ".dcl");
  const fs::path input = kSummaryData / "employee" / "input.dcl";
  fs::copy_file(input, padded, fs::copy_options::overwrite_existing);
  fs::resize_file(padded, uintmax_t{5} << 30);
  const Outcome r = FisblankWithLittleMemory("summary " + Quoted(padded.string()));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, Slurp(kSummaryData / "employee" / "expected.txt"));

  Spit(padded, "DLSG");
  fs::resize_file(padded, uintmax_t{5} << 30);
  const Outcome zeros = FisblankWithLittleMemory("summary " + Quoted(padded.string()));
  fs::remove(padded);
  EXPECT_EQ(zeros.status, 1);
  EXPECT_EQ(zeros.err, "fisblank: " + kBadFormat + "\n");
}

// A document another program wrote shares only its personal data with a
// declaration: every command refuses it and says so, instead of working on a
// declaration made of that data alone. A save cut off while writing in place
// is named as such.
TEST(FisblankSummary, DocumentsOfAnotherProgramAndUnfinishedSavesAreRefusedPlainly) {
  const std::string good = Slurp(kSummaryData / "employee" / "input.dcl");
  ASSERT_EQ(good.substr(4, 20), std::string(14, ' ') + "Fisnar");
  const fs::path dir = fs::path(testing::TempDir());
  const fs::path other = dir / ("other-" + std::to_string(::getpid()) + ".dcl");
  Spit(other, good.substr(0, 4) + std::string(12, ' ') + "Dekl\xE0r03" + good.substr(24));
  const std::vector<std::string> commands = {"summary %", "items % --page 1",
                                             "export % --dir " + Quoted(dir.string())};
  for (const std::string& command : commands) {
    std::string args = command;
    args.replace(args.find('%'), 1, Quoted(other.string()));
    const Outcome r = Fisblank(args);
    EXPECT_EQ(r.status, 1) << command;
    EXPECT_EQ(r.out, "") << command;
    EXPECT_EQ(r.err,
              "fisblank: " + other.string() +
                  ": документ другой программы (\"Dekl\xD0\xB0r03\"), а не декларация Фиснара\n")
        << command;
  }
  fs::remove(other);

  const fs::path unfinished = dir / ("unfinished-" + std::to_string(::getpid()) + ".dcl");
  Spit(unfinished, "DLS~" + good.substr(4));
  // No copy kept for it in this (empty) data folder.
  const Outcome r = Fisblank("summary " + Quoted(unfinished.string()));
  fs::remove(unfinished);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "fisblank: Сохранение файла " + unfinished.string() +
                       " было прервано, и он остался недописанным.\n");
}

}  // namespace
