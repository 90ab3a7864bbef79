#include "report/runtime/print_form.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <functional>
#include <memory>
#include <stdexcept>

#include "report/form/print_selection.h"
#include "report/runtime/paint_page.h"
#include "report/runtime/pdf_file.h"

namespace {

QPageLayout A4NoMargins() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

}  // namespace

int PrintPages(const kTReportSession& session, QPaintDevice& device,
               const std::function<bool()>& newPage, int from, int to) {
  const kTDanLog& log = session.Log();
  const auto ranges = form::SelectPrintPages(log.SheetCount, log.PageOffset, from, to);
  QPainter painter;
  int painted = 0;
  const kTMmToDevice mm = kTMmToDevice::FromDpi(device.logicalDpiX());
  // Each page is painted as soon as it is built and then dropped, so the
  // memory a job needs does not grow with its pages. The pages are built for
  // the printing only; the preview's stay untouched.
  std::unique_ptr<kTFormPainter> formPainter;
  const form::PageSink paint = [&](form::Page&& page) {
    if (painted == 0) {
      if (!painter.begin(&device)) throw std::runtime_error("Не удается начать печать.");
      formPainter = std::make_unique<kTFormPainter>(painter, mm);
    } else if (!newPage()) {
      throw std::runtime_error("Не удается начать новую страницу печати.");
    }
    painter.fillRect(mm.Rect(0, 0, form::kPageWidth, form::kPageHeight), Qt::white);
    formPainter->Paint(page);
    ++painted;
  };
  for (const form::PrintRange& r : ranges)
    form::BuildPartSheets(session.Context(), r.part, r.firstSheet, r.lastSheet, paint);
  if (painted > 0) painter.end();
  return painted;
}

int PrintPages(const kTReportSession& session, QPagedPaintDevice& device, int from, int to) {
  return PrintPages(
      session, device, [&device] { return device.newPage(); }, from, to);
}

int WritePdf(const kTReportSession& session, QIODevice& out, int from, int to) {
  if (from == 0 && to == 0) {
    from = 1;
    to = session.Log().TotalPages;
  }
  kTPdfFile pdf(out, 600, A4NoMargins());
  pdf.SetTitle(QStringLiteral("3-НДФЛ"));
  pdf.SetCreator(QStringLiteral("Фиснар"));
  // A page that cannot be written (a full disk) stops the job there.
  const auto newPage = [&] {
    if (!pdf.NewPage()) throw std::runtime_error(pdf.Error().toStdString());
    return true;
  };
  const int painted = PrintPages(session, pdf, newPage, from, to);
  if (!pdf.Error().isEmpty()) throw std::runtime_error(pdf.Error().toStdString());
  return painted;
}

int WritePdf(const kTReportSession& session, const QString& fileName, int from, int to) {
  const auto failed = [&fileName](const QString& why) {
    return std::runtime_error("Не удается записать файл " + fileName.toStdString() + ": " +
                              why.toStdString());
  };
  // Written beside the target and renamed over it only when complete: a full
  // disk leaves an existing PDF as it was instead of a truncated one.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) throw failed(file.errorString());
  int painted = 0;
  try {
    painted = WritePdf(session, static_cast<QIODevice&>(file), from, to);
  } catch (const std::runtime_error& e) {
    throw failed(QString::fromStdString(e.what()));
  }
  if (!file.commit()) throw failed(file.errorString());
  return painted;
}

void RunPrintRoutine(const kTReportSession& session, QWidget* parent) {
  const int total = session.Log().TotalPages;
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setPageLayout(A4NoMargins());
  printer.setFromTo(1, total);
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setMinMax(1, total);
  if (dialog.exec() != QDialog::Accepted) return;
  int from = 1, to = total;
  if (printer.printRange() == QPrinter::PageRange) {
    from = printer.fromPage();
    to = printer.toPage();
  }
  PrintPages(session, printer, from, to);
}
