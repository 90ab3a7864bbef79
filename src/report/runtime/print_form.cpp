#include "report/runtime/print_form.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <stdexcept>

#include "report/form/print_selection.h"
#include "report/runtime/paint_page.h"

namespace {

QPageLayout A4NoMargins() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

}  // namespace

int PrintPages(const kTReportSession& session, QPagedPaintDevice& device, int from, int to) {
  const kTDanLog& log = session.Log();
  const auto ranges = form::SelectPrintPages(log.SheetCount, log.PageOffset, from, to);
  QPainter painter;
  int painted = 0;
  for (const form::PrintRange& r : ranges) {
    // Pages are built for the printing only; the preview's stay untouched.
    const std::vector<form::Page> pages = form::BuildPart(session.Context(), r.part);
    for (int sheet = r.firstSheet; sheet <= r.lastSheet; ++sheet) {
      if (static_cast<size_t>(sheet) > pages.size()) break;
      if (painted == 0) {
        if (!painter.begin(&device)) throw std::runtime_error("Не удается начать печать.");
      } else if (!device.newPage()) {
        throw std::runtime_error("Не удается начать новую страницу печати.");
      }
      const kTMmToDevice mm = kTMmToDevice::FromDpi(device.logicalDpiX());
      painter.fillRect(mm.Rect(0, 0, form::kPageWidth, form::kPageHeight), Qt::white);
      paintPage(pages[static_cast<size_t>(sheet - 1)], painter, mm);
      ++painted;
    }
  }
  if (painted > 0) painter.end();
  return painted;
}

int WritePdf(const kTReportSession& session, const QString& fileName, int from, int to) {
  if (from == 0 && to == 0) {
    from = 1;
    to = session.Log().TotalPages;
  }
  QFile probe(fileName);
  if (!probe.open(QIODevice::WriteOnly))
    throw std::runtime_error("Не удается записать файл " + fileName.toStdString());
  probe.close();
  QPdfWriter writer(fileName);
  writer.setResolution(600);
  writer.setPageLayout(A4NoMargins());
  writer.setTitle(QStringLiteral("3-НДФЛ"));
  writer.setCreator(QStringLiteral("Фиснар"));
  return PrintPages(session, writer, from, to);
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
