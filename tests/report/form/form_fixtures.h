#pragma once
// Declarations for the printed-form tests, made with the program's own model
// so that the report side reads them exactly as it reads a real hand-over.

#include <cstdint>
#include <string>
#include <vector>

#include "declaration_builder.h"
#include "model/declaration.h"

namespace form_fixtures {

struct Case {
  const char* name;  // folder under tests/data/form
  mTDeclaration (*make)();
};

// Every golden case: a male and a female taxpayer, a foreigner with long texts,
// six 13 % payers, a rich declaration with every kind of income, one with
// every appendix (several over more than one sheet) and one with only social
// deductions.
const std::vector<Case>& Cases();
mTDeclaration Make(const std::string& name);

// A declaration of `payers` 13 % payers and some of everything else; used for
// page counts and timing.
mTDeclaration MakeRich(int payers);

// A large declaration for timing and memory: every list holds `perList`
// records (at most 1000) and each 13 % payer `itemsPerPayer` income items of
// the kinds that fill Appendices Г, Д and К, so that with many items
// Appendix Д alone runs to thousands of sheets.
mTDeclaration MakeLarge(int perList, int itemsPerPayer);

// The document block the program would hand to the library.
using test_support::ToBlock;

}  // namespace form_fixtures
