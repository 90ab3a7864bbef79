// pdf, png and items: the printed form without a window, drawn by the same
// routine as the preview and the printer.

#include "form_commands.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "commands.h"
#include "report/form/print_selection.h"
#include "report/runtime/paint_page.h"
#include "report/runtime/print_form.h"
#include "report/runtime/report_session.h"

namespace fisblank {
namespace {

struct FormArgs {
  std::string file;
  std::string out;
  int page = 0;
  int from = 0, to = 0;
  double dpi = 150;
};

int Usage(const std::string& message) {
  std::cerr << "fisblank: " << message << "\nTry 'fisblank --help' for more information.\n";
  return kExitUsage;
}

std::optional<int> PositiveInt(const std::string& s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < 1) return std::nullopt;
  return v;
}

// Parses FILE and the options a command accepts; "" on success, otherwise the
// usage message.
std::string Parse(const std::vector<std::string>& args, bool wantsOut, bool wantsPage,
                  bool allowsPages, bool allowsDpi, FormArgs& a) {
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& s = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    if (options && s == "--") {
      options = false;
    } else if (options && wantsOut && s == "-o") {
      if (!value(a.out)) return "option '-o' requires a file name";
    } else if (options && wantsPage && s == "--page") {
      if (!value(v) || !PositiveInt(v)) return "option '--page' requires a page number";
      a.page = *PositiveInt(v);
    } else if (options && allowsPages && s == "--pages") {
      const auto dash = value(v) ? v.find('-') : std::string::npos;
      if (dash == std::string::npos) return "option '--pages' requires FROM-TO";
      auto from = PositiveInt(v.substr(0, dash)), to = PositiveInt(v.substr(dash + 1));
      if (!from || !to || *from > *to) return "option '--pages' requires FROM-TO";
      a.from = *from;
      a.to = *to;
    } else if (options && allowsDpi && s == "--dpi") {
      if (!value(v) || !PositiveInt(v) || *PositiveInt(v) > 1200)
        return "option '--dpi' requires a resolution from 1 to 1200";
      a.dpi = *PositiveInt(v);
    } else if (options && s.size() > 1 && s[0] == '-') {
      return "unrecognized option '" + s + "'";
    } else if (a.file.empty()) {
      a.file = s;
    } else {
      return "extra operand '" + s + "'";
    }
  }
  if (a.file.empty()) return "missing document file";
  if (wantsOut && a.out.empty()) return "missing '-o' output file";
  if (wantsPage && a.page == 0) return "missing '--page'";
  return {};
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

// The page with the global number n, or nullopt with a message.
std::optional<form::Page> FindPage(const kTReportSession& session, int n) {
  const kTDanLog& log = session.Log();
  const auto ranges = form::SelectPrintPages(log.SheetCount, log.PageOffset, n, n);
  if (ranges.empty()) {
    std::cerr << "fisblank: the declaration has no page " << n << " (pages 1-" << log.TotalPages
              << ")\n";
    return std::nullopt;
  }
  auto pages = form::BuildPart(session.Context(), ranges[0].part);
  return pages.at(static_cast<size_t>(ranges[0].firstSheet - 1));
}

std::unique_ptr<QGuiApplication> StartGui() {
  UseOffscreenWithoutDisplay();
  static int argc = 1;
  static char name[] = "fisblank";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

void UseOffscreenWithoutDisplay() {
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

int RunItems(const std::vector<std::string>& args) {
  FormArgs a;
  if (std::string e = Parse(args, false, true, false, false, a); !e.empty()) return Usage(e);
  return WithSession(a.file, [&](const kTReportSession& session) {
    auto page = FindPage(session, a.page);
    if (!page) return kExitFailure;
    std::cout << form::DumpItems(*page);
    std::cout.flush();
    return std::cout ? kExitOk : kExitFailure;
  });
}

int RunPdf(const std::vector<std::string>& args) {
  FormArgs a;
  if (std::string e = Parse(args, true, false, true, false, a); !e.empty()) return Usage(e);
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

int RunPng(const std::vector<std::string>& args) {
  FormArgs a;
  if (std::string e = Parse(args, true, true, false, true, a); !e.empty()) return Usage(e);
  auto app = StartGui();
  return WithSession(a.file, [&](const kTReportSession& session) {
    auto page = FindPage(session, a.page);
    if (!page) return kExitFailure;
    if (!RenderPage(*page, a.dpi).save(QString::fromStdString(a.out), "PNG")) {
      std::cerr << "fisblank: cannot write " << a.out << '\n';
      return kExitFailure;
    }
    return kExitOk;
  });
}

}  // namespace fisblank
