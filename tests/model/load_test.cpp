// Loading: the context codes of every record, the header step, older format
// versions, documents of another kind and the tolerated absences.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/date_time.h"
#include "model/declaration.h"
#include "model_test_support.h"
#include "storage/document_storage.h"
#include "storage/file_loader.h"

namespace {
using fixture::Outcome;
using fixture::Attempt;
using fixture::W;
using Bytes = std::vector<uint8_t>;

// Returns the offset of the first occurrence of the text and records a test failure when the text
// is absent.
size_t Find(const Bytes& b, const std::string& what) {
  size_t p = std::string(b.begin(), b.end()).find(what);
  EXPECT_NE(p, std::string::npos) << what;
  return p;
}

// Each record kind, found by the marker of its first record in the rich
// declaration, with its context codes for writing and reading.
struct RecordContext {
  const char* marker;
  int write, read;
};
// The marker is each kind's first record in the rich declaration; the 13 % records use 372 for
// both writing and reading.
const RecordContext kRecordContexts[] = {
    {"@PersonName", 370, 371},       {"@ThirteenPercent000", 372, 372},
    {"@ThirtyFivePercent000", 373, 374}, {"@ThirtyPercent000", 375, 376},
    {"@CurrencyIncome000", 377, 378}, {"@BusinessIncome000", 379, 380},
    {"@StandartDeduct", 381, 382},   {"@SocialDeduct", 383, 384},
    {"@ConstructionDeduct", 385, 386},
};

TEST(ContextCodeTest, EachRecordStampsItsErrorsOnWritingAndReading) {
  const mTDeclaration rich = fixture::Rich();
  const Bytes full = fixture::Bytes(rich);
  for (const auto& c : kRecordContexts) {
    SCOPED_TRACE(c.marker);
    // The block ends two bytes into the record's first field.
    const size_t cut = Find(full, c.marker) + std::string(c.marker).size() + 2;
    mTFileLoader small = mTFileLoader::CreateInMemory(static_cast<uint32_t>(cut));
    EXPECT_EQ(Attempt([&] { rich.WriteDocument(small); }),
              (Outcome{"mEMemoryAllocate", 230, c.write, "Недостаточно свободной памяти."}));

    mTDeclaration d(fixture::kToday);
    EXPECT_EQ(Attempt([&] { d.LoadFromBlock(full.data(), static_cast<uint32_t>(cut)); }),
              (Outcome{"mEBadStorage", 231, c.read,
                       "Неправильный формат файла декларации, возможно, он поврежден."}));
  }
}

// Covers the steps before any record: opening (21 / 390), the zero-length mapping (25), the magic
// (68), a header cut short (231 / 391) and a version that is not a number (392).
TEST(ContextCodeTest, FileStepsOfLoading) {
  fixture::TempDir dir;
  const Bytes good = fixture::Bytes(fixture::NoSections());
  auto file = [&](const std::string& name, const Bytes& bytes) {
    fixture::WriteFile(dir.Path(name), bytes);
    return dir.Path(name);
  };
  // shortHeader keeps 40 bytes, ending inside the header; badMagic lowercases the first byte;
  // badVersion blanks the second version digit, the one Take writes at byte 27.
  Bytes badMagic = good, shortHeader(good.begin(), good.begin() + 40), badVersion = good;
  badMagic[0] = 'd';
  badVersion[27] = ' ';
  const std::string format = "Неправильный формат файла декларации, возможно, он поврежден.";

  const std::string locked = file("locked.dcl", good);
  // holder lives to the end of the test, so the file stays held while the loop runs and
  // "locked.dcl" fails to open just like an absent file.
  mTFileLoader holder(locked, true, 0);  // another user of the file

  struct Case {
    std::string path;
    Outcome expected;
  } cases[] = {
      {dir.Path("absent.dcl"),
       {"mEBadStorage", 21, 390, storage_msg::CannotOpenFile(dir.Path("absent.dcl"))}},
      {locked, {"mEBadStorage", 21, 390, storage_msg::CannotOpenFile(locked)}},
      {file("empty.dcl", {}),
       {"mEMemoryAllocate", 25, 0, "Создаваемый файл отображения не может быть нулевой длины."}},
      {file("magic.dcl", badMagic), {"mEBadStorage", 68, 391, format}},
      {file("short.dcl", shortHeader), {"mEBadStorage", 231, 391, format}},
      {file("version.dcl", badVersion), {"mEBadStorage", 392, 0, format}},
  };
  for (const auto& c : cases) {
    mTDeclaration d(fixture::kToday);
    EXPECT_EQ(Attempt([&] { d.LoadFromFile(c.path); }), c.expected) << c.path;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path("absent.dcl"))) << "opening creates nothing";
}

