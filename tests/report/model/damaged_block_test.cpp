// Damaged blocks end the building with the storage error, stamped with the
// context code of the record loader it came through; nothing is read outside
// the block (run under the sanitizer build too).

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>

#include "base/convert_error.h"
#include "fixture.h"
#include "storage/storage_errors.h"

using namespace fixture;

namespace {

// One declaration with every record kind, so every loader can be hit.
std::vector<uint8_t> RichBlock() {
  mTDeclaration d = NewDeclaration(7);
  AddThirteen(d, {{2000, R(1000)}, {2201, R(500), 405, R(100), 20}});
  AddThirteen(d, {{2760, R(3000), 503, R(2000)}});
  AddThirtyFive(d, R(5000), R(2000));
  AddThirty(d, R(700));
  AddCurrency(d, 13, 2000, R(900));
  mTBusinessIncome& b = AddBusiness(d, R(100));
  b.SetExpensesConfirmed(true);
  b.SetExpensesByMonth(true);
  d.StandartDeduct.GrantingStanDeduct = true;
  d.SocialDeduct.GrantingSocDeduct = true;
  d.ConstructionDeduct.GrantingDeduct = true;
  d.ConstructionDeduct.ObjectNaim = W("Дом");
  return ToBlock(d);
}

size_t Find(const std::vector<uint8_t>& block, const std::string& what) {
  std::string text(block.begin(), block.end());
  size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  return at;
}

// Makes a stream unfindable by changing the "@" of its marker.
std::function<void(std::vector<uint8_t>&)> Hide(std::string stream) {
  return [stream](std::vector<uint8_t>& b) { b[Find(b, stream)] = '#'; };
}

// Overwrites bytes at the first occurrence of a text plus an offset.
std::function<void(std::vector<uint8_t>&)> Patch(std::string at, size_t offset, std::string bytes) {
  return [=](std::vector<uint8_t>& b) {
    size_t p = Find(b, at) + offset;
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<long>(p));
  };
}

struct DamageCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
  enum Kind { Storage, Convert } kind;
  uint16_t errorCode;
  uint16_t contextCode;
};

class DamagedBlock : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedBlock, RaisesTheStorageErrorWithTheLoaderContext) {
  const DamageCase& c = GetParam();
  std::vector<uint8_t> block = RichBlock();
  c.damage(block);
  // An exactly sized heap copy, so the sanitizer sees any read past the end.
  std::unique_ptr<uint8_t[]> exact(new uint8_t[block.size()]);
  std::copy(block.begin(), block.end(), exact.get());
  try {
    kTDanLog::Build(exact.get(), static_cast<uint32_t>(block.size()));
    FAIL() << "no error";
  } catch (const mEPrivBase& e) {
    ASSERT_EQ(c.kind, DamageCase::Storage) << e.what();
    EXPECT_EQ(e.ErrorCode, c.errorCode);
    EXPECT_EQ(e.ContextCode, c.contextCode);
  } catch (const EConvertError& e) {
    EXPECT_EQ(c.kind, DamageCase::Convert) << e.what();
  }
}

