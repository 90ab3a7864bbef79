// fisblank export FILE.dcl --dir DIR: the library's export with DIR as the
// directory the user chose. Prints the message the library would show.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "report/export/declaration_export.h"
#include "report/export/export_file.h"

namespace fisblank {

namespace {

int ExportUsage(const std::string& problem) {
  std::cerr << "fisblank: export: " << problem
            << "\nUsage: fisblank export FILE.dcl --dir DIR\n"
               "Try 'fisblank --help' for more information.\n";
  return kExitUsage;
}

}  // namespace

int RunExport(const std::vector<std::string>& args) {
  std::vector<std::string> operands;
  std::optional<std::string> dir;
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options && a == "--") {
      options = false;
    } else if (options && a == "--dir") {
      // When "--dir" is the last argument, there is no directory to take.
      if (i + 1 == args.size()) return ExportUsage("option '--dir' requires a directory");
      // A later --dir replaces an earlier one.
      dir = args[++i];
    } else if (options && a.rfind("--dir=", 0) == 0) {
      // "--dir=" alone leaves an empty directory, which is refused below.
      dir = a.substr(6);
    } else if (options && a.size() > 1 && a[0] == '-') {
      return ExportUsage("unrecognized option '" + a + "'");
    } else {
      operands.push_back(a);
    }
  }
  if (operands.size() != 1) return ExportUsage("expects exactly one document file");
  if (!dir) return ExportUsage("missing '--dir DIR'");
  if (dir->empty()) return ExportUsage("the directory must not be empty");

  // The folder callback always returns the given directory, so the export never asks for one.
  return WithDocument(operands[0], [&](const uint8_t* block, uint32_t size) {
    std::string message = ExportDeclaration(
        block, size, [&] { return std::optional<std::filesystem::path>(*dir); });
    std::cout << message << '\n';
    std::cout.flush();
    // The exit status depends on whether stdout accepted the message. A closed or full output
    // gives kExitFailure.
    return std::cout ? kExitOk : kExitFailure;
  });
}

}  // namespace fisblank
