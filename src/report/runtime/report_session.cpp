#include "report/runtime/report_session.h"

kTReportSession::kTReportSession(const uint8_t* block, uint32_t size)
    : log_(kTDanLog::Build(block, size)) {
  if (!sums_.Compute(*log_)) throw kEReportSummary(sums_.FailureMessage());
}

TFisformReport::TFisformReport(const kTReportSession& session, int part)
    : part_(part), pages_(form::BuildPart(session.Context(), part)) {}
