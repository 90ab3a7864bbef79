// Saving and loading whole declarations: sizes and round trips.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "model/declaration.h"
#include "model_test_support.h"
#include "storage/file_loader.h"

namespace {
using fixture::Attempt;

// Each case pairs a builder with whether the "@StandartDeduct" marker must appear in the saved
// bytes; the name also serves as the file name and the trace label.
struct RoundTripCase {
  const char* name;
  std::function<mTDeclaration()> make;
  bool deductionStreams;  // stored only with an income section
};

// Of the four cases, only no_sections expects the deduction streams to be absent from the file.
const RoundTripCase kRoundTrips[] = {
    {"rich", fixture::Rich, true},
    {"plain_deductions", fixture::PlainDeductions, true},
    {"currency_only", fixture::CurrencyOnly, true},
    {"no_sections", fixture::NoSections, false},
};

// Each case is saved, checked byte for byte against EstimateSize and WriteDocument, then loaded
// back both from the path and from the raw block; both loads must show no differences.
TEST(DeclarationRoundTripTest, SavedFileIsExactAndKeepsEveryField) {
  fixture::TempDir dir;
  for (const auto& c : kRoundTrips) {
    SCOPED_TRACE(c.name);
    const mTDeclaration original = c.make();
    const std::string path = dir.Path(std::string(c.name) + ".dcl");
    original.SaveToFile(path);

    const std::vector<uint8_t> bytes = fixture::ReadFile(path);
    // The estimate must equal the file size exactly; a mere upper bound would fail here.
    EXPECT_EQ(bytes.size(), original.EstimateSize());
    EXPECT_EQ(bytes, fixture::Bytes(original)) << "the file holds what WriteDocument writes";
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("@StandartDeduct") != std::string::npos, c.deductionStreams);

    mTDeclaration fromFile(1.0);  // a different "today" shows nothing is taken from it
    fromFile.LoadFromFile(path);
    EXPECT_EQ(fixture::Differences(original, fromFile), std::vector<std::string>{});

    mTDeclaration fromBlock(1.0);
    fromBlock.LoadFromBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(fixture::Differences(original, fromBlock), std::vector<std::string>{});
  }
}

TEST(DeclarationRoundTripTest, RichDeclarationReallyIsRich) {
  // Guards the round trip against comparing defaults with defaults.
  const auto rich = fixture::Describe(fixture::Rich());
  const auto fresh = fixture::Describe(mTDeclaration(fixture::kToday));
  size_t same = 0;
  for (const auto& line : rich)
    if (std::find(fresh.begin(), fresh.end(), line) != fresh.end()) ++same;
  // Fewer than a quarter of the rich description lines may match a fresh declaration's lines; with
  // 200 lines, at most 49 may coincide.
  EXPECT_LT(same, rich.size() / 4);
}

// The writer fills a block of exactly EstimateSize and returns that count; one byte less must
// throw code 230.
TEST(DeclarationWriteTest, BlockOfTheEstimatedSizeIsFilledToTheLastByte) {
  const mTDeclaration d = fixture::Rich();
  const uint64_t size = d.EstimateSize();
  mTFileLoader block = mTFileLoader::CreateInMemory(static_cast<uint32_t>(size));
  EXPECT_EQ(d.WriteDocument(block), size);
  mTFileLoader small = mTFileLoader::CreateInMemory(static_cast<uint32_t>(size - 1));
  EXPECT_EQ(Attempt([&] { d.WriteDocument(small); }).code, 230) << "the writer never passes the block";
}

TEST(DeclarationLoadTest, EveryCutShortDocumentFailsCleanly) {
  const std::vector<uint8_t> bytes = fixture::Bytes(fixture::Rich());
  // Tries every length from 0 to size-1, header cuts included; the whole length is never tried, so
  // every attempt must fail.
  for (size_t n = 0; n < bytes.size(); ++n) {
    mTDeclaration d(fixture::kToday);
    const fixture::Outcome o = Attempt([&] { d.LoadFromBlock(bytes.data(), static_cast<uint32_t>(n)); });
    ASSERT_NE(o.kind, "ok") << "cut at " << n;
    // Nothing of a failed load reaches the declaration.
    ASSERT_EQ(d.InspectionNumber, "") << "cut at " << n;
    ASSERT_EQ(d.Sections(), 0) << "cut at " << n;
  }
}

// The declaration already holds PlainDeductions data, so this shows a failed load restores nothing
// by default and touches nothing at all.
TEST(DeclarationLoadTest, FailedLoadLeavesTheDeclarationAsItWas) {
  fixture::TempDir dir;
  const std::string path = dir.Path("bad.dcl");
  std::vector<uint8_t> bytes = fixture::Bytes(fixture::Rich());
  bytes.resize(bytes.size() - 3);
  fixture::WriteFile(path, bytes);
  mTDeclaration d = fixture::PlainDeductions();
  const auto before = fixture::Describe(d);
  EXPECT_EQ(Attempt([&] { d.LoadFromFile(path); }).code, 231);
  EXPECT_EQ(fixture::Describe(d), before);
}

}  // namespace
