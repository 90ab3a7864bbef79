#pragma once
// The lines of the electronic declaration, composed from the report model and
// its summaries. Lines are Windows-1251 text without line ends; the file
// (export_file.h) converts them to code page 866 and ends each with CR LF.
//
// A line is a marker ("###", "@@@", "===") or a key and its value with
// nothing between them. Values are upper-cased (Windows-1251 rules) except
// on the few lines the format keeps as typed: the file identifier, the
// recipient, the sender's phone and the identity document.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "report/export/export_clock.h"

class kTDanLog;
class kTSvodSum;

class kTExportLines {
 public:
  // key is UTF-8 source text (these keys are all the program's own); value
  // is Windows-1251. A CR or LF in the value is written as a space, so every
  // line stays one line of the file.
  void Add(std::string_view key, std::string_view value);  // value upper-cased
  void AddAsIs(std::string_view key, std::string_view value);
  // A line of the format's own text, written exactly as given (UTF-8 source).
  void Fixed(std::string_view line);
  void Marker();  // "###", the end of a group of lines

  // Fills in the indicator count: the lines from "ПризФОтч:" to the end that
  // are not "###", less the closing "@@@" and "===", replace the value of
  // the "КолПокФОтч:" line. Call once the closing lines are in.
  void SetIndicatorCount();

  const std::vector<std::string>& Lines() const { return lines_; }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

// Joins the fields with "," and nothing around it.
std::string JoinFields(std::initializer_list<std::string> fields);

// The whole file: header, sender, document, person and form blocks, the
// indicator sections of every sheet the declaration has, "@@@" and "===".
// The model must have its sheet counts and the summaries must be computed.
std::vector<std::string> ComposeExportLines(const kTDanLog& log, const kTSvodSum& sum,
                                            const kTExportMoment& now);

// The indicator sections alone, appended to lines (export_sections.cpp).
void AppendIndicatorSections(kTExportLines& lines, const kTDanLog& log, const kTSvodSum& sum);
