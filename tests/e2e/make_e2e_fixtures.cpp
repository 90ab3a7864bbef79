// Writes the declarations the end-to-end tests open, into DIR:
//   three_faults.dcl  a taxpayer with three faults in three sections: no
//                     inspection number, no patronymic, and a 13 % source
//                     that withheld more tax than it paid
//   one_source.dcl    a complete taxpayer with one 13 % source paying wages
//                     of 100 000 and no tax withheld yet
// The files are committed under tests/data/e2e; run this again only when a
// declaration changes:  make_e2e_fixtures tests/data/e2e

#include <filesystem>
#include <iostream>

#include "declaration_builder.h"

int main(int argc, char** argv) {
  using namespace test_support;
  if (argc != 2) {
    std::cerr << "usage: make_e2e_fixtures DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);

  mTDeclaration faults = NewDeclaration(mTDeclaration::kSectionRussian);
  CompleteTaxpayer(faults);
  faults.PersonInformation.Patronymic.clear();
  AddThirteen(faults, {{2000, R(60000)}}, R(7800), "7701000001");
  AddThirteen(faults, {{2000, R(10000)}}, R(20000), "7701000002");
  faults.SaveToFile((dir / "three_faults.dcl").string());

  mTDeclaration one = NewDeclaration(mTDeclaration::kSectionRussian);
  NameTaxpayer(one);
  CompleteTaxpayer(one);
  AddThirteen(one, {{2000, R(100000)}});
  one.SaveToFile((dir / "one_source.dcl").string());
  return 0;
}
