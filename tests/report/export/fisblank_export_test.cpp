// fisblank export as a user runs it: the message on stdout, the file in the
// directory, no file and status 0 without income, status 1 for a missing
// directory, status 2 for a wrong command line.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "export_test_support.h"

namespace fs = std::filesystem;
using export_test::ReadAll;
using export_test::TempDir;

namespace {

// status stays -1 when the process did not end through a normal exit.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// Wraps s in single quotes for a POSIX shell. Each embedded quote becomes '\'' (close the quote,
// add an escaped quote, reopen), so it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the built fisblank through std::system with the clock pinned by an environment prefix, then
// redirects stdout and stderr into files in scratch and reads them back. args is spliced in as
// written, so callers must quote each path themselves.
Outcome Fisblank(const TempDir& scratch, const std::string& args) {
  const fs::path out = scratch.path() / "stdout", err = scratch.path() / "stderr";
  std::string cmd = "SOURCE_DATE_EPOCH=1050397625 " + Quoted(FISBLANK_PATH) + " " + args + " >" +
                    Quoted(out.string()) + " 2>" + Quoted(err.string());
  int raw = std::system(cmd.c_str());
  Outcome r;
  // std::system returns a wait status. WIFEXITED and WEXITSTATUS extract the program's own exit
  // code from it.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

// The "full" golden case, whose expected O5678902.001 is the file the command-line run must
// reproduce byte for byte.
const fs::path kFull = fs::path(FISNAR_TEST_DATA) / "export" / "full";

TEST(FisblankExport, WritesTheFileAndSaysSo) {
  TempDir scratch, dir;
  // Both option spellings must behave alike. Both runs write into the same directory, so the
  // second run overwrites the same file name.
  for (const std::string& dirOption : {"--dir " + Quoted(dir.path().string()),
                                       "--dir=" + Quoted(dir.path().string())}) {
    SCOPED_TRACE(dirOption);
    Outcome r = Fisblank(scratch, "export " + Quoted((kFull / "input.dcl").string()) + " " + dirOption);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Сформирован файл " + (dir.path() / "O5678902.001").string() + "\n");
    EXPECT_EQ(ReadAll(dir.path() / "O5678902.001"), ReadAll(kFull / "O5678902.001"));
  }
}

TEST(FisblankExport, NoIncomeWritesNothing) {
  TempDir scratch, dir;
  const fs::path input = scratch.path() / "empty.dcl";
  // A declaration with no sections has no income, so the export has nothing to write.
  export_test::NewDeclaration(0).SaveToFile(input.string());
  Outcome r = Fisblank(scratch, "export " + Quoted(input.string()) + " --dir " + Quoted(dir.path().string()));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Отсутствуют данные для выгрузки.\n");
  EXPECT_TRUE(TempDir::Entries(dir.path()).empty());
}

TEST(FisblankExport, FailuresAndWrongUsage) {
  TempDir scratch;
  const std::string input = Quoted((kFull / "input.dcl").string());
  // This path is never created. It serves both as a missing output directory and, with .dcl
  // appended, as a missing input file.
  const std::string absent = (scratch.path() / "absent").string();
  struct Case {
    std::string args;
    int status;
    std::string errPart;
  } cases[] = {
      {"export " + input + " --dir " + Quoted(absent), 1, "Директория " + absent + " не существует"},
      {"export " + Quoted(absent + ".dcl") + " --dir .", 1, "Ошибка чтения файла"},
      {"export " + input, 2, "missing '--dir DIR'"},
      {"export " + input + " --dir", 2, "requires a directory"},
      {"export " + input + " --dir ''", 2, "must not be empty"},
      {"export --dir . ", 2, "exactly one document file"},
      {"export " + input + " --dir . --pdf", 2, "unrecognized option '--pdf'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = Fisblank(scratch, c.args);
    EXPECT_EQ(r.status, c.status);
    // Every failure must leave stdout empty and put its explanation on stderr.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
  }
}

}  // namespace