// A document written by hand through the storage writers.
class HandDocument {
 public:
  // The header carries the given program name; a fixed 1 << 16 = 65536-byte memory block holds the
  // whole document.
  explicit HandDocument(const char* name = "Fisnar") { storage_.CreateHeader(name); }
  mTDocumentStorage& S() { return storage_; }
  // The bytes written, with the header's version set to 1.minor.
  Bytes Take(int minor) {
    // Only the bytes up to the writer's position are copied, so the unused rest of the block never
    // reaches the document.
    Bytes b(block_.View(), block_.View() + storage_.Position());
    b[26] = '0';
    // minor is written as one digit after a '0', so only 0 to 9 come out as two valid digits.
    b[27] = static_cast<uint8_t>('0' + minor);
    return b;
  }
  // ours adds two strings after the INN and the city of the foreign stream; foreigner adds the
  // @Foreigner stream at all.
  void Person(bool ours, bool foreigner) {
    auto& s = storage_;
    s.BeginStream("@PersonName");
    for (const char* v : {"Сидоров", "Иван", "Ильич", "771234567890"}) s.WriteString(W(v));
    if (ours) {
      s.WriteString("12345678901");
      s.WriteString("1");
    }
    s.BeginStream("@PersonDocument");
    s.WriteWord(21);
    s.WriteString(W("Паспорт"));
    s.WriteString("45 02 000001");
    s.WriteString("17.05.1999");  // dates as texts: these versions predate day numbers
    s.WriteString("31.12.1970");
    if (foreigner) {
      s.BeginStream("@Foreigner");
      s.WriteString("120");
      s.WriteString(W("Беларусь"));
      if (ours) s.WriteString(W("Минск"));
    }
    s.BeginStream("@PersonAddress");
    s.WriteString("101000");
    s.WriteWord(77);
    // Eight one-letter fields 'a' to 'h'; OtherKindTest expects the eighth, "h", to land in Flat.
    for (int i = 0; i < 8; ++i) s.WriteString(std::string(1, static_cast<char>('a' + i)));
    s.BeginStream("@HomePhone");
    s.WriteString("095");
    s.WriteString("1111111");
    s.BeginStream("@WorkPhone");
    s.WriteString("");
    s.WriteString("2222222");
  }

 private:
  mTFileLoader block_ = mTFileLoader::CreateInMemory(1 << 16);
  mTDocumentStorage storage_{block_};
};

