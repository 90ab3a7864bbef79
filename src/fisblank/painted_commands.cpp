// pdf and png: the printed form drawn without a window by the same routine as
// the preview and the printer. Built as a module that fisblank loads only for
// these two commands, so that the others start without Qt's GUI libraries.

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cerrno>
#include <cstring>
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
#include "storage/save_file.h"
#include "storage/storage_errors.h"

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

// Writes an output file the way a document is saved: beside the target and
// renamed over it when complete, so a failure leaves no empty or truncated
// file, and a full disk is said in so many words, naming the file. (Qt's
// file and image writers report a full disk as "Unknown error".)
int WriteOutput(const std::string& fileName, const QByteArray& bytes) {
  mTSaveFile file(fileName);
  try {
    if (static_cast<uint64_t>(bytes.size()) > UINT32_MAX) throw std::length_error("too large");
    file.Open(static_cast<uint32_t>(bytes.size()));
    std::memcpy(file.Block().View(), bytes.constData(), static_cast<size_t>(bytes.size()));
    file.Commit();
  } catch (const mEBadStorage& e) {
    if (e.ErrorCode == storage_code::kNoSpace)
      std::cerr << "fisblank: " << e.what() << '\n';
    else
      std::cerr << "fisblank: Не удается записать файл " << fileName << ": "
                << std::strerror(file.Error()) << '\n';
    return kExitFailure;
  } catch (const std::exception&) {
    std::cerr << "fisblank: Не удается записать файл " << fileName << ": " << std::strerror(EFBIG)
              << '\n';
    return kExitFailure;
  }
  return kExitOk;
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
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    WritePdf(session, pdf, a.from, a.to);
    return WriteOutput(a.out, pdf.data());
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
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!RenderPage(*page, a.dpi).save(&png, "PNG")) {
      std::cerr << "fisblank: Не удается создать изображение страницы " << a.page << '\n';
      return kExitFailure;
    }
    return WriteOutput(a.out, png.data());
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
