// The printed-form subcommands as fisblank runs them. items needs no painter
// and runs here; pdf and png hand over to the painting module, loaded only
// for them, so that summary, export and items start without Qt's GUI stack.

#include "form_commands.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "commands.h"
#include "form_args.h"
#include "form_page.h"
#include "report/model/dan_log.h"
#include "report/model/svod_sum.h"

namespace fisblank {
namespace {

namespace fs = std::filesystem;

using PaintedCommand = int (*)(const char*, const std::vector<std::string>*);

// The module beside the program (the build tree) or in the library folder
// next to its bin folder (an installation).
PaintedCommand LoadPainter(std::string& error) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  std::vector<fs::path> candidates;
  if (!ec) {
    candidates.push_back(self.parent_path() / kPainterModule);
    candidates.push_back(self.parent_path().parent_path() / "lib" / kPainterModule);
  }
  error = "cannot find " + std::string(kPainterModule);
  for (const fs::path& p : candidates) {
    if (!fs::exists(p, ec)) continue;
    // Kept loaded to the end: Qt does not expect to be unloaded.
    void* module = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      error = dlerror();
      return nullptr;
    }
    if (auto* run = reinterpret_cast<PaintedCommand>(dlsym(module, "FisblankPaintedCommand")))
      return run;
    error = dlerror();
    return nullptr;
  }
  return nullptr;
}

int RunPainted(const char* command, const std::vector<std::string>& args) {
  std::string error;
  PaintedCommand run = LoadPainter(error);
  if (!run) {
    std::cerr << "fisblank: the printed form cannot be drawn: " << error << '\n';
    return kExitFailure;
  }
  return run(command, &args);
}

}  // namespace

int RunPdf(const std::vector<std::string>& args) { return RunPainted("pdf", args); }
int RunPng(const std::vector<std::string>& args) { return RunPainted("png", args); }

int RunItems(const std::vector<std::string>& args) {
  FormArgs a;
  if (std::string e = ParseFormArgs(args, false, true, false, false, a); !e.empty())
    return FormUsage(e);
  return WithDocument(a.file, [&](const uint8_t* block, uint32_t size) {
    auto log = kTDanLog::Build(block, size);
    kTSvodSum sums;
    if (!sums.Compute(*log)) {
      std::cerr << "fisblank: " << sums.FailureMessage() << '\n';
      return kExitFailure;
    }
    auto page = FindPage({*log, sums}, a.page);
    if (!page) return kExitFailure;
    std::cout << form::DumpItems(*page);
    std::cout.flush();
    return std::cout ? kExitOk : kExitFailure;
  });
}

}  // namespace fisblank
