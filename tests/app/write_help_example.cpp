// Writes the declaration of the help's worked example (help/example.htm):
//   write_help_example tests/data/help/example.dcl
// Run it by hand after changing the example; the help page's figures are
// compared with what fisblank computes from the file (help_pages_test).

#include <cstdio>
#include <exception>

#include "base/date_time.h"
#include "declaration_builder.h"

using namespace test_support;

namespace {

// An employee with one child who bought a flat in 2002: a salary of 15 000
// roubles a month, the standard deductions of January given by the employer,
// and the property deduction for the flat.
mTDeclaration WorkedExample() {
  mTDeclaration d = NewDeclaration(mTDeclaration::kSectionRussian);
  d.InspectionNumber = "7728";
  d.FilingDate = dates::EncodeDate(2003, 3, 14);
  d.FilingWay = 0;
  d.AutoCountDocuments = true;

  mTPersonInformation& p = d.PersonInformation;
  p.SurName = W("Смирнов");
  p.Name = W("Андрей");
  p.Patronymic = W("Викторович");
  p.INN = "772812345609";
  p.Sex = "0";
  p.DocType = 21;
  p.DocTypeName = W("Паспорт гражданина РФ");
  p.Serial = W("45 02 123456");
  p.BirthDate = dates::EncodeDate(1972, 6, 15);
  p.RegDate = dates::EncodeDate(2002, 7, 1);
  p.PostIndex = "117420";
  p.RegionCode = 77;
  p.RegionName = W("Москва");
  p.City = W("Москва");
  p.Street = W("Профсоюзная ул.");
  p.House = "10";
  p.Flat = "25";

  mTThirteenPercent& work = AddThirteen(d, {{2000, R(180000)}}, R(23309), "7728012340");
  work.SourseName = W("ООО \"Ромашка\"");
  work.KPP = "772801001";
  work.PrimaryWorkplace = true;
  for (int m = 0; m < 12; ++m) work.SetMonth(m, R(15000));

  mTStandartDeduct& st = d.StandartDeduct;
  st.GrantingStanDeduct = true;
  st.StanDeductCode = 103;
  st.ChildDeductCode = 101;
  st.SetChildrens(1);

  mTConstructionDeduct& c = d.ConstructionDeduct;
  c.GrantingDeduct = true;
  c.ObjectNaim = W("Квартира");
  c.PostIndex = "117420";
  c.ObjectAdress = W("Москва, Профсоюзная ул., д. 10, кв. 25");
  c.BayDate = dates::EncodeDate(2002, 5, 20);
  c.RegRightDate = dates::EncodeDate(2002, 6, 28);
  c.BeginningUsePrivilegeDate = dates::EncodeDate(2002, 1, 1);
  c.ConfirmedChargeSum = R(1200000);
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_help_example FILE.dcl\n");
    return 2;
  }
  try {
    WorkedExample().SaveToFile(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "write_help_example: %s\n", e.what());
    return 1;
  }
  return 0;
}
