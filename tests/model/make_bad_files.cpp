// Writes the damaged documents of tests/data/bad from a rich declaration.
// Run once by hand (make_bad_files DIR); the files are committed so that the
// tests replay exactly the same bytes even when the model changes later.

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "model_test_support.h"

namespace {
using Bytes = std::vector<uint8_t>;

size_t Find(const Bytes& b, const std::string& what) {
  std::string s(b.begin(), b.end());
  size_t p = s.find(what);
  if (p == std::string::npos) {
    std::fprintf(stderr, "not found: %s\n", what.c_str());
    std::exit(1);
  }
  return p;
}

Bytes Cut(const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + static_cast<ptrdiff_t>(n)); }

Bytes Patch(Bytes b, size_t at, const std::string& text) {
  std::copy(text.begin(), text.end(), b.begin() + static_cast<ptrdiff_t>(at));
  return b;
}

Bytes Splice(const Bytes& b, size_t at, size_t removed, const std::string& text) {
  Bytes r(b.begin(), b.begin() + static_cast<ptrdiff_t>(at));
  r.insert(r.end(), text.begin(), text.end());
  r.insert(r.end(), b.begin() + static_cast<ptrdiff_t>(at + removed), b.end());
  return r;
}

// Replaces field number index (0 = the first after the marker) of a stream by
// a field holding value.
Bytes ReplaceField(const Bytes& b, const std::string& stream, int index, const std::string& value) {
  size_t at = Find(b, stream) + stream.size();
  for (int i = 0; i < index; ++i) at += 4 + std::stoul(std::string(b.begin() + at, b.begin() + at + 4));
  const size_t old = 4 + std::stoul(std::string(b.begin() + at, b.begin() + at + 4));
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "%04zu", value.size());
  return Splice(b, at, old, prefix + value);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bad_files DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  auto put = [&](const char* name, const Bytes& b) { fixture::WriteFile(dir + "/" + name, b); };
  const Bytes rich = fixture::Bytes(fixture::Rich());

  put("zero_length.dcl", Bytes());
  put("truncated_in_magic.dcl", Cut(rich, 3));
  put("truncated_in_header.dcl", Cut(rich, 30));
  // Inside the prefix of the first field after the person's document marker.
  put("truncated_in_person.dcl", Cut(rich, Find(rich, "@PersonDocument") + 15 + 2));
  // Inside the value of the second income entry of the first 13 % source.
  put("truncated_in_income_entry.dcl", Cut(rich, Find(rich, "@SourseIncome000001") + 19 + 6));
  put("truncated_in_business.dcl", Cut(rich, Find(rich, "@BusinessExpense001") + 19 + 4));
  // Exactly before the social deductions: the standard deductions are whole.
  put("truncated_before_social.dcl", Cut(rich, Find(rich, "0013@SocialDeduct")));
  put("wrong_magic.dcl", Patch(rich, 0, "XLSG"));
  put("lowercase_magic.dcl", Patch(rich, 0, "dlsg"));
  put("version_not_number.dcl", Patch(rich, 24, "0x"));
  // The surname's prefix claims far more bytes than the file holds.
  put("lying_prefix.dcl", Patch(rich, Find(rich, "@PersonName") + 11, "9999"));
  put("prefix_not_number.dcl", Patch(rich, Find(rich, "@PersonName") + 11, "00a6"));
  // The rate of the first currency income: "13" becomes "1x".
  put("field_not_number.dcl", Patch(rich, Find(rich, "@CurrencyIncome000") + 18 + 4, "1x"));
  put("missing_stream.dcl", Patch(rich, Find(rich, "@SocialDeduct"), "@SocialDeducX"));
  // The 13 % count "2" becomes "-1", which is 65535 as a 16-bit count.
  put("count_too_large.dcl", Splice(rich, Find(rich, "@DeclInquiry") + 12, 5, "0002-1"));
  // DocumentsB "-1": read as 4294967295, it would be saved as a number no
  // reader accepts.
  put("negative_cardinal.dcl", ReplaceField(rich, "@DeclInfo", 6, "-1"));
  // The deduction percentage of a 13 % income entry.
  put("negative_percent.dcl", ReplaceField(rich, "@SourseIncome000001", 5, "-5"));
  // An income entry's amount at the very end of the 64-bit range: sums of it
  // would overflow.
  put("amount_beyond_range.dcl",
      ReplaceField(rich, "@SourseIncome000000", 2, "922337203685477.5807"));
  // The filing date at the largest double: written with 15 digits it would
  // round past the largest double and the saved file would no longer open.
  put("date_beyond_range.dcl", ReplaceField(rich, "@DeclInfo", 1, "1.7976931348623157E308"));
  std::mt19937 random(20030401);
  Bytes garbage(2000);
  for (auto& b : garbage) b = static_cast<uint8_t>(random());
  put("garbage.dcl", garbage);
  return 0;
}
