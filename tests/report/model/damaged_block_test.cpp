// Damaged blocks end the building with the storage error, stamped with the
// context code of the record loader it came through; nothing is read outside
// the block (run under the sanitizer build too).

#include <gtest/gtest.h>

#include <functional>
#include <optional>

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

void Truncate(std::vector<uint8_t>& b, size_t size) { b.resize(size); }

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBlock,
    testing::Values(
        DamageCase{"BadMagic", Patch("DLSG", 0, "DLSX"), DamageCase::Storage, 71, 0},
        DamageCase{"LowerCaseMagic", Patch("DLSG", 0, "dlsg"), DamageCase::Storage, 71, 0},
        DamageCase{"HeaderOnlyHalf", [](std::vector<uint8_t>& b) { Truncate(b, 30); }, DamageCase::Storage, 231, 0},
        DamageCase{"NoDeclInfo", Hide("@DeclInfo"), DamageCase::Storage, 210, 0},
        DamageCase{"NoPersonAddress", Hide("@PersonAddress"), DamageCase::Storage, 210, 371},
        DamageCase{"NoDeclInquiry", Hide("@DeclInquiry"), DamageCase::Storage, 210, 0},
        DamageCase{"NoSecondPayer", Hide("@ThirteenPercent001"), DamageCase::Storage, 210, 372},
        DamageCase{"NoIncomeItem", Hide("@SourseIncome000001"), DamageCase::Storage, 210, 372},
        DamageCase{"NoThirtyFive", Hide("@ThirtyFivePercent000"), DamageCase::Storage, 210, 374},
        DamageCase{"NoThirty", Hide("@ThirtyPercent000"), DamageCase::Storage, 210, 376},
        DamageCase{"NoCurrency", Hide("@CurrencyIncome000"), DamageCase::Storage, 210, 378},
        DamageCase{"NoBusinessMonth", Hide("@BusinessExpense000011"), DamageCase::Storage, 210, 380},
        DamageCase{"NoStandard", Hide("@StandartDeduct"), DamageCase::Storage, 210, 382},
        DamageCase{"NoSocial", Hide("@SocialDeduct"), DamageCase::Storage, 210, 384},
        DamageCase{"NoConstruction", Hide("@ConstructionDeduct"), DamageCase::Storage, 210, 386},
        // A length prefix that runs past the end of the block.
        DamageCase{"LyingPrefixInPerson", Patch("@PersonName", 11, "9999"), DamageCase::Storage, 231, 371},
        DamageCase{"TruncatedInLastRecord",
                   [](std::vector<uint8_t>& b) { Truncate(b, Find(b, "@ConstructionDeduct") + 30); },
                   DamageCase::Storage, 231, 386},
        DamageCase{"PrefixNotANumber", Patch("@ThirtyPercent000", 17, "00x4"), DamageCase::Convert, 0, 0},
        DamageCase{"FieldValueNotANumber", Patch("@ThirtyFivePercent000", 21 + 4, "z"), DamageCase::Convert, 0, 0},
        DamageCase{"ListCountNotANumber", Patch("@DeclForeign", 12 + 4, "?"), DamageCase::Convert, 0, 0}),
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

TEST(DamagedBlock, EveryTruncationFailsCleanly) {
  // Cutting the document anywhere gives an error, never a crash or a read
  // outside the block. (Cuts inside the trailing streams may still load
  // when nothing after the cut is needed; only the error kinds are checked.)
  std::vector<uint8_t> block = RichBlock();
  for (size_t size = 0; size < block.size(); size += 7) {
    std::unique_ptr<uint8_t[]> exact(new uint8_t[size + 1]);
    std::copy(block.begin(), block.begin() + static_cast<long>(size), exact.get());
    try {
      kTDanLog::Build(exact.get(), static_cast<uint32_t>(size));
    } catch (const mEPrivBase&) {
    } catch (const EConvertError&) {
    }
  }
}

}  // namespace
