#include "storage/document_storage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>
#include <string>

#include "base/convert_error.h"
#include "base/date_time.h"
#include "storage/file_loader.h"

namespace {

const std::string kHeader = std::string("DLSG") + std::string(14, ' ') + "Fisnar" + "0102" +
                            std::string(32, 'F');

std::string Bytes(const mTFileLoader& l, uint32_t n) {
  return std::string(reinterpret_cast<const char*>(l.View()), n);
}

// A memory block holding the given bytes, the rest zero.
mTFileLoader BlockWith(const std::string& bytes, uint32_t size = 0) {
  mTFileLoader l = mTFileLoader::CreateInMemory(size ? size : static_cast<uint32_t>(bytes.size()));
  std::memcpy(l.View(), bytes.data(), bytes.size());
  return l;
}

template <class E>
void ExpectError(const std::function<void()>& f, uint16_t code, const std::string& message) {
  try {
    f();
    ADD_FAILURE() << "no error, expected code " << code;
  } catch (const E& e) {
    EXPECT_EQ(e.ErrorCode, code);
    EXPECT_EQ(e.ContextCode, 0);
    EXPECT_EQ(std::string(e.what()), message);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "wrong error for code " << code << ": " << e.what();
  }
}

TEST(DocumentStorage, HeaderAndFieldBytes) {
  mTFileLoader l = mTFileLoader::CreateInMemory(200);
  mTDocumentStorage s(l);
  s.CreateHeader("Fisnar");
  EXPECT_TRUE(s.Opened());
  EXPECT_TRUE(s.Created());
  EXPECT_EQ(s.Position(), 60);
  s.BeginStream("@DeclInfo");
  s.WriteString("");
  s.WriteCurrency(Money::FromKopecks(125050));
  s.WriteCurrency(Money());
  s.WriteCurrency(-Money::FromKopecks(375));
  s.WriteDateTime(37712);
  s.WriteCardinal(4294967295u);
  s.WriteWord(65535);
  s.WriteByte(255);
  s.WriteString("\xD4\xE8\xF1");
  EXPECT_EQ(Bytes(l, static_cast<uint32_t>(s.Position())),
            kHeader + "0009@DeclInfo" + "0000" + "00061250.5" + "00010" + "0005-3.75" +
                "000537712" + "00104294967295" + "000565535" + "0003255" + "0003\xD4\xE8\xF1");
  EXPECT_EQ(s.StreamName(), "@DeclInfo");
}

TEST(DocumentStorage, ReadsBackWhatItWrote) {
  mTFileLoader l = mTFileLoader::CreateInMemory(300);
  {
    mTDocumentStorage w(l);
    w.CreateHeader("Fisnar");
    w.BeginStream("@A");
    w.WriteString("text");
    w.WriteString("");
    w.WriteCurrency(Money::FromRaw(-12345678));
    w.WriteDateTime(37712.25);
    w.WriteCardinal(2147483647u);
    w.WriteByte(7);
    w.WriteWord(1010);
  }
  mTDocumentStorage r(l);
  r.OpenHeader();
  EXPECT_EQ(r.DocumentName(), "Fisnar");
  EXPECT_EQ(r.VersionMajor(), 1);
  EXPECT_EQ(r.VersionMinor(), 2);
  EXPECT_EQ(r.Reserved(), std::string(32, 'F'));
  r.OpenStream("@A");
  EXPECT_EQ(r.ReadString(), "text");
  int32_t before = r.Position();
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_EQ(r.Position(), before + 4);
  EXPECT_EQ(r.ReadCurrency(), Money::FromRaw(-12345678));
  EXPECT_EQ(r.ReadDateTime(), 37712.25);
  EXPECT_EQ(r.ReadCardinal(), 2147483647u);
  EXPECT_EQ(r.ReadByte(), 7);
  EXPECT_EQ(r.ReadInteger(), 1010);
  // Opening the same stream again restarts at its first field.
  r.OpenStream("@A");
  EXPECT_EQ(r.ReadString(), "text");
}

TEST(DocumentStorage, NumberReadersQuirks) {
  struct Case {
    std::string field;
    std::function<std::string(mTStorageReader&)> read;
    std::string expected;
    int advance;
  };
  const Case cases[] = {
      // A number stored with length 0 is read as one byte of value text.
      {"00007", [](mTStorageReader& r) { return std::to_string(r.ReadInteger()); }, "7", 5},
      {"0000", [](mTStorageReader& r) { return r.ReadString(); }, "", 4},
      // The byte reader keeps the low 8 bits; the cardinal reader parses signed.
      {"0003300", [](mTStorageReader& r) { return std::to_string(r.ReadByte()); }, "44", 7},
      {"0002-1", [](mTStorageReader& r) { return std::to_string(r.ReadCardinal()); }, "4294967295", 6},
      // A comma in a stored amount is read through the fallback.
      {"000412,5", [](mTStorageReader& r) { return r.ReadCurrency().ToStoredText(); }, "12.5", 8},
      {"000512.50", [](mTStorageReader& r) { return r.ReadCurrency().ToStoredText(); }, "12.5", 9},
      {"00060,5E-1", [](mTStorageReader& r) { return r.ReadCurrency().ToStoredText(); }, "0.05", 10},
      {"000737712,5", [](mTStorageReader& r) { return std::to_string(r.ReadDateTime()); },
       "37712.500000", 11},
  };
  for (const auto& c : cases) {
    mTFileLoader l = BlockWith(kHeader + "0002@X" + c.field);
    mTStorageReader r;
    r.OpenHeader(l.View(), l.Size(), true);
    r.OpenStream("@X");
    int32_t start = r.Position();
    EXPECT_EQ(c.read(r), c.expected) << c.field;
    EXPECT_EQ(r.Position() - start, c.advance) << c.field;
  }
}

TEST(DocumentStorage, MalformedNumbersAreConversionErrors) {
  using Read = std::function<void(mTStorageReader&)>;
  const std::pair<std::string, Read> cases[] = {
      {"00x1A", [](mTStorageReader& r) { r.ReadString(); }},   // prefix not a number
      {"0001x", [](mTStorageReader& r) { r.ReadInteger(); }},
      {"0002ab", [](mTStorageReader& r) { r.ReadCurrency(); }},
      {"001015.04.2003", [](mTStorageReader& r) { r.ReadDateTime(); }},
      {"00102147483648", [](mTStorageReader& r) { r.ReadCardinal(); }},
  };
  for (const auto& [field, read] : cases) {
    mTFileLoader l = BlockWith(kHeader + "0002@X" + field);
    mTStorageReader r;
    r.OpenHeader(l.View(), l.Size(), true);
    r.OpenStream("@X");
    EXPECT_THROW(read(r), EConvertError) << field;
  }
}

TEST(DocumentStorage, OlderVersionsStoreDatesAsText) {
  std::string header11 = kHeader;
  header11.replace(24, 4, "0101");
  mTFileLoader l = BlockWith(header11 + "0002@X" + "001015.04.2003" + "000537712");
  mTStorageReader r;
  r.OpenHeader(l.View(), l.Size(), true);
  EXPECT_EQ(r.Version(), 0x10001u);
  r.OpenStream("@X");
  EXPECT_EQ(r.ReadDateTime(), dates::EncodeDate(2003, 4, 15));
  EXPECT_THROW(r.ReadDateTime(), EConvertError);  // a day number is not a 1.1 date

  mTFileLoader l12 = BlockWith(kHeader + "0002@X" + "001015.04.2003");
  mTStorageReader r12;
  r12.OpenHeader(l12.View(), l12.Size(), true);
  r12.OpenStream("@X");
  EXPECT_THROW(r12.ReadDateTime(), EConvertError);
}

TEST(DocumentStorage, StreamLookupIsAPlainSearchFromByteZero) {
  // The name also occurs inside an earlier field's value; that place wins.
  std::string doc = kHeader + "0002@A" + "0006xx@Byy" + "0002@B" + "00011";
  mTFileLoader l = BlockWith(doc);
  mTStorageReader r;
  r.OpenHeader(l.View(), l.Size(), true);
  r.OpenStream("@B");
  EXPECT_EQ(r.Position(), static_cast<int32_t>(kHeader.size() + 6 + 4 + 4));
  // Search ends at the first zero byte.
  std::string withZero = kHeader + "0002@A" + std::string(1, '\0') + "0002@C";
  mTFileLoader lz = BlockWith(withZero);
  mTStorageReader rz;
  rz.OpenHeader(lz.View(), lz.Size(), true);
  rz.OpenStream("@A");
  ExpectError<mEOpenStream>([&] { rz.OpenStream("@C"); }, 210,
                            "Попытка открытия несуществующего потока");
  // A stream a document may leave out: asked for, it is not there, and
  // reading goes on where it was; one that is there is opened as usual.
  const int32_t before = rz.Position();
  EXPECT_FALSE(rz.TryOpenStream("@C"));
  EXPECT_EQ(rz.Position(), before);
  EXPECT_EQ(rz.StreamName(), "@A");
  EXPECT_TRUE(rz.TryOpenStream("@A"));
  EXPECT_EQ(rz.Position(), static_cast<int32_t>(kHeader.size() + 6));
  // Names need not start with "@"; the header itself is searched too.
  rz.OpenStream("Fisnar");
  EXPECT_EQ(rz.Position(), 24);
  // The first of many numbered streams is found by its exact name.
  std::string many = kHeader;
  for (int i = 0; i < 300; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "0019@ThirteenPercent%03d0001%d", i, i % 10);
    many += name;
  }
  mTFileLoader lm = BlockWith(many);
  mTStorageReader rm;
  rm.OpenHeader(lm.View(), lm.Size(), true);
  // Any order of lookups, also after a name that is not there at all.
  for (int i : {299, 0, 150, -1, 7, 298}) {
    char name[32];
    std::snprintf(name, sizeof name, "@ThirteenPercent%03d", i < 0 ? 999 : i);
    if (i < 0) {
      EXPECT_THROW(rm.OpenStream(name), mEOpenStream);
      continue;
    }
    rm.OpenStream(name);
    EXPECT_EQ(rm.ReadInteger(), i % 10) << name;
  }
}