// Builds a declaration in the older layout with dates as texts; minor decides whether the 13 %
// record starts with its extra byte.
Bytes OlderDocument(int minor) {
  HandDocument doc;
  auto& s = doc.S();
  s.BeginStream("@DeclInfo");
  s.WriteString("7701");
  s.WriteString("15.04.2003");
  s.WriteWord(1);
  s.WriteWord(1);
  s.WriteByte(0);
  // Eight cardinals 0 to 7; the loader is expected to report the last one, 7, as DocumentsK.
  for (int i = 0; i < 8; ++i) s.WriteCardinal(static_cast<uint32_t>(i));
  doc.Person(true, false);
  s.BeginStream("@DeclInquiry");
  s.WriteWord(1);
  s.BeginStream("@ThirteenPercent000");
  if (minor >= 1) s.WriteByte(1);  // the field came with version 1.1
  s.WriteString("7701000001");
  s.WriteString("770101001");
  s.WriteString(W("Завод"));
  s.WriteCurrency(Money::FromRoubles(130));
  // Twelve monthly amounts with only index 2 set, so MonthsSet must come out as 1 << 2 = 4.
  for (int m = 0; m < 12; ++m) s.WriteCurrency(Money::FromRoubles(m == 2 ? 1000 : 0));
  // One income entry follows, stored in its own stream numbered 000000.
  s.WriteCardinal(1);
  s.BeginStream("@SourseIncome000000");
  s.WriteCardinal(2000);
  s.WriteString(W("Заработная плата"));
  s.WriteCurrency(Money::FromRoubles(1000));
  s.WriteCardinal(0);
  s.WriteCurrency(Money());
  s.WriteCardinal(0);
  s.WriteWord(0);
  s.WriteWord(0);
  s.WriteWord(0);
  s.BeginStream("@StandartDeduct");
  s.WriteByte(0);
  s.BeginStream("@SocialDeduct");
  s.WriteByte(0);
  s.BeginStream("@ConstructionDeduct");
  s.WriteByte(0);
  return doc.Take(minor);
}

TEST(OlderVersionTest, DatesAsTextAndThePrimaryWorkplaceByteFromVersion11) {
  for (int minor : {0, 1}) {
    SCOPED_TRACE(minor);
    const Bytes bytes = OlderDocument(minor);
    mTDeclaration d(fixture::kToday);
    d.LoadFromBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(d.FilingDate, dates::EncodeDate(2003, 4, 15));
    EXPECT_EQ(d.DocumentsK(), 7u);
    EXPECT_EQ(d.PersonInformation.RegDate, dates::EncodeDate(1999, 5, 17));
    EXPECT_EQ(d.PersonInformation.BirthDate, dates::EncodeDate(1970, 12, 31));
    ASSERT_EQ(d.ThirteenPercentList()->Count(), 1);
    const auto& t = d.ThirteenPercentList()->Get(0);
    EXPECT_EQ(t.PrimaryWorkplace, minor == 1);
    EXPECT_EQ(t.INN, "7701000001");
    EXPECT_EQ(t.SourseName, W("Завод"));
    EXPECT_EQ(t.MonthsSet(), 1u << 2);
    EXPECT_EQ(t.IncomeSum, Money::FromRoubles(1000)) << "rebuilt from the entries";
    EXPECT_EQ(t.GetIncome(0).IncomeName, W("Заработная плата"));
  }
}

// The same text dates under version 1.2 are parsed as numbers, so "15.04.2003" ends in
// EConvertError.
TEST(OlderVersionTest, TextDatesAreNotNumbersInVersion12) {
  const Bytes bytes = OlderDocument(2);
  mTDeclaration d(fixture::kToday);
  EXPECT_EQ(Attempt([&] { d.LoadFromBlock(bytes.data(), static_cast<uint32_t>(bytes.size())); }).kind,
            "EConvertError");
}

