/*
 * Writes the summary text by appending one line per value to a single buffer: the page count, the
 * sheet counts and page offsets, then each appendix's lines in form order. The Lines helper only
 * appends, and SummaryText calls it in a fixed sequence and takes the buffer once at the end, so
 * the order of the calls here is the order of the output.
 */
#include "report/model/summary_text.h"

#include <initializer_list>
#include <utility>

namespace {

// Accumulates text; Take moves the buffer out, so one Lines object serves one summary.
class Lines {
 public:
  // Writes the key and every part's value on one line, such as "sheets 1 0 2 ..." with kSheetParts
  // numbers after the key.
  void Ints(const char* key, const std::array<int, kSheetParts>& values) {
    text_ += key;
    for (int v : values) text_ += ' ' + std::to_string(v);
    text_ += '\n';
  }
  void Int(const char* key, int value) { text_ += std::string(key) + ' ' + std::to_string(value) + '\n'; }
  // Every sum passes through ToFixed4, so all money values share one decimal form.
  void Sum(const char* key, Money value) { text_ += std::string(key) + ' ' + value.ToFixed4() + '\n'; }
  void Line(const std::string& key, const std::string& value) { text_ += key + ' ' + value + '\n'; }
  void Sums(std::initializer_list<std::pair<const char*, Money>> items) {
    for (const auto& [key, value] : items) Sum(key, value);
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace

std::string SummaryText(const kTDanLog& log, const kTSvodSum& s) {
  Lines out;
  out.Int("pages", log.TotalPages);
  out.Ints("sheets", log.SheetCount);
  out.Ints("offsets", log.PageOffset);

  const kTSvodSumList02& l = s.List02;
  out.Sums({{"02.1", l.Line1}, {"02.2", l.Line2}, {"02.3", l.Line3}, {"02.4", l.Line4},
            {"02.5", l.Line5}, {"02.6", l.Line6}, {"02.7", l.Line7}, {"02.8", l.Line8},
            {"02.9", l.Line9}, {"02.10", l.Line10}, {"02.11", l.Line11}, {"02.12", l.Line12}});
  out.Sums({{"А.2.1", s.PrilA.Line2_1}, {"А.2.2", s.PrilA.Line2_2}});
  out.Sums({{"Б13.2.1", s.PrilB13.Line2_1}, {"Б13.2.2", s.PrilB13.Line2_2},
            {"Б13.2.3", s.PrilB13.Line2_3}, {"Б6.2.1", s.PrilB6.Line2_1},
            {"Б6.2.2", s.PrilB6.Line2_2}, {"Б6.2.3", s.PrilB6.Line2_3},
            {"Б35.2.1", s.PrilB35.Line2_1}, {"Б35.2.2", s.PrilB35.Line2_2},
            {"Б35.2.3", s.PrilB35.Line2_3}});
  // Struct names differ from the keys: PrilC prints under В, PrilD under Г, PrilE under Д, PrilF
  // under Е, PrilH under Ж and PrilJ under И.
  out.Sums({{"В.3.1", s.PrilC.Line3_1}, {"В.3.2", s.PrilC.Line3_2}, {"В.3.3", s.PrilC.Line3_3}});

  const kTSvodSumPrilD& g = s.PrilD;
  out.Sums({{"Г.1.1.1", g.Line1_1_1}, {"Г.1.1.2", g.Line1_1_2}, {"Г.1.2.1", g.Line1_2_1},
            {"Г.1.2.2", g.Line1_2_2}, {"Г.1.3.1", g.Line1_3_1}, {"Г.1.3.2", g.Line1_3_2},
            {"Г.1.4.1", g.Line1_4_1}, {"Г.1.4.2", g.Line1_4_2}, {"Г.1.5", g.Line1_5},
            {"Г.2.1.1", g.Line2_1_1}, {"Г.2.1.2", g.Line2_1_2}, {"Г.2.2.1", g.Line2_2_1},
            {"Г.2.2.2", g.Line2_2_2}, {"Г.2.3.1", g.Line2_3_1}, {"Г.2.3.2", g.Line2_3_2},
            {"Г.2.4.1", g.Line2_4_1}, {"Г.2.4.2", g.Line2_4_2}, {"Г.2.5.1", g.Line2_5_1},
            {"Г.2.5.2", g.Line2_5_2}, {"Г.2.6.1", g.Line2_6_1}, {"Г.2.6.2", g.Line2_6_2},
            {"Г.2.7", g.Line2_7}});
  out.Sums({{"Д.1.1", s.PrilE.Line1_1}, {"Д.2.1", s.PrilE.Line2_1}});

  const kTSvodSumPrilF& e = s.PrilF;
  std::string months;
  // The monthly amounts share one line, separated by single spaces with none before the first.
  for (Money m : e.Line1_1) months += (months.empty() ? "" : " ") + m.ToFixed4();
  out.Line("Е.1.1", months);
  out.Int("Е.1.2", e.Line1_2);
  out.Sums({{"Е.2.1", e.Line2_1}, {"Е.2.2", e.Line2_2}, {"Е.2.3", e.Line2_3},
             {"Е.std", e.StandartTotal}, {"Е.3.1", e.Line3_1}, {"Е.3.2", e.Line3_2},
             {"Е.3.3", e.Line3_3}, {"Е.3.4", e.Line3_4}, {"Е.3.5", e.Line3_5}, {"Е.4", e.Line4}});
  const kTSvodSumPrilH& h = s.PrilH;
  out.Sums({{"Ж.3.1", h.Line3_1}, {"Ж.3.2", h.Line3_2}, {"Ж.3.3", h.Line3_3},
             {"Ж.3.4", h.Line3_4}, {"Ж.3.5", h.Line3_5}, {"Ж.3.6", h.Line3_6},
             {"Ж.3.7", h.Line3_7}, {"Ж.3.8", h.Line3_8}, {"Ж.3.9", h.Line3_9},
             {"Ж.3.10", h.Line3_10}, {"Ж.3.11", h.Line3_11}});
  out.Sums({{"З.1.1", s.PrilZ.Line1_1}, {"З.1.2", s.PrilZ.Line1_2}, {"З.1.3", s.PrilZ.Line1_3},
             {"З.1.4", s.PrilZ.Line1_4}, {"З.1.5", s.PrilZ.Line1_5}});
  out.Sums({{"И.1.1", s.PrilJ.Line1_1}, {"И.1.2", s.PrilJ.Line1_2}, {"И.1.3", s.PrilJ.Line1_3}});
  const kTSvodSumPrilK& k = s.PrilK;
  // Only these eight lines of Appendix К are written.
  out.Sums({{"К.1.1.4", k.Line1_1_4}, {"К.1.1.5", k.Line1_1_5}, {"К.1.2.4", k.Line1_2_4},
             {"К.1.3.4", k.Line1_3_4}, {"К.1.4.3", k.Line1_4_3}, {"К.2.1", k.Line2_1},
             {"К.2.2", k.Line2_2}, {"К.2.3", k.Line2_3}});
  return out.Take();
}