// The lookup takes shortcuts (places grouped by the bytes after "@", the next
// place taken without hashing while names grow); whatever the block and the
// order of lookups, it must find what a plain search from byte 0 finds.
TEST(DocumentStorage, StreamLookupAgreesWithAPlainSearch) {
  std::mt19937 random(20021231);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Stems that share their first eight bytes, or are prefixes of each other.
  const char* stems[] = {"@ThirteenPercent", "@ThirteenPercenX", "@SourseIncome", "@Sourse", "@A", "@SocialDeduct"};
  for (int round = 0; round < 300; ++round) {
    std::string doc = kHeader;
    std::vector<std::string> written;
    const int fields = 1 + pick(60);
    for (int f = 0; f < fields; ++f) {
      std::string name = stems[pick(6)];
      const int digits = pick(7);
      // Mostly growing numbers, as records are written; sometimes any.
      const int number = pick(4) ? f : pick(1000);
      std::string num = std::to_string(number);
      while (static_cast<int>(num.size()) < digits) num = "0" + num;
      name += num.substr(0, digits);
      written.push_back(name);
      char prefix[8];
      std::snprintf(prefix, sizeof prefix, "%04zu", name.size());
      doc += prefix + name;
      if (pick(5) == 0) {  // a text holding an earlier or later name
        const std::string text = "x" + written[static_cast<size_t>(pick(static_cast<int>(written.size())))];
        std::snprintf(prefix, sizeof prefix, "%04zu", text.size());
        doc += prefix + text;
      }
      if (pick(3) == 0) doc += "0001" + std::to_string(pick(10));
      if (pick(150) == 0) doc += std::string(1, '\0');
    }
    mTFileLoader block = BlockWith(doc);
    mTStorageReader reader;
    reader.OpenHeader(block.View(), block.Size(), true);
    const std::string searchable = doc.substr(0, doc.find('\0'));
    std::vector<std::string> asked = written;
    // Now and then out of order, twice, a name with a digit more or less, or
    // a name not written at all.
    for (int n = pick(5); n > 0; --n) std::swap(asked[static_cast<size_t>(pick(static_cast<int>(asked.size())))], asked.back());
    for (std::string& name : asked) {
      if (pick(8) == 0) name += std::to_string(pick(10));
      if (pick(8) == 0 && name.size() > 2) name.pop_back();
    }
    asked.push_back("@Missing00001");
    asked.push_back(written.front());
    for (const std::string& name : asked) {
      const size_t expected = searchable.find(name);
      if (expected == std::string::npos) {
        EXPECT_THROW(reader.OpenStream(name), mEOpenStream) << "round " << round << " " << name;
      } else {
        reader.OpenStream(name);
        EXPECT_EQ(reader.Position(), static_cast<int32_t>(expected + name.size())) << "round " << round << " " << name;
      }
    }
  }
}

