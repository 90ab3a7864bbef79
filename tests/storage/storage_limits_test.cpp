// What the container refuses so that a written block always reads back:
// amounts beyond what a declaration holds, and texts that would hide a stream.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "storage/document_storage.h"
#include "storage/file_loader.h"

namespace {

// A fixed 60-byte header (4 + 14 + 6 + 4 + 32 bytes) that both read paths below open with
// OpenHeader; each test appends its own fields after it.
const std::string kHeader = std::string("DLSG") + std::string(14, ' ') + "Fisnar" + "0102" +
                            std::string(32, 'F');

// Prefixes the value with its length as four zero-padded decimal digits. For example, "@A" becomes
// "0002@A" and "2147483648" becomes "00102147483648".
std::string Field(const std::string& value) {
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "%04zu", value.size());
  return prefix + value;
}

// The block is exactly as long as bytes, with no zero byte added after them. An empty string would
// ask CreateInMemory for size 0, which throws error 25.
mTFileLoader BlockWith(const std::string& bytes) {
  mTFileLoader l = mTFileLoader::CreateInMemory(static_cast<uint32_t>(bytes.size()));
  std::memcpy(l.View(), bytes.data(), bytes.size());
  return l;
}

// The default value, code 0 with an empty message, stands for "nothing thrown". Attempt returns it
// when the call succeeds.
struct Error {
  uint16_t code = 0;
  std::string message;
  bool operator==(const Error&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Error& e) { return os << e.code << " " << e.message; }

// Only mEBadStorage is turned into an Error. Any other exception escapes and fails the test.
Error Attempt(const std::function<void()>& f) {
  try {
    f();
  } catch (const mEBadStorage& e) {
    return {e.ErrorCode, e.what()};
  }
  return {};
}

// The boundary sits at 2147483648: ±2147483647.9999 load, while 2147483648 and anything larger in
// magnitude, including the 1E12 form, are refused.
TEST(StorageLimits, AmountsBeyondTheThirtyTwoBitRoubleRangeAreAFormatError) {
  struct Case {
    const char* text;
    bool loads;
  } cases[] = {
      {"2147483647.9999", true},       {"-2147483647.9999", true}, {"0.0001", true},
      {"2147483648", false},           {"-2147483648", false},     {"1E12", false},
      {"922337203685477.5807", false}, {"-922337203685477.5808", false},
  };
  for (const Case& c : cases) {
    // Each block holds one stream "@A" whose single field is the amount text.
    mTFileLoader l = BlockWith(kHeader + Field("@A") + Field(c.text));
    // Both doors read through the same code.
    mTDocumentStorage program(l);
    mTStorageReader library;
    program.OpenHeader();
    library.OpenHeader(l.View(), l.Size(), true);
    for (mTStorageReader* r : {static_cast<mTStorageReader*>(&program), &library}) {
      r->OpenStream("@A");
      // The reader fails with code kAmountRange but with the general format message. The writer
      // test below expects the kAmountRange message instead.
      const Error expected =
          c.loads ? Error{} : Error{storage_code::kAmountRange, storage_msg::kBadFormat};
      EXPECT_EQ(Attempt([&] { r->ReadCurrency(); }), expected) << c.text;
    }
  }
}

TEST(StorageLimits, TheWriterRefusesAnAmountTheReaderWouldRefuse) {
  mTFileLoader l = mTFileLoader::CreateInMemory(200);
  mTDocumentStorage w(l);
  w.CreateHeader("Fisnar");
  w.WriteCurrency(Money::FromRaw(kMaxStoredAmount));
  w.WriteCurrency(Money::FromRaw(-kMaxStoredAmount));
  // The position after the two largest allowed amounts. Each refused write must leave it
  // unchanged, so the range check runs before any byte is emitted.
  const int32_t end = w.Position();
  // One step past each limit, plus the int64 extremes, which any wider arithmetic could wrap.
  for (int64_t raw : {kMaxStoredAmount + 1, -kMaxStoredAmount - 1, INT64_MAX, INT64_MIN}) {
    EXPECT_EQ(Attempt([&] { w.WriteCurrency(Money::FromRaw(raw)); }),
              (Error{storage_code::kAmountRange, storage_msg::kAmountRange}))
        << raw;
    EXPECT_EQ(w.Position(), end) << "nothing written";
  }
}

// A date is written with 15 significant digits. Near the largest double that
// form rounds up past it, so the value would be saved in a text no reader
// takes: such a value is refused at reading, and what is read writes back as
// the same text.
TEST(StorageLimits, DatesAtTheEdgeOfTheDoubleRangeReadOnlyWhenTheyWriteBack) {
  struct Case {
    const char* text;
    bool loads;
  } cases[] = {
      {"37712", true},
      {"1.79769313486231E308", true},
      {"-1.79769313486231E308", true},
      {"1.7976931348623149E308", true},  // rounds down to ...231E308
      {"4.94065645841247E-324", true},
      {"1.7976931348623157E308", false},
      {"-1.7976931348623157E308", false},
      {"1.7976931348623152E308", false},  // rounds up to ...232E308
  };
  for (const Case& c : cases) {
    mTFileLoader l = BlockWith(kHeader + Field("@A") + Field(c.text));
    mTDocumentStorage program(l);
    mTStorageReader library;
    program.OpenHeader();
    library.OpenHeader(l.View(), l.Size(), true);
    for (mTStorageReader* r : {static_cast<mTStorageReader*>(&program), &library}) {
      r->OpenStream("@A");
      double value = 0;
      const Error expected =
          c.loads ? Error{} : Error{storage_code::kDateRange, storage_msg::kBadFormat};
      // ASSERT rather than EXPECT, because the round trip below would use a value that was never
      // read.
      ASSERT_EQ(Attempt([&] { value = r->ReadDateTime(); }), expected) << c.text;
      if (!c.loads) continue;
      // Written and read again, the value keeps its stored text.
      mTFileLoader out = mTFileLoader::CreateInMemory(100);
      mTDocumentStorage w(out);
      w.CreateHeader("Fisnar");
      w.BeginStream("@A");
      w.WriteDateTime(value);
      mTStorageReader again;
      // Passing w.Position() as the size limits the reader to the written bytes, not the
      // zero-filled rest of the 100-byte block.
      again.OpenHeader(out.View(), static_cast<uint32_t>(w.Position()), true);
      again.OpenStream("@A");
      const double back = again.ReadDateTime();
      mTFileLoader out2 = mTFileLoader::CreateInMemory(100);
      mTDocumentStorage w2(out2);
      w2.CreateHeader("Fisnar");
      w2.BeginStream("@A");
      w2.WriteDateTime(back);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.View()), w.Position()),
                std::string(reinterpret_cast<const char*>(out2.View()), w2.Position()))
          << c.text;
    }
  }
}

