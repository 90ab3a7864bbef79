// pdf and png: the printed form drawn without a window by the same routine as
// the preview and the printer. Built as a module that fisblank loads only for
// these two commands, so that the others start without Qt's GUI libraries.

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <iostream>
#include <memory>
#include <optional>

#include "commands.h"
#include "form_args.h"
#include "form_commands.h"
#include "form_page.h"
#include "report/runtime/paint_page.h"
#include "report/runtime/print_form.h"
#include "report/runtime/report_session.h"

namespace fisblank {
namespace {

// Runs Qt without a display when none is there (before any Qt application
// object exists).
void UseOffscreenWithoutDisplay() {
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs work on the session of the document; reports a damaged document the
// way the other subcommands do.
template <class Work>
int WithSession(const std::string& file, Work work) {
  return WithDocument(file, [&](const uint8_t* block, uint32_t size) {
    const kTReportSession session(block, size);
    return work(session);
  });
}

std::unique_ptr<QGuiApplication> StartGui() {
  UseOffscreenWithoutDisplay();
  static int argc = 1;
  static char name[] = "fisblank";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

int PaintPdf(const std::vector<std::string>& args) {
  FormArgs a;
  if (std::string e = ParseFormArgs(args, true, false, true, false, a); !e.empty())
    return FormUsage(e);
  auto app = StartGui();
  return WithSession(a.file, [&](const kTReportSession& session) {
    const int total = session.Log().TotalPages;
    if (a.from == 0) {
      a.from = 1;
      a.to = total;
    }
    if (a.to > total) {
      std::cerr << "fisblank: the declaration has pages 1-" << total << '\n';
      return kExitFailure;
    }
    WritePdf(session, QString::fromStdString(a.out), a.from, a.to);
    return kExitOk;
  });
}

int PaintPng(const std::vector<std::string>& args) {
  FormArgs a;
  if (std::string e = ParseFormArgs(args, true, true, false, true, a); !e.empty())
    return FormUsage(e);
  auto app = StartGui();
  return WithSession(a.file, [&](const kTReportSession& session) {
    auto page = FindPage(session.Context(), a.page);
    if (!page) return kExitFailure;
    // A temporary renamed over the target when complete: a full disk leaves
    // no empty or truncated image behind.
    QSaveFile file(QString::fromStdString(a.out));
    if (!file.open(QIODevice::WriteOnly) || !RenderPage(*page, a.dpi).save(&file, "PNG") ||
        !file.commit()) {
      std::cerr << "fisblank: cannot write " << a.out << ": " << file.errorString().toStdString()
                << '\n';
      return kExitFailure;
    }
    return kExitOk;
  });
}

}  // namespace
}  // namespace fisblank

extern "C" __attribute__((visibility("default"))) int FisblankPaintedCommand(
    const char* command, const std::vector<std::string>* args) {
  const std::string name = command;
  if (name == "pdf") return fisblank::PaintPdf(*args);
  if (name == "png") return fisblank::PaintPng(*args);
  return fisblank::kExitUsage;
}