TEST(DocumentStorage, HeaderErrors) {
  const std::string bad = "Неправильный формат файла декларации, возможно, он поврежден.";
  const std::string already = "Объект уже был создан.";
  // Magic is case-sensitive; the failed check leaves the container closed.
  std::string lower = kHeader;
  lower.replace(0, 4, "dlsg");
  mTFileLoader l = BlockWith(lower);
  mTDocumentStorage s(l);
  ExpectError<mEBadStorage>([&] { s.OpenHeader(); }, 68, bad);
  EXPECT_FALSE(s.Opened());
  std::memcpy(l.View(), "DLSG", 4);
  s.OpenHeader();  // allowed again
  ExpectError<mEAlreadyCreated>([&] { s.OpenHeader(); }, 69, already);
  ExpectError<mEAlreadyCreated>([&] { s.CreateHeader("Fisnar"); }, 52, already);
  s.Reset();
  EXPECT_FALSE(s.Opened());
  EXPECT_EQ(s.Position(), 0);

  // The library's door.
  mTStorageReader r;
  ExpectError<mEMemoryAllocate>([&] { r.OpenHeader(nullptr, 0, true); }, 70,
                                "Недостаточно свободной памяти.");
  mTFileLoader bl = BlockWith(lower);
  ExpectError<mEBadStorage>([&] { r.OpenHeader(bl.View(), bl.Size(), true); }, 71, bad);
  std::memcpy(bl.View(), "DLSG", 4);
  r.OpenHeader(bl.View(), bl.Size(), true);
  ExpectError<mEAlreadyCreated>([&] { r.OpenHeader(bl.View(), bl.Size(), true); }, 72, already);

  // A header cut short, a version that is not a number.
  mTFileLoader shortBlock = BlockWith(kHeader.substr(0, 30));
  mTStorageReader rs;
  ExpectError<mEBadStorage>([&] { rs.OpenHeader(shortBlock.View(), shortBlock.Size(), true); },
                            231, bad);
  std::string badVersion = kHeader;
  badVersion.replace(24, 2, "x1");
  mTFileLoader bv = BlockWith(badVersion);
  mTStorageReader rv;
  EXPECT_THROW(rv.OpenHeader(bv.View(), bv.Size(), true), EConvertError);
  mTFileLoader tiny = BlockWith("DL");
  mTStorageReader rt;
  ExpectError<mEBadStorage>([&] { rt.OpenHeader(tiny.View(), tiny.Size(), true); }, 71, bad);

}

