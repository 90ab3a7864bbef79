// Writes the declarations of the printed-form tests as document files:
//   make_form_fixtures DIR   -> DIR/<case>/decl.dcl for every case
//   make_form_fixtures --large PER_LIST ITEMS FILE
//                            -> the large declaration of the timings
// The case files are committed; run this again only when a case changes.

#include <filesystem>
#include <iostream>
#include <string>

#include "form_fixtures.h"

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--large") {
    form_fixtures::MakeLarge(std::stoi(argv[2]), std::stoi(argv[3])).SaveToFile(argv[4]);
    return 0;
  }
  if (argc != 2) {
    std::cerr << "usage: make_form_fixtures DIR\n"
                 "       make_form_fixtures --large PER_LIST ITEMS FILE\n";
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
