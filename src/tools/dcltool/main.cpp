// dcltool: looks into and rewrites declaration documents.
//   dcltool dump FILE.dcl              the raw header, streams and named fields
//   dcltool resave IN.dcl OUT.dcl      load and save again through the model
//   dcltool new OUT.dcl [--date D]     a new document as the main window makes it
// Exit status: 0 success, 1 an error in the document or the file, 2 usage.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "base/convert_error.h"
#include "base/date_time.h"
#include "base/heap_tuning.h"
#include "model/declaration.h"
#include "model/filing_date.h"
#include "storage/storage_errors.h"
#include "tools/dcltool/dcl_dump.h"

namespace {
constexpr const char* kVersion = "dcltool 0.1.0";

const char* kUsage =
    "usage: dcltool dump FILE.dcl\n"
    "       dcltool resave IN.dcl OUT.dcl\n"
    "       dcltool new OUT.dcl [--date DD.MM.YYYY]\n"
    "       dcltool --help | --version\n";

const char* kHelp =
    "A support tool for declaration documents (.dcl), damaged or not.\n"
    "\n"
    "  dump FILE.dcl          print the header and every stream with its fields as\n"
    "                         raw texts, each named; on damage, what could be read,\n"
    "                         then the error\n"
    "  resave IN.dcl OUT.dcl  load the declaration and save it again\n"
    "  new OUT.dcl            save a new, empty declaration as the program makes one;\n"
    "                         --date DD.MM.YYYY fixes its dates instead of today\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Exit status: 0 if OK, 1 if a document could not be read or written,\n"
    "2 if the command line is wrong.\n";

int Usage(const std::string& problem) {
  std::cerr << "dcltool: " << problem << "\n" << kUsage;
  return 2;
}

int Fail(const std::string& message) {
  std::cerr << "dcltool: " << message << "\n";
  return 1;
}

// Reads the file for dump with plain reads, so that an I/O error is a message
// (an ifstream throws from deep inside). Like the program, it reads a document
// up to its first zero byte and no further: nothing after it is part of the
// document, and a file padded with gigabytes of zeros costs no more than its
// content. fileSize: what fstat says, for the header.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, uint64_t& fileSize,
                   std::string& problem) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    problem = path + (fd < 0 && error != ENOENT ? ": " + std::string(std::strerror(error))
                                                : ": no such file");
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fileSize = static_cast<uint64_t>(st.st_size);
  bytes.clear();
  std::vector<uint8_t> chunk(1 << 20);
  for (;;) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = path + ": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    const auto* zero =
        static_cast<const uint8_t*>(std::memchr(chunk.data(), 0, static_cast<size_t>(n)));
    const uint8_t* begin = chunk.data();
    bytes.insert(bytes.end(), begin, zero != nullptr ? zero + 1 : begin + n);
    if (zero != nullptr || bytes.size() > UINT32_MAX) break;
  }
  ::close(fd);
  // A file that grew while it was read, or one fstat gives no size (/proc).
  fileSize = std::max<uint64_t>(fileSize, bytes.size());
  return true;
}

// Runs a model operation and turns its errors into a message and status 1.
template <class F>
int Guarded(F&& body) {
  try {
    body();
    return 0;
  } catch (const mEPrivBase& e) {
    return Fail(std::string(e.what()) + " (code " + std::to_string(e.ErrorCode) + ", context " +
                std::to_string(e.ContextCode) + ")");
  } catch (const EConvertError& e) {
    // The main window shows the format message for these.
    return Fail(std::string(storage_msg::kBadFormat) + " (" + PrintableText(e.what()) + ")");
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

int Dump(const std::string& path) {
  std::vector<uint8_t> bytes;
  uint64_t fileSize = 0;
  std::string problem;
  if (!ReadWholeFile(path, bytes, fileSize, problem)) return Fail(problem);
  if (bytes.size() > UINT32_MAX) return Fail(path + ": too large for a document");
  return DumpDocument(bytes, std::cout, fileSize - bytes.size()) ? 0 : 1;
}

int Resave(const std::string& in, const std::string& out) {
  struct stat st {};
  if (::stat(in.c_str(), &st) != 0) return Fail(in + ": no such file");
  return Guarded([&] {
    mTDeclaration declaration;
    declaration.LoadFromFile(in);
    declaration.SaveToFile(out);
  });
}

int New(const std::string& out, double today) {
  return Guarded([&] {
    mTDeclaration declaration(today);
    declaration.FilingDate = FilingDateWithinRange(declaration.FilingDate);
    declaration.SetSections(mTDeclaration::kSectionRussian);
    declaration.AutoCountDocuments = true;
    declaration.SaveToFile(out);
  });
}
}  // namespace

namespace {
int Run(int argc, char** argv);
}  // namespace

int main(int argc, char** argv) {
  // A file larger than the memory left ends in the program's own message.
  heap_tuning::KeepFreedMemory();
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return Fail(storage_msg::kOutOfMemory);
  }
}

namespace {
int Run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("no command");
  const std::string& cmd = args[0];
  if (cmd == "--help" || cmd == "-h") {
    std::cout << kUsage << '\n' << kHelp;
    return 0;
  }
  if (cmd == "--version") {
    std::cout << kVersion << "\n";
    return 0;
  }
  if (cmd == "dump") {
    if (args.size() != 2) return Usage("dump takes one file");
    return Dump(args[1]);
  }
  if (cmd == "resave") {
    if (args.size() != 3) return Usage("resave takes an input and an output file");
    return Resave(args[1], args[2]);
  }
  if (cmd == "new") {
    std::string out;
    double today = dates::Today();
    for (size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--date") {
        if (i + 1 >= args.size()) return Usage("--date needs DD.MM.YYYY");
        auto d = dates::ParseShortDate(args[++i], '.');
        if (!d) return Usage("not a date: " + args[i]);
        today = *d;
      } else if (out.empty() && !args[i].starts_with("--")) {
        out = args[i];
      } else {
        return Usage("unexpected argument: " + args[i]);
      }
    }
    if (out.empty()) return Usage("new needs an output file");
    return New(out, today);
  }
  return Usage("unknown command: " + cmd);
}
}  // namespace
