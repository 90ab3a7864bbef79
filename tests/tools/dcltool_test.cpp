// dcltool end to end: the new document byte for byte, dump on good and
// damaged files, resave, and the command line.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "bad_files_table.h"
#include "model_test_support.h"
#include "tools/dcltool/dcl_dump.h"

namespace {

// The status also stays -1 when popen itself fails, because RunTool then returns this default.
struct Result {
  int status = -1;  // exit status; -1 when killed by a signal
  std::string output;
};

Result RunTool(const std::string& args) {
  Result r;
  // DCLTOOL names the tool binary. Stderr is merged into stdout so that error messages can be
  // searched in output as well.
  FILE* p = ::popen((std::string(DCLTOOL) + " " + args + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Puts a length of at least four decimal digits in front of the value. For example, "@HomePhone"
// (10 bytes) becomes "0010@HomePhone", and "" becomes "0000".
std::string Field(const std::string& value) {
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "%04zu", value.size());
  return prefix + value;
}

std::string Fields(std::initializer_list<std::string> values) {
  std::string s;
  for (const auto& v : values) s += Field(v);
  return s;
}

TEST(DcltoolNewTest, EmptyDocumentOfTheFirstOfApril2003) {
  fixture::TempDir dir;
  const std::string path = dir.Path("x.dcl");
  ASSERT_EQ(RunTool("new " + path + " --date 01.04.2003").status, 0);

  // The header is 4 + 14 + 6 + 2 + 2 + 32 = 60 bytes. That is why the dump test expects the first
  // stream at @60.
  std::string expected =
      "DLSG" + std::string(14, ' ') + "Fisnar" + "01" + "02" + std::string(32, 'F');
  expected +=
      Fields({"@DeclInfo", "", "37712", "0", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0"});
  expected += Fields({"@PersonName", "", "", "", "", "", ""});
  // The dates of issue and birth are not given yet: day 0.
  expected += Fields({"@PersonDocument", "0", "", "", "0", "0"});
  expected += Fields({"@PersonAddress", "", "0", "", "", "", "", "", "", "", ""});
  expected += Fields({"@HomePhone", "", ""});
  expected += Fields({"@WorkPhone", "", ""});
  expected += Fields({"@DeclInquiry", "0", "0", "0"});
  expected += Fields({"@StandartDeduct", "1", "103", "101", "1", "0", "0"});
  expected += Fields({"@SocialDeduct", "0"});
  expected += Fields({"@ConstructionDeduct", "0"});
  // Checks the expected document built above before it is compared with the file.
  ASSERT_EQ(expected.size(), 459u);

  const auto bytes = fixture::ReadFile(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

// As the main window's new document: filed on the day given, held within
// the days the filing date takes (01.01.2001 = 36892, 01.01.2005 = 38353).
TEST(DcltoolNewTest, FiledWithinTheFilingDatesRange) {
  fixture::TempDir dir;
  const struct {
    const char* today;
    const char* filed;
  } cases[] = {{"01.04.2003", "37712"},
               {"01.01.2005", "38353"},
               {"14.12.2026", "38353"},
               {"01.06.2000", "36892"}};
  for (const auto& c : cases) {
    // Every case writes to the same path, so new must succeed even when the previous case's file
    // is already there.
    const std::string path = dir.Path("new.dcl");
    ASSERT_EQ(RunTool("new " + path + " --date " + c.today).status, 0) << c.today;
    const Result r = RunTool("dump " + path);
    // FilingDate is field [1] of @DeclInfo, and dump prints each field on its own line.
    EXPECT_NE(r.output.find("[1] FilingDate = \"" + std::string(c.filed) + "\"\n"),
              std::string::npos)
        << c.today << "\n"
        << r.output.substr(0, 300);
  }
}

TEST(DcltoolDumpTest, ShowsHeaderStreamsAndFieldsInUtf8) {
  fixture::TempDir dir;
  const std::string path = dir.Path("rich.dcl");
  fixture::Rich().SaveToFile(path);
  const Result r = RunTool("dump " + path);
  EXPECT_EQ(r.status, 0) << r.output;
  // The SourseName line shows that dump prints quote marks inside a value as \x22.
  for (const char* line :
       {"magic: \"DLSG\"\n", "name: \"              Fisnar\"\n", "version: \"01\" \"02\"\n",
        "stream @DeclInfo @60\n  [0] InspectionNumber = \"7701\"\n  [1] FilingDate = \"37726\"\n",
        "stream @PersonName @", "  [0] SurName = \"Иванов\"\n",
        "[3] SourseName = \"ООО \\x22Ромашка\\x22\"", "] Months[11] = \"",
        "stream @ConstructionDeduct @"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output.substr(0, 600);
  // An intact document has every field named.
  EXPECT_EQ(r.output.find("] \""), std::string::npos) << "a field without a name";
}

TEST(DcltoolDumpTest, DamagedFilesEndInAnErrorWithoutACrash) {
  for (const auto& f : fixture::kBadFiles) {
    const Result r = RunTool("dump " + fixture::BadFilePath(f.name));
    // The table says for each bad file whether dump fails. A failure must give status 1 together
    // with "error at offset", and the file size is printed in both cases.
    EXPECT_EQ(r.status, f.dumpFails ? 1 : 0) << f.name << "\n" << r.output;
    EXPECT_EQ(r.output.find("error at offset") != std::string::npos, f.dumpFails) << f.name;
    EXPECT_NE(r.output.find("size: "), std::string::npos) << f.name;
  }
}

TEST(DcltoolDumpTest, WalkerSurvivesEveryCutAndRandomBytes) {
  const auto rich = fixture::Bytes(fixture::Rich());
  // Tries every prefix length from 0 up to and including the whole document.
  for (size_t n = 0; n <= rich.size(); ++n) {
    std::ostringstream out;
    const bool ok = DumpDocument(
        std::vector<uint8_t>(rich.begin(), rich.begin() + static_cast<ptrdiff_t>(n)), out);
    // A cut on a field boundary is a sound, shorter container.
    if (!ok) {
      ASSERT_NE(out.str().find("error at offset"), std::string::npos) << n;
    }
  }
  // The fixed seed makes the random damage the same on every run. Each of the 200 copies gets 8
  // bytes overwritten, and the result is ignored: the test only requires that DumpDocument
  // returns.
  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) {
    std::vector<uint8_t> b = rich;
    for (int k = 0; k < 8; ++k) b[random() % b.size()] = static_cast<uint8_t>(random());
    std::ostringstream out;
    DumpDocument(b, out);
  }
}

// A document ends at its first zero byte, and dump reads no further: a
// document padded with zeros to 5 GiB (a sparse file) is shown at once, with
// the size of the file and what was not read.
TEST(DcltoolDumpTest, ReadsOnlyAsFarAsTheFirstZeroByte) {
  fixture::TempDir dir;
  const std::string path = dir.Path("padded.dcl");
  const auto rich = fixture::Bytes(fixture::Rich());
  fixture::WriteFile(path, rich);
  // 5 << 30 is 5368709120 bytes. resize_file fills the added length with zeros, and the unread
  // count leaves out the first zero byte itself.
  const uint64_t size = uint64_t{5} << 30;
  std::filesystem::resize_file(path, size);
  const Result r = RunTool("dump " + path);
  EXPECT_EQ(r.status, 0) << r.output.substr(0, 600);
  EXPECT_NE(r.output.find("size: " + std::to_string(size) + " bytes\n"), std::string::npos);
  EXPECT_NE(r.output.find("stream @ConstructionDeduct @"), std::string::npos);
  EXPECT_NE(r.output.find("(a zero byte, then " + std::to_string(size - rich.size() - 1) +
                          " bytes to the end, not read)\n"),
            std::string::npos)
      << r.output.substr(r.output.size() - std::min<size_t>(r.output.size(), 300));
}

TEST(DcltoolResaveTest, KeepsTheDocumentByteForByte) {
  fixture::TempDir dir;
  fixture::Rich().SaveToFile(dir.Path("in.dcl"));
  // resave reads in.dcl and writes out.dcl, and the two must be identical.
  const Result r = RunTool("resave " + dir.Path("in.dcl") + " " + dir.Path("out.dcl"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(fixture::ReadFile(dir.Path("out.dcl")), fixture::ReadFile(dir.Path("in.dcl")));
}

TEST(DcltoolCommandLineTest, StatusAndMessages) {
  fixture::TempDir dir;
  const std::string bad = fixture::BadFilePath("lying_prefix.dcl");
  struct Case {
    std::string args;
    int status;
    const char* says;
  } cases[] = {
      {"", 2, "no command"},
      {"frobnicate", 2, "unknown command"},
      {"dump", 2, "usage:"},
      {"new", 2, "new needs an output file"},
      {"new " + dir.Path("a.dcl") + " --date 31.02.2003", 2, "not a date"},
      {"new " + dir.Path("a.dcl") + " --date", 2, "--date needs"},
      {"--help", 0, "usage:"},
      {"--version", 0, "dcltool "},
      {"dump " + dir.Path("absent.dcl"), 1, "no such file"},
      {"resave " + dir.Path("absent.dcl") + " " + dir.Path("b.dcl"), 1, "no such file"},
      {"resave " + bad + " " + dir.Path("b.dcl"), 1,
       "Неправильный формат файла декларации, возможно, он поврежден. (code 231, context 371)"},
      {"resave " + fixture::BadFilePath("field_not_number.dcl") + " " + dir.Path("b.dcl"), 1,
       "Неправильный формат файла декларации, возможно, он поврежден. ('1x'"},
      // A file that fails to read (at offset 0 of a process's memory nothing is
      // mapped): the error, not an abort.
      {"dump /proc/self/mem", 1, "dcltool: /proc/self/mem: Input/output error"},
  };
  for (const auto& c : cases) {
    const Result r = RunTool(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
  }
  // b.dcl is the output path of every failing resave case above, so it must not exist once they
  // have all run.
  EXPECT_FALSE(std::filesystem::exists(dir.Path("b.dcl"))) << "a failed resave writes nothing";
}

}  // namespace
