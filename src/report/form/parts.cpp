// The table of the form's parts: their names, letters and builders.

#include <algorithm>
#include <array>

#include "report/form/appendix_frame.h"
#include "report/form/sheets.h"

namespace form {
namespace {

using PartBuilder = std::vector<Page> (*)(const FormContext&);

std::vector<Page> Sheet02Pages(const FormContext& ctx) { return {BuildSheet02(ctx)}; }
std::vector<Page> B13Pages(const FormContext& ctx) { return BuildAppendixB(ctx, kPrilB13); }
std::vector<Page> B6Pages(const FormContext& ctx) { return BuildAppendixB(ctx, kPrilB6); }
std::vector<Page> B35Pages(const FormContext& ctx) { return BuildAppendixB(ctx, kPrilB35); }

struct PartEntry {
  const char* listName;
  const char* code;
  PartBuilder build;  // nullptr: the appendix's own layout is not drawn yet
};

// Keyed by the model's sheet count index: Sheet 02, А, Б (13 %, 6 %, 35 %),
// В, Г, Д, Е, Ж, З, И, К.
const std::array<PartEntry, kSheetParts> kParts = {{
    {"Лист 02", "02", Sheet02Pages},
    {"Приложение А", "А", BuildAppendixA},
    {"Приложение Б (13%)", "Б", B13Pages},
    {"Приложение Б (6%)", "Б", B6Pages},
    {"Приложение Б (35 %)", "Б", B35Pages},
    {"Приложение В", "В", BuildAppendixV},
    {"Приложение Г", "Г", BuildAppendixG},
    {"Приложение Д", "Д", BuildAppendixD},
    {"Приложение Е", "Е", BuildAppendixE},
    {"Приложение Ж", "Ж", BuildAppendixZh},
    {"Приложение З", "З", BuildAppendixZ},
    {"Приложение И", "И", BuildAppendixI},
    {"Приложение К", "К", BuildAppendixK},
}};

const PartEntry& Entry(int part) { return kParts.at(static_cast<size_t>(part - 1)); }

// Until an appendix has its own layout its sheets carry the common frame: the
// header with the page number and the signature band.
std::vector<Page> FrameOnly(const FormContext& ctx, int part) {
  AppendixLayout layout;
  layout.sheet = static_cast<kTSheet>(part - 1);
  return BuildAppendixSheets(ctx, layout);
}

}  // namespace

const char* PartListName(int part) { return part == kPartList01 ? "Лист 01" : Entry(part).listName; }
const char* PartSheetCode(int part) { return part == kPartList01 ? "01" : Entry(part).code; }

int PartSheetCount(const kTDanLog& log, int part) {
  return part == kPartList01 ? 1 : log.SheetCount.at(static_cast<size_t>(part - 1));
}

int PartFirstPage(const kTDanLog& log, int part) {
  return part == kPartList01 ? 1 : log.PageOffset.at(static_cast<size_t>(part - 1)) + 1;
}

std::vector<Page> BuildPart(const FormContext& ctx, int part) {
  if (part == kPartList01) return {BuildSheet01(ctx)};
  if (PartSheetCount(ctx.log, part) <= 0) return {};
  const PartEntry& e = Entry(part);
  return e.build ? e.build(ctx) : FrameOnly(ctx, part);
}

int BuildPartSheets(const FormContext& ctx, int part, int first, int last, const PageSink& take) {
  first = std::max(first, 1);
  last = std::min(last, PartSheetCount(ctx.log, part));
  if (first > last) return 0;
  int taken = 0;
  const PageSink count = [&](Page&& page) {
    ++taken;
    take(std::move(page));
  };
  FormContext sheets = ctx;
  sheets.firstSheet = first;
  sheets.lastSheet = last;
  sheets.sink = &count;
  // The appendix frame honours the range and the sink itself; a one-sheet
  // part comes back as a list, which is then passed on.
  const int firstPage = PartFirstPage(ctx.log, part);
  for (Page& page : BuildPart(sheets, part)) {
    const int sheet = page.globalPage - firstPage + 1;
    if (sheet >= first && sheet <= last) count(std::move(page));
  }
  return taken;
}

}  // namespace form
