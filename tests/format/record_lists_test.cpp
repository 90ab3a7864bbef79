// Each record against its field lists: documents are generated straight from
// the lists (values made from each field's kind, width and place, flags and
// counts chosen per case), so no record's own code takes part in making them.
// The entry program's model must read every generated record exactly to its
// end and write the same bytes back, with a size estimate to the byte; the
// report library must read the same fields at the same places; dcltool's dump
// must name every field as the lists do.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "format/field_io.h"
#include "format/records.h"
#include "model/context_code.h"
#include "model/declaration.h"
#include "report/model/dan_log.h"
#include "storage/document_storage.h"
#include "storage/file_loader.h"
#include "tools/dcltool/dcl_dump.h"

namespace {
namespace f = format;

// A field met at a place of the block, by name ("Months[3]" for a repeated one).
struct Met {
  // Byte offset within the block at which the field starts.
  uint32_t position;
  std::string name;
  bool operator==(const Met&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Met& m) {
  return o << m.name << "@" << m.position;
}

// Appends the element index only when element is 0 or more. For example, element 3 of "Months"
// gives "Months[3]", and -1 gives the bare name.
std::string ShownName(const f::Field& field, int element) {
  std::string name(field.name);
  if (element >= 0) name += "[" + std::to_string(element) + "]";
  return name;
}

class Recorder : public f::FieldTap {
 public:
  // Called by the readers for each field they read, so met lists the fields in reading order.
  void OnField(uint32_t position, const f::Field& field, int element) override {
    met.push_back({position, ShownName(field, element)});
  }
  std::vector<Met> met;
};

// Writes streams and fields from the lists into a fresh document block.
class Generated {
 public:
  // A 64 KiB in-memory block with the document header already written, so every generated document
  // must fit in 65536 bytes.
  Generated() : block_(mTFileLoader::CreateInMemory(1 << 16)), storage_(block_) {
    storage_.CreateHeader(f::kDocumentName);
  }

  // Starts a named stream at the current position; the fields that follow belong to it.
  void Stream(std::string_view name) { storage_.BeginStream(name); }

  // Every field of the list, repeated ones as often as listed. Fields named
  // in chosen (flags, counts, the sections) take the chosen value.
  template <const auto& List>
  void Fields(const std::map<std::string_view, uint32_t>& chosen = {}) {
    // The position is taken before Put writes, so each entry marks where its field begins.
    // Repeated fields get indexed names only when repeat is above one.
    for (const f::Field& field : List)
      for (int e = 0; e < field.repeat; ++e) {
        met.push_back({static_cast<uint32_t>(storage_.Position()),
                       ShownName(field, field.repeat > 1 ? e : -1)});
        auto it = chosen.find(field.name);
        // A chosen value applies only to the string, cardinal, word and byte kinds; money and date
        // fields ignore it.
        Put(field, it == chosen.end() ? std::nullopt : std::optional<uint32_t>(it->second));
      }
  }

  std::vector<uint8_t> Bytes() const {
    // Copies only the bytes written so far, not the whole 64 KiB block.
    return std::vector<uint8_t>(block_.View(), block_.View() + storage_.Position());
  }
  std::vector<Met> met;  // every field written, in order

 private:
  // A value of the field's kind that fits its width, different for every
  // field, so that a field read into another's place shows.
  void Put(const f::Field& field, std::optional<uint32_t> chosen) {
    // The counter grows on every field, including each element of a repeated field, so no two
    // fields get the same value.
    const uint32_t n = ++serial_;
    switch (field.kind) {
      case f::Kind::String: {
        // Texts within the entry limit, with Windows-1251 letters.
        std::string text = "\xD2" + std::to_string(n) + "\xE5";  // "Т<n>е"
        // A width of 0 means the text is not cut; otherwise it is cut to the width.
        if (field.width != 0 && text.size() > field.width) text.resize(field.width);
        // A chosen value is written as its decimal text.
        storage_.WriteString(chosen ? std::to_string(*chosen) : text);
        break;
      }
      case f::Kind::Cardinal:
        storage_.WriteCardinal(chosen.value_or(100000 + n));
        break;
      case f::Kind::Word:
        storage_.WriteWord(
            static_cast<uint16_t>(chosen.value_or(field.width >= 16 ? 1000 + n : n % 200)));
        break;
      case f::Kind::Byte:
        storage_.WriteByte(
            static_cast<uint8_t>(chosen.value_or(field.width == 1 ? n % 2 : n % 250)));
        break;
      case f::Kind::Money:
        // The added 1 gives every amount a nonzero lowest digit. For example, n = 2 gives raw
        // 24691.
        storage_.WriteCurrency(Money::FromRaw(int64_t{n} * 12345 + 1));
        break;
      case f::Kind::Date:
        // Each date differs by whole days and has a quarter-day fraction.
        storage_.WriteDateTime(37000.0 + n + 0.25);
        break;
    }
  }