TEST(DocumentStorage, FieldOperationErrorCodes) {
  const std::string noInit = "Попытка доступа к неинициализированным данным.";
  const std::string ro = "Попытка записи в память только для чтения";
  using Op = std::function<void(mTDocumentStorage&)>;
  struct Case {
    Op op;
    uint16_t notOpened, readOnly;  // readOnly 0: a reader
  };
  const Case cases[] = {
      {[](mTDocumentStorage& s) { s.ReadString(); }, 93, 0},
      {[](mTDocumentStorage& s) { s.ReadCardinal(); }, 102, 0},
      {[](mTDocumentStorage& s) { s.ReadInteger(); }, 112, 0},
      {[](mTDocumentStorage& s) { s.ReadCurrency(); }, 122, 0},
      {[](mTDocumentStorage& s) { s.ReadDateTime(); }, 132, 0},
      {[](mTDocumentStorage& s) { s.ReadByte(); }, 142, 0},
      {[](mTDocumentStorage& s) { s.OpenStream("@A"); }, 211, 0},
      {[](mTDocumentStorage& s) { s.BeginStream("@A"); }, 82, 81},
      {[](mTDocumentStorage& s) { s.WriteString("a"); }, 151, 150},
      {[](mTDocumentStorage& s) { s.WriteCardinal(1); }, 161, 160},
      {[](mTDocumentStorage& s) { s.WriteWord(1); }, 171, 170},
      {[](mTDocumentStorage& s) { s.WriteCurrency(Money()); }, 181, 180},
      {[](mTDocumentStorage& s) { s.WriteDateTime(1); }, 191, 190},
      {[](mTDocumentStorage& s) { s.WriteByte(1); }, 201, 200},
  };
  char path[] = "/tmp/fisnar-ro-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, kHeader.data(), kHeader.size()), static_cast<ssize_t>(kHeader.size()));
  close(fd);
  for (const auto& c : cases) {
    mTFileLoader l = mTFileLoader::CreateInMemory(100);
    mTDocumentStorage s(l);
    ExpectError<mEObjectAccess>([&] { c.op(s); }, c.notOpened, noInit);
    if (c.readOnly != 0) {
      mTFileLoader rol(path, true, 0);
      mTDocumentStorage rs(rol);
      // The read-only check comes first, opened or not.
      ExpectError<mEWriteStorage>([&] { c.op(rs); }, c.readOnly, ro);
      rs.OpenHeader();
      ExpectError<mEWriteStorage>([&] { c.op(rs); }, c.readOnly, ro);
    }
  }
  {
    mTFileLoader rol(path, true, 0);
    mTDocumentStorage rs(rol);
    ExpectError<mEWriteStorage>([&] { rs.CreateHeader("Fisnar"); }, 51, ro);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rol.View()), 60), kHeader);
  }
  unlink(path);
}

