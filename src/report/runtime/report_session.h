#pragma once
// What every call of the report library prepares first: the report data model
// read from the caller's block, with its sheet counts and page offsets, and all
// summaries. The block is read only here; nothing of it is kept.

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "report/form/sheets.h"
#include "report/model/dan_log.h"
#include "report/model/svod_sum.h"

// The summaries could not be computed (an amount outside the supported range);
// the form would show incomplete totals, so nothing is shown.
class kEReportSummary : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class kTReportSession {
 public:
  // Throws the storage reader's errors for a damaged block (mEPrivBase with
  // its codes, EConvertError) and kEReportSummary.
  kTReportSession(const uint8_t* block, uint32_t size);

  const kTDanLog& Log() const { return *log_; }
  const kTSvodSum& Sums() const { return sums_; }
  form::FormContext Context() const { return {*log_, sums_}; }

 private:
  std::unique_ptr<kTDanLog> log_;
  kTSvodSum sums_;
};

// TFisformReport: one part of the form as the preview shows it. Its pages are
// built when asked for, one at a time, and only the last one asked for is
// kept: showing a page of a long part costs that page alone.
class TFisformReport {
 public:
  TFisformReport(const kTReportSession& session, int part);
  int Part() const { return part_; }
  int PageCount() const { return pageCount_; }
  // Sheet `sheet` of the part, from 1 (cut to the part's sheets). The
  // reference holds until the next call.
  const form::Page& SheetPage(int sheet);

 private:
  const kTReportSession& session_;
  int part_;
  int pageCount_;
  int builtSheet_ = 0;  // the sheet in page_, 0 for none
  form::Page page_;
};