  mTFileLoader block_;
  mTDocumentStorage storage_;
  uint32_t serial_ = 0;
};

// ---- the records' parts, as generated documents hold them

void Person(Generated& g, bool foreigner) {
  using namespace f::person;
  // A foreigner's stream sits between the document and address streams, so a reader must skip it
  // for a resident, or read it for a foreigner, to stay in step.
  g.Stream(kNameStream);
  g.Fields<kName>();
  g.Fields<kNameOwn>();
  g.Stream(kDocumentStream);
  g.Fields<kDocument>();
  if (foreigner) {
    g.Stream(kForeignerStream);
    g.Fields<kForeigner>();
    g.Fields<kForeignerOwn>();
  }
  g.Stream(kAddressStream);
  g.Fields<kAddress>();
  g.Stream(kHomePhoneStream);
  g.Fields<kHomePhone>();
  g.Stream(kWorkPhoneStream);
  g.Fields<kWorkPhone>();
}

void Thirteen(Generated& g, int index, uint32_t entries) {
  using namespace f::thirteen;
  // Streams are numbered with the record's index. Each income entry gets its own stream, numbered
  // by both the record's index and the entry's number.
  g.Stream(f::Numbered(kStream, index));
  g.Fields<kSince11>();
  g.Fields<kSource>();
  // The count written must equal the number of entry streams that follow, since a reader is
  // checked to stop exactly after the last one.
  g.Fields<kIncomeCount>({{"IncomeCount", entries}});
  for (uint32_t i = 0; i < entries; ++i) {
    g.Stream(f::Numbered(kIncomeStream, index, static_cast<int>(i)));
    g.Fields<kIncome>();
  }
}

void Thirty(Generated& g, int index) {
  g.Stream(f::Numbered(f::thirty::kStream, index));
  g.Fields<f::thirty::kSource>();
}

void ThirtyFive(Generated& g, int index) {
  g.Stream(f::Numbered(f::thirty_five::kStream, index));
  g.Fields<f::thirty_five::kSource>();
}

void Currency(Generated& g, int index) {
  g.Stream(f::Numbered(f::currency::kStream, index));
  g.Fields<f::currency::kIncome>();
}

struct BusinessShape {
  bool incomeByMonth, expensesConfirmed, expensesByMonth;
};
void Business(Generated& g, int index, BusinessShape s) {
  using namespace f::business;
  g.Stream(f::Numbered(kStream, index));
  // The flags are written as the values chosen in s, and they decide which field lists follow. The
  // ExpensesByMonth flag is written only when expenses are confirmed.
  g.Fields<kHead>({{"IncomeByMonth", s.incomeByMonth}});
  if (s.incomeByMonth)
    g.Fields<kIncomeByMonth>();
  else
    g.Fields<kIncomeForPeriod>();
  g.Fields<kExpensesConfirmed>({{"ExpensesConfirmed", s.expensesConfirmed}});
  if (s.expensesConfirmed) {
    g.Fields<kExpensesByMonth>({{"ExpensesByMonth", s.expensesByMonth}});
    if (s.expensesByMonth) {
      g.Fields<kExpenseMonths>();
      // Expenses by month use twelve streams numbered by month, while expenses for the period use
      // one stream numbered only by the record's index.
      for (int m = 0; m < 12; ++m) {
        g.Stream(f::Numbered(kExpenseStream, index, m));
        g.Fields<kExpenseGroup>();
      }
    } else {
      g.Stream(f::Numbered(kExpenseStream, index));
      g.Fields<kExpenseGroup>();
    }
  }
  g.Fields<kResult>();
}

struct StandartShape {
  bool granted, constChildren, zayava;
};
void Standart(Generated& g, StandartShape s) {
  using namespace f::standart;
  g.Stream(kStream);
  g.Fields<kGranting>({{"GrantingStanDeduct", s.granted}});
  // An ungranted deduction holds only its granting flag.
  if (!s.granted) return;
  g.Fields<kCodes>({{"ConstChildrens", s.constChildren}});
  if (s.constChildren)
    g.Fields<kChildren>();
  else
    g.Fields<kChildrenByMonth>();
  g.Fields<kZayava>({{"Zayava", s.zayava}});
  if (s.zayava) g.Fields<kZayavaMonths>();
}

void Social(Generated& g, bool granted, uint32_t sums) {
  using namespace f::social;
  g.Stream(kStream);
  g.Fields<kGranting>({{"GrantingSocDeduct", granted}});
  if (!granted) return;
  g.Fields<kSums>();
  g.Fields<kChildEduCount>({{"ChildEduCount", sums}});
  // The education sums are repeated fields inside the same stream, one per counted sum.
  for (uint32_t i = 0; i < sums; ++i) g.Fields<kChildEduSum>();
  g.Fields<kMedical>();
}

void Construction(Generated& g, bool granted) {
  using namespace f::construction;
  g.Stream(kStream);
  g.Fields<kGranting>({{"GrantingDeduct", granted}});
  if (granted) g.Fields<kObject>();
}

// ---- one record at a time through the model

struct Outcome {
  // Includes the header that CreateHeader writes, so it can be compared with the whole generated
  // block.
  std::vector<uint8_t> written;  // the record written again after a header
  uint64_t estimate = 0;
  uint32_t readTo = 0;  // where reading the record stopped
  std::vector<Met> met;
};

template <class R>
Outcome ThroughModel(const std::vector<uint8_t>& bytes, int index) {
  mTStorageReader reader;
  reader.OpenHeader(bytes.data(), static_cast<uint32_t>(bytes.size()), true);
  Recorder tap;
  f::Source in(reader, model_code::kNegativeCardinal, &tap);
  R record;
  // List records take their index in order to name their numbered streams; the requires check
  // picks the indexed overload where one exists and the plain one otherwise.
  if constexpr (requires { record.LoadFrom(in, index); })
    record.LoadFrom(in, index);
  else
    record.LoadFrom(in);
  Outcome o;
  // Where the reader stopped, compared with the block size to show the record was read exactly to
  // its end.
  o.readTo = static_cast<uint32_t>(reader.Position());
  o.met = tap.met;
  o.estimate = record.EstimateSize();
  // The output block is exactly the size of the input, so a write longer than the original does
  // not fit.
  mTFileLoader block = mTFileLoader::CreateInMemory(static_cast<uint32_t>(bytes.size()));
  mTDocumentStorage out(block);
  out.CreateHeader(f::kDocumentName);
  if constexpr (requires { record.SaveTo(out, index); })
    record.SaveTo(out, index);
  else
    record.SaveTo(out);
  o.written.assign(block.View(), block.View() + out.Position());
  return o;
}

struct RecordCase {
  const char* name;
  std::function<void(Generated&)> generate;
  std::function<Outcome(const std::vector<uint8_t>&)> roundTrip;
};

class RecordLists : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordLists, ModelReadsTheListedFieldsToTheEndAndWritesThemBack) {
  const RecordCase& c = GetParam();
  Generated g;
  c.generate(g);
  const std::vector<uint8_t> bytes = g.Bytes();
  const Outcome o = c.roundTrip(bytes);
  EXPECT_EQ(o.met, g.met) << "the fields read, by name and place";
  // Stopping short or reading past the last field both fail this check.
  EXPECT_EQ(o.readTo, bytes.size()) << "reading stops after the record's last field";
  EXPECT_EQ(o.written, bytes) << "written back byte for byte";
  // A record's estimate is checked against the block less 60 bytes, while the whole declaration's
  // estimate below is checked against the full block size.
  EXPECT_EQ(o.estimate, bytes.size() - 60) << "the size estimate";
}

// Records stored at a place other than the first of their list.
constexpr int kAt = 7;

INSTANTIATE_TEST_SUITE_P(
    Records, RecordLists,
    testing::Values(
        RecordCase{"Resident", [](Generated& g) { Person(g, false); },
                   [](auto& b) { return ThroughModel<mTPersonInformation>(b, 0); }},
        RecordCase{"Foreigner", [](Generated& g) { Person(g, true); },
                   [](auto& b) { return ThroughModel<mTPersonInformation>(b, 0); }},
        RecordCase{"ThirteenWithoutEntries", [](Generated& g) { Thirteen(g, kAt, 0); },
                   [](auto& b) { return ThroughModel<mTThirteenPercent>(b, kAt); }},
        RecordCase{"ThirteenWithThreeEntries", [](Generated& g) { Thirteen(g, kAt, 3); },
                   [](auto& b) { return ThroughModel<mTThirteenPercent>(b, kAt); }},
        RecordCase{"Thirty", [](Generated& g) { Thirty(g, kAt); },
                   [](auto& b) { return ThroughModel<mTThirtyPercent>(b, kAt); }},
        RecordCase{"ThirtyFive", [](Generated& g) { ThirtyFive(g, kAt); },
                   [](auto& b) { return ThroughModel<mTThirtyFivePercent>(b, kAt); }},
        RecordCase{"Currency", [](Generated& g) { Currency(g, kAt); },
                   [](auto& b) { return ThroughModel<mTCurrencyIncome>(b, kAt); }},
        RecordCase{"BusinessAllByMonth",
                   [](Generated& g) {
                     // Expenses confirmed and kept by month, so twelve expense streams follow.
                     Business(g, kAt, {true, true, true});
                   },
                   [](auto& b) { return ThroughModel<mTBusinessIncome>(b, kAt); }},
        RecordCase{"BusinessPeriodExpenses",
                   [](Generated& g) {
                     // Income for the period with confirmed expenses for the period: a single
                     // expense stream.
                     Business(g, kAt, {false, true, false});
                   },
                   [](auto& b) { return ThroughModel<mTBusinessIncome>(b, kAt); }},
        RecordCase{"BusinessWithoutExpenses",
                   [](Generated& g) {
                     // With expenses unconfirmed, no expense fields or streams are written, and
                     // the by-month expenses flag set to false is not written at all.
                     Business(g, kAt, {false, false, false});
                   },
                   [](auto& b) { return ThroughModel<mTBusinessIncome>(b, kAt); }},
        RecordCase{"StandartNotGranted",
                   [](Generated& g) {
                     // The later flags are ignored because the generator returns right after the
                     // granting flag.
                     Standart(g, {false, true, false});
                   },
                   [](auto& b) { return ThroughModel<mTStandartDeduct>(b, 0); }},
        RecordCase{"StandartConstChildren",
                   [](Generated& g) {
                     Standart(g, {true, true, false});
                   },
                   [](auto& b) { return ThroughModel<mTStandartDeduct>(b, 0); }},
        RecordCase{"StandartChildrenByMonthWithApplication",
                   [](Generated& g) {
                     Standart(g, {true, false, true});
                   },
                   [](auto& b) { return ThroughModel<mTStandartDeduct>(b, 0); }},
        RecordCase{"SocialNotGranted", [](Generated& g) { Social(g, false, 0); },
                   [](auto& b) { return ThroughModel<mTSocialDeduct>(b, 0); }},
        RecordCase{"SocialWithTwoEducationSums", [](Generated& g) { Social(g, true, 2); },
                   [](auto& b) { return ThroughModel<mTSocialDeduct>(b, 0); }},
        RecordCase{"ConstructionNotGranted", [](Generated& g) { Construction(g, false); },
                   [](auto& b) { return ThroughModel<mTConstructionDeduct>(b, 0); }},
        RecordCase{"ConstructionGranted", [](Generated& g) { Construction(g, true); },
                   [](auto& b) { return ThroughModel<mTConstructionDeduct>(b, 0); }}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// ---- a whole document with every record kind

std::vector<uint8_t> WholeDocument(std::vector<Met>& written) {
  using namespace f::decl;
  // Each count field is set to the number of records written right after it, so the model reads
  // every record and none beyond.
  Generated g;
  g.Stream(kInfoStream);
  g.Fields<kInfo>({{"Sections", 7}});
  Person(g, true);
  g.Stream(kInquiryStream);
  g.Fields<kThirteenCount>({{"ThirteenCount", 2}});
  Thirteen(g, 0, 0);
  Thirteen(g, 1, 2);
  g.Fields<kThirtyFiveCount>({{"ThirtyFiveCount", 1}});
  ThirtyFive(g, 0);
  g.Fields<kThirtyCount>({{"ThirtyCount", 1}});
  Thirty(g, 0);
  g.Stream(kForeignStream);
  g.Fields<kCurrencyCount>({{"CurrencyCount", 2}});
  Currency(g, 0);
  Currency(g, 1);
  g.Stream(kBusinessStream);
  g.Fields<kBusinessCount>({{"BusinessCount", 3}});
  Business(g, 0, {true, true, true});
  Business(g, 1, {false, true, false});
  // A record with income by month and no confirmed expenses, a combination the single-record cases
  // do not cover.
  Business(g, 2, {true, false, false});
  g.Fields<kBusinessSums>();
  Standart(g, {true, false, true});
  Social(g, true, 3);
  Construction(g, true);
  // Hands back the names and positions of every field written, in increasing position order.
  written = g.met;
  return g.Bytes();
}

TEST(WholeDocument, ModelAndReportReadTheListedFieldsAndTheModelWritesThemBack) {
  std::vector<Met> written;
  const std::vector<uint8_t> bytes = WholeDocument(written);

  Recorder model;
  mTDeclaration d(0);
  // The Recorder collects every field the declaration reads, in reading order, across all its
  // records.
  d.LoadFromBlock(bytes.data(), static_cast<uint32_t>(bytes.size()), &model);
  EXPECT_EQ(model.met, written);
  EXPECT_EQ(d.EstimateSize(), bytes.size());
  mTFileLoader block = mTFileLoader::CreateInMemory(static_cast<uint32_t>(bytes.size()));
  // The size returned must match before the bytes are compared, so a short or overlong write is
  // reported as such.
  ASSERT_EQ(d.WriteDocument(block), bytes.size());
  EXPECT_EQ(std::vector<uint8_t>(block.View(), block.View() + block.Size()), bytes);

  Recorder report;
  mTStorageReader reader;
  reader.OpenHeader(bytes.data(), static_cast<uint32_t>(bytes.size()), true);
  // The report reads the same bytes through its own reader, entirely apart from the model's
  // loading code.
  kTDanLog::Build(reader, &report);
  // The report reads the personal data first; streams are found by name.
  std::sort(report.met.begin(), report.met.end(),
            [](const Met& a, const Met& b) { return a.position < b.position; });
  EXPECT_EQ(report.met, written);
}

TEST(WholeDocument, DumpNamesEveryFieldAsTheListsDo) {
  std::vector<Met> written;
  const std::vector<uint8_t> bytes = WholeDocument(written);
  std::ostringstream out;
  // The dump's own output is shown when it fails.
  ASSERT_TRUE(DumpDocument(bytes, out)) << out.str();
  // Field lines: "  [i] NAME = "text"".
  std::vector<std::string> names;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    // Only lines that begin with two spaces and an opening bracket are field lines; any other line
    // is skipped.
    if (line.rfind("  [", 0) != 0) continue;
    // The name is the text between "] " and the first ` = "`.
    const size_t from = line.find("] ") + 2, to = line.find(" = \"");
    // A field line without ` = "` fails here, before substr can use a position that was not found.
    ASSERT_NE(to, std::string::npos) << "an unnamed field: " << line;
    names.push_back(line.substr(from, to - from));
  }
  std::vector<std::string> expected;
  for (const Met& m : written) expected.push_back(m.name);
  // The names must match both in count and in the order the fields were written.
  EXPECT_EQ(names, expected);
}

}  // namespace
