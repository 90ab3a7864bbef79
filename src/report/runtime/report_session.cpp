/*
 * Reads the block into the data model and computes its summaries; a preview part builds one sheet
 * only when a different sheet is asked for, and keeps just that sheet.
 */
#include "report/runtime/report_session.h"

#include <algorithm>

kTReportSession::kTReportSession(const uint8_t* block, uint32_t size)
    : log_(kTDanLog::Build(block, size)) {
  // A failed summary throws, so no session exists with incomplete totals.
  if (!sums_.Compute(*log_)) throw kEReportSummary(sums_.FailureMessage());
}

TFisformReport::TFisformReport(const kTReportSession& session, int part)
    : session_(session), part_(part), pageCount_(form::PartSheetCount(session.Log(), part)) {}

const form::Page& TFisformReport::SheetPage(int sheet) {
  // A part with no sheets still yields sheet 1; for example, sheet 7 of a 5-sheet part becomes 5.
  sheet = std::clamp(sheet, 1, std::max(1, pageCount_));
  if (sheet != builtSheet_) {
    // Cleared first, so a build that yields no page leaves an empty page rather than the previous
    // sheet.
    page_ = form::Page();
    form::BuildPartSheets(session_.Context(), part_, sheet, sheet,
                          [this](form::Page&& page) { page_ = std::move(page); });
    builtSheet_ = sheet;
  }
  return page_;
}