void Truncate(std::vector<uint8_t>& b, size_t size) {
  b.resize(size);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBlock,
    testing::Values(
        DamageCase{"BadMagic", Patch("DLSG", 0, "DLSX"), DamageCase::Storage, 71, 0},
        DamageCase{"LowerCaseMagic", Patch("DLSG", 0, "dlsg"), DamageCase::Storage, 71, 0},
        DamageCase{"HeaderOnlyHalf", [](std::vector<uint8_t>& b) { Truncate(b, 30); },
                   DamageCase::Storage, 231, 0},
        DamageCase{"NoDeclInfo", Hide("@DeclInfo"), DamageCase::Storage, 210, 0},
        DamageCase{"NoPersonAddress", Hide("@PersonAddress"), DamageCase::Storage, 210, 371},
        DamageCase{"NoDeclInquiry", Hide("@DeclInquiry"), DamageCase::Storage, 210, 0},
        DamageCase{"NoSecondPayer", Hide("@ThirteenPercent001"), DamageCase::Storage, 210, 372},
        DamageCase{"NoIncomeItem", Hide("@SourseIncome000001"), DamageCase::Storage, 210, 372},
        DamageCase{"NoThirtyFive", Hide("@ThirtyFivePercent000"), DamageCase::Storage, 210, 374},
        DamageCase{"NoThirty", Hide("@ThirtyPercent000"), DamageCase::Storage, 210, 376},
        DamageCase{"NoCurrency", Hide("@CurrencyIncome000"), DamageCase::Storage, 210, 378},
        DamageCase{"NoBusinessMonth", Hide("@BusinessExpense000011"), DamageCase::Storage, 210,
                   380},
        DamageCase{"NoStandard", Hide("@StandartDeduct"), DamageCase::Storage, 210, 382},
        DamageCase{"NoSocial", Hide("@SocialDeduct"), DamageCase::Storage, 210, 384},
        DamageCase{"NoConstruction", Hide("@ConstructionDeduct"), DamageCase::Storage, 210, 386},
        // A length prefix that runs past the end of the block.
        DamageCase{"LyingPrefixInPerson", Patch("@PersonName", 11, "9999"), DamageCase::Storage,
                   231, 371},
        DamageCase{
            "TruncatedInLastRecord",
            [](std::vector<uint8_t>& b) { Truncate(b, Find(b, "@ConstructionDeduct") + 30); },
            DamageCase::Storage, 231, 386},
        DamageCase{"PrefixNotANumber", Patch("@ThirtyPercent000", 17, "00x4"), DamageCase::Convert,
                   0, 0},
        DamageCase{"FieldValueNotANumber", Patch("@ThirtyFivePercent000", 21 + 4, "z"),
                   DamageCase::Convert, 0, 0},
        DamageCase{"ListCountNotANumber", Patch("@DeclForeign", 12 + 4, "?"), DamageCase::Convert,
                   0, 0}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(DamagedBlock, MissingForeignerStreamIsNoError) {
  std::vector<uint8_t> block = RichBlock();
  EXPECT_EQ(std::string(block.begin(), block.end()).find("@Foreigner"), std::string::npos);
  EXPECT_NO_THROW(kTDanLog::Build(block.data(), static_cast<uint32_t>(block.size())));
}

TEST(DamagedBlock, DamagedForeignerStreamIsAnError) {
  mTDeclaration d = NewDeclaration(0);
  d.PersonInformation.IsForeigner = true;
  std::vector<uint8_t> block = ToBlock(d);
  Patch("@Foreigner", 10, "9999")(block);
  try {
    kTDanLog::Build(block.data(), static_cast<uint32_t>(block.size()));
    FAIL() << "no error";
  } catch (const mEPrivBase& e) {
    EXPECT_EQ(e.ErrorCode, 231);
    EXPECT_EQ(e.ContextCode, 371);
  }
}

// The outcome of reading a block: the storage error's codes, or what else
// happened.
struct ReadOutcome {
  std::string kind;  // "storage", "convert" or "loaded"
  uint16_t errorCode = 0, contextCode = 0;
  bool operator==(const ReadOutcome&) const = default;
};
std::ostream& operator<<(std::ostream& o, const ReadOutcome& r) {
  return o << r.kind << " " << r.errorCode << "/" << r.contextCode;
}

template <class Read>
ReadOutcome Outcome(Read read) {
  try {
    read();
    return {"loaded"};
  } catch (const mEPrivBase& e) {
    return {"storage", e.ErrorCode, e.ContextCode};
  } catch (const EConvertError&) {
    return {"convert"};
  }
}

TEST(DamagedBlock, EveryTruncationFailsCleanly) {
  // A document ends with its last field, so cutting it anywhere loses a
  // field some loader needs: every cut must fail, as a read past the end
  // (231) or a stream cut away (210), never as a number error or a load.
  // The error carries the context of the record being read, and the entry
  // program's reader fails the same way on the same cut. The one difference
  // is the order: the report reads the personal data before the
  // declaration's own stream, so a cut inside that stream fails there in the
  // personal data (371) and in the program's reader in the declaration (0).
  // Each cut is an exact heap copy, so the sanitizer build sees any read
  // outside it.
  const std::vector<uint8_t> block = RichBlock();
  const size_t personStart = Find(block, "@PersonName") - 4;
  std::map<uint16_t, int> contexts;
  for (size_t size = 60; size < block.size(); ++size) {
    SCOPED_TRACE(size);
    std::unique_ptr<uint8_t[]> exact(new uint8_t[size]);
    std::copy(block.begin(), block.begin() + static_cast<long>(size), exact.get());
    const ReadOutcome report =
        Outcome([&] { kTDanLog::Build(exact.get(), static_cast<uint32_t>(size)); });
    ASSERT_EQ(report.kind, "storage") << report;
    ASSERT_TRUE(report.errorCode == 231 || report.errorCode == 210) << report;
    mTDeclaration model(0);
    const ReadOutcome program =
        Outcome([&] { model.LoadFromBlock(exact.get(), static_cast<uint32_t>(size)); });
    if (size < personStart) {
      EXPECT_EQ(report.contextCode, 371) << report;
      EXPECT_EQ(program.kind, "storage");
      EXPECT_EQ(program.contextCode, 0) << program;
    } else {
      EXPECT_EQ(report, program);
    }
    ++contexts[report.contextCode];
  }
  // Cuts land in every record kind of the document, and in the declaration's
  // own fields (context 0).
  for (uint16_t context : {0, 371, 372, 374, 376, 378, 380, 382, 384, 386})
    EXPECT_GT(contexts[context], 0) << context;
  // A cut inside the header is a damaged header, not a crash.
  for (size_t size : {0, 1, 3, 4, 30, 59}) {
    std::unique_ptr<uint8_t[]> exact(new uint8_t[size + 1]);
    std::copy(block.begin(), block.begin() + static_cast<long>(size), exact.get());
    const ReadOutcome report =
        Outcome([&] { kTDanLog::Build(exact.get(), static_cast<uint32_t>(size)); });
    EXPECT_EQ(report.kind, "storage") << size;
    EXPECT_EQ(report.contextCode, 0) << size;
  }
}

}  // namespace
