#pragma once
// Shared pieces of the model tests: declarations rich in data, a field-by-field
// description for comparisons, the outcome of an operation that may throw, and
// scratch files.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "declaration_builder.h"
#include "model/declaration.h"

namespace fixture {

using test_support::kToday;
// Text as the model keeps it (Windows-1251) from UTF-8 source text.
using test_support::W;

// Every section and list kind with every field set to a non-default value:
// a foreign person, 13 % sources with 0 and 2 entries, 35 % and 30 % sources,
// two currency incomes, business activities by month and for the period, with
// and without documented expenses, and all deductions granted (children per
// month, the application with its months, three education sums).
mTDeclaration Rich();
// Sections on but deductions in their other variants: standard deductions
// with a constant number of children and no application; nothing else granted.
mTDeclaration PlainDeductions();
// Standard deductions not granted, only the currency section.
mTDeclaration CurrencyOnly();
// No income section at all: only the conditions and the personal data.
mTDeclaration NoSections();

// "path=value" for every field of every record, in a fixed order.
std::vector<std::string> Describe(const mTDeclaration& d);

// The lines of Describe that differ, "want | got"; empty when all agree.
std::vector<std::string> Differences(const mTDeclaration& want, const mTDeclaration& got);

// What an operation ended with: "ok", or the exception's class, codes and text.
struct Outcome {
  std::string kind;
  int code = 0;
  int context = 0;
  std::string message;
  bool operator==(const Outcome&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Outcome& o);
Outcome Attempt(const std::function<void()>& operation);

// The document as WriteDocument writes it.
inline std::vector<uint8_t> Bytes(const mTDeclaration& d) { return test_support::ToBlock(d); }

// A fresh directory under the system's temporary directory, removed with its
// contents at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::vector<std::string> Entries() const;

 private:
  std::string dir_;
};

std::vector<uint8_t> ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace fixture