TEST(StorageLimits, TheWriterRefusesADateTheReaderWouldRefuse) {
  mTFileLoader l = mTFileLoader::CreateInMemory(200);
  mTDocumentStorage w(l);
  w.CreateHeader("Fisnar");
  // The largest date that still writes back. NaN and both infinities are refused in the loop
  // below, like the values that round past it.
  w.WriteDateTime(1.79769313486231E308);
  const int32_t end = w.Position();
  for (double v : {1.7976931348623157E308, -1.7976931348623157E308, double{HUGE_VAL},
                   -double{HUGE_VAL}, double{NAN}}) {
    EXPECT_EQ(Attempt([&] { w.WriteDateTime(v); }),
              (Error{storage_code::kDateRange, storage_msg::kDateRange}))
        << v;
    EXPECT_EQ(w.Position(), end) << "nothing written";
  }
}

TEST(StorageLimits, ATextThatWouldHideAStreamIsFoundBeforeTheBlockIsUsed) {
  const std::string tail = ": после сохранения он не прочитался бы. Исправьте этот текст.";
  struct Case {
    const char* name;
    std::string text;  // written in stream "@A" before the streams "@B" and "@N000"
    Error expected;
  } cases[] = {
      {"plain text", "Иванов", {}},
      {"an at sign alone", "a@b.ru", {}},
      {"a name of an earlier stream", "@A", {}},
      {"a later stream's name",
       "Иванов @B",
       {storage_code::kShadowedStream,
        "Документ не сохранен: текст \"Иванов @B\" в поле \"Фамилия\" содержит \"@B\", служебную "
        "метку документа" + tail}},
      // With the next field's prefix "0001" the text ends in "@N0001...".
      {"a numbered name completed by the next prefix",
       "x@N",
       {storage_code::kShadowedStream,
        "Документ не сохранен: текст \"x@N\" в поле \"Фамилия\" содержит \"@N\", служебную метку "
        "документа" + tail}},
      {"a zero byte ends the search",
       std::string("a\0b", 3),
       {storage_code::kShadowedStream,
        "Документ не сохранен: текст \"a?b\" в поле \"Фамилия\" содержит нулевой символ" + tail}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mTFileLoader l = mTFileLoader::CreateInMemory(300);
    mTDocumentStorage w(l);
    w.CreateHeader("Fisnar");
    w.BeginStream("@A");
    // The text is converted to cp1251 before it is written, and the expected value in the
    // read-back is compared in the same encoding.
    const std::string text = cp1251::FromUtf8(c.text);
    w.WriteString(text, "Фамилия");
    // The next field's "0001" length prefix follows "x@N" directly, so the written bytes contain
    // "@N0001", which VerifyStreams reports as a shadowed numbered stream.
    w.WriteString("1", "Имя");
    w.BeginStream("@B");
    // This text comes after the start of stream "@B", so a search for "@B" finds the real stream
    // first and the case passes.
    w.WriteString("@B", "Отчество");  // after its stream: harmless
    w.BeginStream("@N000");
    w.WriteString("end");
    // VerifyStreams is called once the whole block is written. Only accepted cases go on to be
    // read back.
    EXPECT_EQ(Attempt([&] { w.VerifyStreams(); }), c.expected);
    // For accepted texts, reading "@A" and the last stream "@N000" confirms that no stream was
    // hidden.
    if (c.expected.code == 0) {
      mTStorageReader r;
      r.OpenHeader(l.View(), l.Size(), true);
      r.OpenStream("@A");
      EXPECT_EQ(r.ReadString(), text);
      r.OpenStream("@N000");
      EXPECT_EQ(r.ReadString(), "end");
    }
  }
}

}  // namespace
