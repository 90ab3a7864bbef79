// Saving never writes what loading cannot read: a text that would hide a
// stream refuses the save, a value the writer could not write back is refused
// at loading (tests/data/bad), and every document that loads saves, loads and
// saves again to the same bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/convert_error.h"
#include "model/declaration.h"
#include "model_test_support.h"
#include "storage/file_loader.h"

namespace {
using fixture::Attempt;
using fixture::Outcome;
using fixture::W;

std::string Refusal(const std::string& text, const std::string& field, const std::string& what) {
  return "Документ не сохранен: текст \"" + text + "\" в поле \"" + field + "\" содержит " + what +
         ": после сохранения он не прочитался бы. Исправьте этот текст.";
}

TEST(RoundTripTest, ATextThatWouldHideAStreamRefusesTheSaveAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(mTDeclaration&)> set;
    std::string message;
  } cases[] = {
      {"surname with a later stream's name",
       [](mTDeclaration& d) { d.PersonInformation.SurName = W("Иванов @HomePhone"); },
       Refusal("Иванов @HomePhone", "Фамилия", "\"@HomePhone\", служебную метку документа")},
      {"surname that is a stream name",
       [](mTDeclaration& d) { d.PersonInformation.SurName = W("@PersonAddress"); },
       Refusal("@PersonAddress", "Фамилия", "\"@PersonAddress\", служебную метку документа")},
      {"a source named like the next source",
       [](mTDeclaration& d) { d.ThirteenPercentList()->Get(0).SourseName = W("ООО @ThirteenPercent001"); },
       Refusal("ООО @ThirteenPercent001", "Наименование источника выплаты",
               "\"@ThirteenPercent001\", служебную метку документа")},
      {"a zero byte in the street",
       [](mTDeclaration& d) { d.PersonInformation.Street = std::string("Lenina\0", 7); },
       Refusal("Lenina?", "Улица", "нулевой символ")},
      // No stream follows it, but a file is read only up to its first zero.
      {"a zero byte in the last text of the document",
       [](mTDeclaration& d) {
         d.SetSections(0);
         d.PersonInformation.WorkPhone = std::string("22\0 33", 6);
       },
       Refusal("22? 33", "Служебный телефон", "нулевой символ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::TempDir dir;
    const std::string path = dir.Path("doc.dcl");
    const mTDeclaration old = fixture::Rich();
    old.SaveToFile(path);
    const auto oldBytes = fixture::ReadFile(path);
    mTDeclaration d = fixture::Rich();
    c.set(d);
    const auto before = fixture::Describe(d);
    EXPECT_EQ(Attempt([&] { d.SaveToFile(path); }), (Outcome{"mEBadStorage", 235, 0, c.message}));
    EXPECT_EQ(fixture::ReadFile(path), oldBytes);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.dcl"});
    EXPECT_EQ(fixture::Describe(d), before);
  }
}

TEST(RoundTripTest, AStreamNameInATextAfterThatStreamIsKept) {
  mTDeclaration d = fixture::Rich();
  d.PersonInformation.WorkPhone = W("@HomePhone");
  d.PersonInformation.Flat = W("@PersonName");
  mTDeclaration again(fixture::kToday);
  const auto bytes = fixture::Bytes(d);
  again.LoadFromBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
  EXPECT_EQ(fixture::Differences(d, again), std::vector<std::string>{});
}

// The documents of the test data and of the fuzzer's corpus: whatever loads
// saves; what was saved loads; and saving it again gives the same bytes.
TEST(RoundTripTest, EveryDocumentThatLoadsSavesLoadsAndSavesToTheSameBytes) {
  int loaded = 0, refused = 0;
  for (const char* root : {FISNAR_TEST_DATA, FISNAR_FUZZ_CORPUS}) {
    if (!std::filesystem::is_directory(root)) continue;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      if (!e.is_regular_file() || e.file_size() > (1u << 20)) continue;
      const auto bytes = fixture::ReadFile(e.path().string());
      mTDeclaration d(fixture::kToday);
      try {
        d.LoadFromBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
      } catch (const std::exception&) {
        continue;  // refused at loading, as the damaged-file table says
      }
      ++loaded;
      std::vector<uint8_t> first;
      const Outcome saved = Attempt([&] { first = fixture::Bytes(d); });
      if (saved.code == 235) {
        // A text read from a damaged file hides a stream: refused, not written.
        ++refused;
        continue;
      }
      ASSERT_EQ(saved.kind, "ok") << e.path();
      mTDeclaration again(fixture::kToday);
      ASSERT_EQ(Attempt([&] { again.LoadFromBlock(first.data(), static_cast<uint32_t>(first.size())); })
                    .kind,
                "ok")
          << e.path();
      EXPECT_EQ(fixture::Bytes(again), first) << e.path();
    }
  }
  EXPECT_GT(loaded, 10);
  RecordProperty("loaded", loaded);
  RecordProperty("refusedAtSaving", refused);
}

}  // namespace
