#pragma once
// The sheets of the printed declaration, built from the report data model and
// its summaries into pages of items. The sheets only lay values out; every
// total comes from the summaries.
//
// Parts of the form, in the order of the preview's list and of the pages:
// part 0 is Sheet 01, part 1 + s is the part with sheet count index s of the
// model (kSheet02, kPrilA, ... kPrilK). Each part after Sheet 01 is built by
// one builder in a table, so an appendix gets its layout by registering one.

#include <array>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "report/form/page.h"
#include "report/model/dan_log.h"

class kTSvodSum;

namespace form {

// Takes each page as soon as it is complete.
using PageSink = std::function<void(Page&&)>;

struct FormContext {
  const kTDanLog& log;
  const kTSvodSum& sums;
  // Which sheets of a part to build, from 1, both included; the others are
  // skipped without being laid out. With a sink each page goes there as soon
  // as it is complete instead of into the builder's list, so a part of any
  // length costs the memory of one page. Set by BuildPartSheets.
  int firstSheet = 1;
  int lastSheet = INT_MAX;
  const PageSink* sink = nullptr;
};

inline constexpr int kPartList01 = 0;
inline constexpr int kPartCount = 1 + kSheetParts;
constexpr int PartOfSheet(kTSheet sheet) { return 1 + static_cast<int>(sheet); }

// The part's name in the preview's list (UTF-8) and the letter its header
// carries (UTF-8, "01" and "02" for the two sheets).
const char* PartListName(int part);
const char* PartSheetCode(int part);

// Sheets of a part (Sheet 01 always has one) and the global page of its first
// sheet.
int PartSheetCount(const kTDanLog& log, int part);
int PartFirstPage(const kTDanLog& log, int part);

// All pages of a part, in sheet order, numbered with their global pages; empty
// when the part has no sheet.
std::vector<Page> BuildPart(const FormContext& ctx, int part);

// Sheets first..last (from 1, cut to the part's sheets) of a part, built and
// handed to take one at a time in sheet order; returns how many were taken.
// Only these sheets are laid out, so a page range, or the one page a preview
// shows, costs its own pages whatever the length of the part.
int BuildPartSheets(const FormContext& ctx, int part, int first, int last, const PageSink& take);

Page BuildSheet01(const FormContext& ctx);
Page BuildSheet02(const FormContext& ctx);
std::vector<Page> BuildAppendixA(const FormContext& ctx);
// sheet: kPrilB13, kPrilB6 or kPrilB35.
std::vector<Page> BuildAppendixB(const FormContext& ctx, kTSheet sheet);
std::vector<Page> BuildAppendixV(const FormContext& ctx);
std::vector<Page> BuildAppendixG(const FormContext& ctx);
std::vector<Page> BuildAppendixD(const FormContext& ctx);
std::vector<Page> BuildAppendixE(const FormContext& ctx);
std::vector<Page> BuildAppendixZh(const FormContext& ctx);
std::vector<Page> BuildAppendixZ(const FormContext& ctx);
std::vector<Page> BuildAppendixI(const FormContext& ctx);
std::vector<Page> BuildAppendixK(const FormContext& ctx);

// Appendix Б's exchange rate cells: rate / units in the shortest decimal
// form with ",", cut to seven characters; "" when units is 0.
std::string RateCells(Money rate, int32_t units);
// Appendix В's months, January first: "1" where any activity has the month's
// bit in its income or expense mask; all "1" when no bit is set anywhere.
std::string MonthString(const kTPredprinimDeyatList& activities);

// Characters from..to (counted from 1, both included) of a text; "" when the
// text is shorter than from.
std::string Chars(const std::string& text, size_t from, size_t to);

}  // namespace form