// A header name other than "Fisnar" marks another program's file: only personal data is taken, and
// the "9999" written in @DeclInfo is ignored.
TEST(OtherKindTest, OnlyThePersonalDataIsTaken) {
  HandDocument doc("Deklarant");
  doc.S().BeginStream("@DeclInfo");
  doc.S().WriteString("9999");
  doc.Person(false, true);
  // Take(2) writes version 1.2; the next two lines overwrite both digits, giving 1.0 so the text
  // dates are accepted.
  Bytes bytes = doc.Take(2);
  bytes[26] = '0';
  bytes[27] = '0';  // version 1.0: its dates are texts

  mTDeclaration d(fixture::kToday);
  d.LoadFromBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
  const auto& p = d.PersonInformation;
  EXPECT_EQ(p.SurName, W("Сидоров"));
  EXPECT_EQ(p.INN, "771234567890");
  // Person(false, …) writes no sex field, so Sex keeps "0" and StrSv stays empty.
  EXPECT_EQ(p.Sex, "0");
  EXPECT_EQ(p.StrSv, "");
  EXPECT_TRUE(p.IsForeigner);
  EXPECT_EQ(p.Citizenship, W("Беларусь"));
  EXPECT_EQ(p.ForeignAddress, "") << "another kind has no foreign address";
  EXPECT_EQ(p.Flat, "h");
  EXPECT_EQ(p.WorkPhone, "2222222");
  EXPECT_EQ(d.InspectionNumber, "");
  EXPECT_EQ(d.FilingDate, fixture::kToday);
  EXPECT_EQ(d.Sections(), 0);
  // Saving it would lose the rest of the other program's file: the window
  // opens it as a new declaration.
  EXPECT_TRUE(d.FromOtherProgram());
  // Loading one of its own documents clears the flag, so FromOtherProgram follows each load rather
  // than sticking.
  const Bytes ours = fixture::Bytes(fixture::Rich());
  d.LoadFromBlock(ours.data(), static_cast<uint32_t>(ours.size()));
  EXPECT_FALSE(d.FromOtherProgram());
}

// The file is read only as far as its content: a document padded with zeros
// to 5 GiB (a sparse file) loads as itself.
TEST(PaddedFileTest, ZerosAfterTheDocumentAreNotRead) {
  fixture::TempDir dir;
  const std::string path = dir.Path("padded.dcl");
  const mTDeclaration rich = fixture::Rich();
  rich.SaveToFile(path);
  // 5 << 30 is 5368709120 bytes, beyond any 32-bit size; the added bytes are zeros after the saved
  // document.
  std::filesystem::resize_file(path, uint64_t{5} << 30);
  mTDeclaration d(fixture::kToday);
  d.LoadFromFile(path);
  EXPECT_EQ(fixture::Differences(rich, d), std::vector<std::string>{});
}

TEST(AbsenceTest, ResidentHasNoForeignerStream) {
  mTDeclaration d = fixture::NoSections();
  // Without @Foreigner in the file, the value set here must come back empty.
  d.PersonInformation.InnerDays = "5";  // kept in memory, never stored for a resident
  const Bytes bytes = fixture::Bytes(d);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("@Foreigner"), std::string::npos);
  mTDeclaration back(fixture::kToday);
  back.LoadFromBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
  EXPECT_FALSE(back.PersonInformation.IsForeigner);
  EXPECT_EQ(back.PersonInformation.InnerDays, "");
}

// With Zayava false the byte is stored as "00010" (prefix 0001, value "0"); those five bytes
// before the social stream are removed, and the rest must load exactly as the full document does.
TEST(AbsenceTest, StandardDeductionsWithoutTheApplicationByte) {
  mTDeclaration d = fixture::Rich();
  d.StandartDeduct.Zayava = false;
  Bytes bytes = fixture::Bytes(d);
  mTDeclaration expected(fixture::kToday);  // the same document with the byte
  expected.LoadFromBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // Drop the Zayava byte, as documents before the application have it.
  const size_t social = Find(bytes, "0013@SocialDeduct");
  ASSERT_EQ(std::string(bytes.begin() + static_cast<ptrdiff_t>(social) - 5, bytes.begin() + static_cast<ptrdiff_t>(social)), "00010");
  bytes.erase(bytes.begin() + static_cast<ptrdiff_t>(social) - 5, bytes.begin() + static_cast<ptrdiff_t>(social));

  mTDeclaration back(fixture::kToday);
  back.LoadFromBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
  EXPECT_FALSE(back.StandartDeduct.Zayava);
  // The rich declaration's child count for month 11 must survive the missing byte.
  EXPECT_EQ(back.StandartDeduct.GetChildrenInMonth(11), 2u);
  EXPECT_EQ(fixture::Differences(expected, back), std::vector<std::string>{})
      << "the social deductions are intact";
}

}  // namespace
