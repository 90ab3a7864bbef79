// Writes the declarations of the printed-form tests as document files:
//   make_form_fixtures DIR   -> DIR/<case>/decl.dcl for every case
// The files are committed; run this again only when a case changes.

#include <filesystem>
#include <iostream>

#include "form_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_form_fixtures DIR\n";
    return 2;
  }
  for (const form_fixtures::Case& c : form_fixtures::Cases()) {
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / c.name;
    std::filesystem::create_directories(dir);
    c.make().SaveToFile((dir / "decl.dcl").string());
    std::cout << (dir / "decl.dcl").string() << '\n';
  }
  return 0;
}
