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

// TFisformReport: the prepared pages of one part of the form.
class TFisformReport {
 public:
  TFisformReport(const kTReportSession& session, int part);
  int Part() const { return part_; }
  const std::vector<form::Page>& Pages() const { return pages_; }

 private:
  int part_;
  std::vector<form::Page> pages_;
};
