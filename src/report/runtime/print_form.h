#pragma once
// Printing the form: the chosen range of global pages goes out in page order
// as one job, whatever device receives it (a printer, a PDF writer).

#include <QString>
#include <functional>

#include "report/runtime/report_session.h"

class QIODevice;
class QPagedPaintDevice;
class QPaintDevice;
class QWidget;

// Paints pages from..to of the declaration on a paged device whose page is A4
// with zero margins and whose painter origin is the paper's corner. Returns
// the number of pages painted.
int PrintPages(const kTReportSession& session, QPagedPaintDevice& device, int from, int to);
// The same on any device whose next page is begun by newPage (false when it
// cannot be).
int PrintPages(const kTReportSession& session, QPaintDevice& device,
               const std::function<bool()>& newPage, int from, int to);

// Writes pages from..to (all when both are 0) to a PDF file, atomically: an
// existing file is replaced only by a complete one. Throws std::runtime_error
// when the file cannot be written (it is then left as it was).
int WritePdf(const kTReportSession& session, const QString& fileName, int from = 0, int to = 0);
// The same into out (open for writing); throws std::runtime_error with the
// device's message when it cannot be written.
int WritePdf(const kTReportSession& session, QIODevice& out, int from = 0, int to = 0);

// The print routine: the print dialog with the range 1..total pages, preset to
// all of them; nothing happens when it is cancelled. Throws when the printer
// cannot be started.
void RunPrintRoutine(const kTReportSession& session, QWidget* parent);
