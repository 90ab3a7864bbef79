#include "report/export/export_lines.h"

#include <cstdio>

#include "base/cp1251.h"
#include "report/export/export_format.h"
#include "report/model/dan_log.h"
#include "report/model/svod_sum.h"

using namespace export_fmt;

namespace {

const std::string kMarker = "###";
const std::string kDocumentStart = "@@@";
const std::string kFileEnd = "===";

// The INN as the identifiers carry it; twelve zeros stand in for a taxpayer
// without one.
std::string IdentifierInn(const kTPersonDan& p) {
  std::string inn = Trim(p.INN);
  return inn.empty() ? "000000000000" : inn;
}

std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

std::string FullName(const kTPersonDan& p) {
  return JoinFields({Clean(p.SurName), Clean(p.Name), Clean(p.Patronymic)});
}

void AddHeader(kTExportLines& out, const kTDanLog& log, const kTExportMoment& now) {
  const std::string inn = IdentifierInn(log.Person);
  // The identifier's year is the year the 2002 declarations are filed in,
  // whatever today's year; the rest is today's moment.
  out.AddAsIs("ИдФайл:", inn + "*********" + "2003" + TwoDigits(now.Month) + TwoDigits(now.Day) +
                             TwoDigits(now.Hour) + TwoDigits(now.Minute) + TwoDigits(now.Second));
  out.Fixed("ТипИнф:ОТЧЕТНОСТЬНП");
  out.Fixed("ВерсФорм:2.00");
  // The inspection code goes out as stored: it names the recipient.
  out.AddAsIs("ИдПол:", log.Decl.InspectionNumber);
  out.Fixed("ВерсПрог:Fisnar_1.0.1");
  out.Fixed("КолДок:1");
  out.Marker();
}

void AddSender(kTExportLines& out, const kTPersonDan& p) {
  out.Add("ФИООтпрФЛ:", FullName(p));
  out.AddAsIs("ТелОтпр:", p.WorkCode + p.WorkPhone);
  out.Marker();
}

void AddDocument(kTExportLines& out, const kTDanLog& log, const kTExportMoment& now) {
  out.Fixed(kDocumentStart);
  out.Add("ИдДок:", IdentifierInn(log.Person) + "*********200300000001");
  char date[16];
  std::snprintf(date, sizeof date, "%02d.%02d.%04d", now.Day, now.Month, now.Year);
  out.Add("ДатаДок:", date);
  out.Fixed("ДокПредст:3");
  out.Fixed("Свидетельство:,,");
  out.Fixed("КолФОтч:1");
  out.Marker();
}

// Without an INN the inspection identifies the person by these details.
void AddPersonDetails(kTExportLines& out, const kTPersonDan& p) {
  out.Add("ДатаРожд:", Date(p.BirthDate));
  out.Fixed("МестоРожд:");
  out.Add("Пол:", p.Sex == "0" ? "1" : "2");
  out.Fixed("Гражд:");
  out.AddAsIs("УдЛичн:", p.DocTypeName + "," + p.Serial);
  out.Add("ДатаУдЛичн:", Date(p.RegDate));
  auto part = [](const std::string& s) { return Clean(Trim(s)); };
  out.Add("АдрМЖ:", JoinFields({"643", part(p.PostIndex), Integer(p.RegionCode), part(p.District),
                               part(p.City), part(p.Area), part(p.Street), Trim(p.House),
                               part(p.Building), part(p.Flat)}));
  out.Add("АдрИн:", p.Foreigner.ForeignAddress);
}

void AddPerson(kTExportLines& out, const kTPersonDan& p) {
  out.Add("ФИО:", FullName(p));
  out.Add("ИННФЛ:", p.INN);
  const std::string work = p.WorkCode + p.WorkPhone;
  out.Add("ТелСлуж:", work);
  // The home phone only stands in when there is no work phone.
  if (Trim(work).empty()) out.Add("ТелДом:", p.HomeCode + p.HomePhone);
  if (Trim(p.INN).empty()) AddPersonDetails(out, p);
  out.Marker();
}

void AddFormBlock(kTExportLines& out, const kTPersonDan& p) {
  out.Fixed("ПризФОтч:1");
  out.Fixed("КНД:1151020");
  out.Fixed("НаимФОтч:ДЕКЛАРАЦИЯ ПО НАЛОГУ НА ДОХОДЫ ФИЗИЧЕСКИХ ЛИЦ ЗА 200_ ГОД(ФОРМА № 3-НДФЛ)");
  out.Fixed("ВерФОтч:2.00000");
  out.Fixed("ПериодВерОтч:01.01.2003,");
  out.Fixed("ПризПериодОтч:3");
  out.Fixed("НачПериодОтч:01.01.2002");
  out.Fixed("КонПериодОтч:31.12.2002");
  out.Fixed("ОКЕИ:383");
  out.Fixed("ВарФОтч:001");
  out.Fixed("КолПокФОтч:444");  // replaced once every line is known
  out.Marker();
  if (!Trim(p.StrSv).empty()) {
    out.Add("НомСтрСвид:", p.StrSv);
    out.Marker();
  }
}

}  // namespace

void kTExportLines::Add(std::string_view key, std::string_view value) {
  AddAsIs(key, cp1251::ToUpper(value));
}

void kTExportLines::AddAsIs(std::string_view key, std::string_view value) {
  std::string line = cp1251::FromUtf8(key);
  line += value;
  // A stored text may hold any byte. A line break inside a value would split
  // it into lines the inspection's reader takes for keys and markers of
  // their own (and the indicator count would be wrong), so it becomes a space.
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  lines_.push_back(std::move(line));
}

void kTExportLines::Fixed(std::string_view line) { lines_.push_back(cp1251::FromUtf8(line)); }

void kTExportLines::Marker() { lines_.push_back(kMarker); }

void kTExportLines::SetIndicatorCount() {
  const std::string first = cp1251::FromUtf8("ПризФОтч:");
  const std::string countKey = cp1251::FromUtf8("КолПокФОтч:");
  size_t start = 0;
  while (start < lines_.size() && lines_[start].rfind(first, 0) != 0) ++start;
  long count = 0;
  for (size_t i = start; i < lines_.size(); ++i)
    if (lines_[i] != kMarker) ++count;
  count -= 2;  // the closing "@@@" and "==="
  for (std::string& line : lines_)
    if (line.rfind(countKey, 0) == 0) line = countKey + std::to_string(count);
}

std::string JoinFields(std::initializer_list<std::string> fields) {
  std::string out;
  bool first = true;
  for (const std::string& f : fields) {
    if (!first) out += ',';
    out += f;
    first = false;
  }
  return out;
}

std::vector<std::string> ComposeExportLines(const kTDanLog& log, const kTSvodSum& sum,
                                            const kTExportMoment& now) {
  kTExportLines out;
  AddHeader(out, log, now);
  AddSender(out, log.Person);
  AddDocument(out, log, now);
  AddPerson(out, log.Person);
  AddFormBlock(out, log.Person);
  AppendIndicatorSections(out, log, sum);
  out.Fixed(kDocumentStart);
  out.Fixed(kFileEnd);
  out.SetIndicatorCount();
  return out.Take();
}