TEST(DocumentStorage, NeverWritesOrReadsOutsideTheBlock) {
  mTFileLoader l = mTFileLoader::CreateInMemory(73);
  mTDocumentStorage s(l);
  s.CreateHeader("Fisnar");
  s.WriteString("12345");  // 9 bytes: 69, four left
  ExpectError<mEMemoryAllocate>([&] { s.WriteString("x"); }, 230, "Недостаточно свободной памяти.");
  EXPECT_EQ(s.Position(), 69);  // a refused write moves nothing
  s.WriteString("");
  ExpectError<mEMemoryAllocate>([&] { s.WriteByte(0); }, 230, "Недостаточно свободной памяти.");
  ExpectError<mEBadStorage>([&] { s.WriteString(std::string(10000, 'a')); }, 232,
                            "Значение поля слишком длинное для записи в документ.");

  mTFileLoader small = mTFileLoader::CreateInMemory(40);
  mTDocumentStorage hs(small);
  ExpectError<mEMemoryAllocate>([&] { hs.CreateHeader("Fisnar"); }, 230,
                                "Недостаточно свободной памяти.");

  // A lying prefix and a prefix cut off by the end of the block.
  for (std::string tail : {"9999abc", "00", "0005ab"}) {
    mTFileLoader b = BlockWith(kHeader + "0002@X" + tail);
    mTStorageReader r;
    r.OpenHeader(b.View(), b.Size(), true);
    r.OpenStream("@X");
    ExpectError<mEBadStorage>([&] { r.ReadString(); }, 231,
                              "Неправильный формат файла декларации, возможно, он поврежден.");
  }
}

}  // namespace
