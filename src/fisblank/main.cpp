// fisblank: runs the report library's work on a document file without a
// window. The subcommand table below is the whole interface; each entry
// names its handler and its line of the help text.

#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "base/heap_tuning.h"
#include "commands.h"
#include "form_commands.h"

namespace {

struct Subcommand {
  const char* name;
  const char* synopsis;
  const char* description;
  int (*run)(const std::vector<std::string>& args);
  bool ownOptions = false;  // the handler takes its options and "--" itself
};

const Subcommand kSubcommands[] = {
    {"summary", "summary FILE.dcl",
     "print the page and sheet counts and every summary line of the declaration",
     fisblank::RunSummary},
    {"export", "export FILE.dcl --dir DIR",
     "write the electronic declaration file of the declaration into the directory DIR",
     fisblank::RunExport, true},
    {"pdf", "pdf FILE.dcl -o OUT.pdf [--pages FROM-TO]",
     "write the printed form (one page per sheet, all pages or FROM to TO) as a PDF",
     fisblank::RunPdf, true},
    {"png", "png FILE.dcl --page N -o OUT.png [--dpi D]",
     "draw page N of the printed form into a PNG image (150 dpi unless D is given)",
     fisblank::RunPng, true},
    {"items", "items FILE.dcl --page N",
     "list the items of page N of the printed form, one a line, positions in mm",
     fisblank::RunItems, true},
};

void PrintHelp() {
  std::cout << "Usage: fisblank COMMAND [ARGUMENTS]\n"
               "Prepare the printed form and the totals of a 3-НДФЛ declaration file.\n\n"
               "Commands:\n";
  for (const Subcommand& c : kSubcommands)
    std::cout << "  " << c.synopsis << "\n      " << c.description << '\n';
  std::cout << "\nOptions:\n"
               "      --help     display this help and exit\n"
               "      --version  output version information and exit\n\n"
               "Exit status: 0 if OK, 1 if the document cannot be processed,\n"
               "2 if the command line is wrong.\n";
}

void PrintVersion() {
  std::cout << "fisblank (Фиснар) " << FISNAR_VERSION << '\n';
}

int UsageError(const std::string& message) {
  std::cerr << "fisblank: " << message << "\nTry 'fisblank --help' for more information.\n";
  return fisblank::kExitUsage;
}

}  // namespace

namespace {
int Run(int argc, char** argv);
}  // namespace

int main(int argc, char** argv) {
  // A document larger than the memory left, or a page too large to draw: the
  // same plain message as the program's, never an abort.
  // Also the PDF writer: it allocates and frees a page's content and its
  // compressed copy for every page, a fifth of the time of a long document
  // when each is a fresh mapping.
  heap_tuning::KeepFreedMemory();
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "fisblank: Недостаточно свободной памяти.\n";
    return fisblank::kExitFailure;
  }
}

namespace {

int Run(int argc, char** argv) {
  if (argc < 2) return UsageError("missing command");
  const std::string first = argv[1];
  if (first == "--help") {
    PrintHelp();
    return fisblank::kExitOk;
  }
  if (first == "--version") {
    PrintVersion();
    return fisblank::kExitOk;
  }
  for (const Subcommand& c : kSubcommands) {
    if (first != c.name) continue;
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const std::string& a : args) {
      if (a == "--help") {
        PrintHelp();
        return fisblank::kExitOk;
      }
    }
    if (c.ownOptions) return c.run(args);
    // "--" ends the options, so a document may be named "-x.dcl".
    std::vector<std::string> operands;
    bool options = true;
    for (const std::string& a : args) {
      if (options && a == "--") {
        options = false;
      } else if (options && a.size() > 1 && a[0] == '-') {
        return UsageError("unrecognized option '" + a + "'");
      } else {
        operands.push_back(a);
      }
    }
    return c.run(operands);
  }
  if (first.size() > 1 && first[0] == '-') return UsageError("unrecognized option '" + first + "'");
  return UsageError("unknown command '" + first + "'");
}

}  // namespace
