// Golden item dumps: tests/data/form/<case>/decl.dcl is a declaration, and
// page<NN>.items the expected dump of its page NN, every page of the form. A
// diff of the files shows what moved on the printed form.
// FISNAR_UPDATE_GOLDEN=1 rewrites the expected files from the current code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "form_fixtures.h"
#include "report/form/sheets.h"
#include "report/model/dan_log.h"
#include "report/model/svod_sum.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first line where two dumps differ, so a failure names the item.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string le, la;
  for (int line = 1;; ++line) {
    const bool he = static_cast<bool>(std::getline(e, le));
    const bool ha = static_cast<bool>(std::getline(a, la));
    if (!he && !ha) return {};
    if (!he || !ha || le != la)
      return "line " + std::to_string(line) + "\n  expected: " + (he ? le : "(end)") +
             "\n  actual:   " + (ha ? la : "(end)");
  }
}

std::string PageFile(int page) {
  char name[32];
  std::snprintf(name, sizeof name, "page%02d.items", page);
  return name;
}

class GoldenForm : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenForm, PagesMatchTheirDumps) {
  const fs::path dir = fs::path(FISNAR_TEST_DATA) / "form" / GetParam();
  const std::string bytes = ReadFile(dir / "decl.dcl");
  ASSERT_FALSE(bytes.empty()) << dir;
  auto log = kTDanLog::Build(reinterpret_cast<const uint8_t*>(bytes.data()),
                             static_cast<uint32_t>(bytes.size()));
  kTSvodSum sums;
  ASSERT_TRUE(sums.Compute(*log));
  const form::FormContext ctx{*log, sums};
  const bool update = std::getenv("FISNAR_UPDATE_GOLDEN") != nullptr;
  int checked = 0;
  for (int part = 0; part < form::kPartCount; ++part) {
    for (const form::Page& page : form::BuildPart(ctx, part)) {
      const fs::path file = dir / PageFile(page.globalPage);
      const std::string dump = form::DumpItems(page);
      if (update) std::ofstream(file, std::ios::binary) << dump;
      EXPECT_EQ(FirstDifference(ReadFile(file), dump), "") << file;
      ++checked;
    }
  }
  EXPECT_EQ(checked, log->TotalPages);
}

// Every item of every part stays on the A4 sheet: bands that grow past the
// paper would be cut by the printer.
TEST_P(GoldenForm, EveryPageFitsOnTheSheet) {
  const fs::path dir = fs::path(FISNAR_TEST_DATA) / "form" / GetParam();
  const std::string bytes = ReadFile(dir / "decl.dcl");
  auto log = kTDanLog::Build(reinterpret_cast<const uint8_t*>(bytes.data()),
                             static_cast<uint32_t>(bytes.size()));
  kTSvodSum sums;
  ASSERT_TRUE(sums.Compute(*log));
  int pages = 0;
  for (int part = 0; part < form::kPartCount; ++part) {
    for (const form::Page& page : form::BuildPart({*log, sums}, part)) {
      EXPECT_EQ(page.globalPage, ++pages);
      for (const form::Item& it : page.items) {
        const double bottom = it.y + std::max(it.h, it.kind == form::ItemKind::Text ? 3.0 : 0.0);
        EXPECT_TRUE(it.x >= 0 && it.y >= 0 && it.x + it.w <= form::kPageWidth &&
                    bottom <= form::kPageHeight)
            << "page " << page.globalPage << ": " << it.x << "," << it.y;
      }
    }
  }
  EXPECT_EQ(pages, log->TotalPages);
}

// A sheet built alone, as the preview and a page range build it, is the very
// page the whole part holds; a range is cut to the part and taken in order.
TEST_P(GoldenForm, SheetsBuiltAloneMatchTheWholePart) {
  const fs::path dir = fs::path(FISNAR_TEST_DATA) / "form" / GetParam();
  const std::string bytes = ReadFile(dir / "decl.dcl");
  auto log = kTDanLog::Build(reinterpret_cast<const uint8_t*>(bytes.data()),
                             static_cast<uint32_t>(bytes.size()));
  kTSvodSum sums;
  ASSERT_TRUE(sums.Compute(*log));
  const form::FormContext ctx{*log, sums};
  for (int part = 0; part < form::kPartCount; ++part) {
    const std::vector<form::Page> whole = form::BuildPart(ctx, part);
    const int n = static_cast<int>(whole.size());
    for (int sheet = 1; sheet <= n; ++sheet) {
      std::vector<form::Page> one;
      EXPECT_EQ(form::BuildPartSheets(ctx, part, sheet, sheet,
                                      [&](form::Page&& p) { one.push_back(std::move(p)); }),
                1);
      ASSERT_EQ(one.size(), 1u) << "part " << part << " sheet " << sheet;
      EXPECT_EQ(one[0].globalPage, whole[static_cast<size_t>(sheet - 1)].globalPage);
      EXPECT_EQ(form::DumpItems(one[0]), form::DumpItems(whole[static_cast<size_t>(sheet - 1)]))
          << "part " << part << " sheet " << sheet;
    }
    struct Range {
      int first, last, taken;
    };
    for (const Range r : {Range{0, n + 5, n}, Range{2, n, std::max(0, n - 1)},
                          Range{n + 1, n + 3, 0}, Range{3, 2, 0}}) {
      std::vector<int> pages;
      EXPECT_EQ(form::BuildPartSheets(ctx, part, r.first, r.last,
                                      [&](form::Page&& p) { pages.push_back(p.globalPage); }),
                r.taken);
      ASSERT_EQ(static_cast<int>(pages.size()), r.taken);
      for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i], form::PartFirstPage(*log, part) + std::max(r.first, 1) - 1 +
                                static_cast<int>(i));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenForm,
                         ::testing::Values("male", "female", "foreigner", "six_payers", "rich",
                                           "every_appendix", "social_only"));

// The committed documents are what the fixtures make today: a change of the
// model's stored form shows here rather than as a puzzling golden diff.
TEST(GoldenForm, DocumentsAreCurrent) {
  for (const form_fixtures::Case& c : form_fixtures::Cases()) {
    const auto block = form_fixtures::ToBlock(c.make());
    const std::string file =
        ReadFile(fs::path(FISNAR_TEST_DATA) / "form" / c.name / "decl.dcl");
    EXPECT_EQ(file, std::string(block.begin(), block.end())) << c.name;
  }
}

}  // namespace
