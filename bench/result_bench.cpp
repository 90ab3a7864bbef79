// The main window's result after an edit, for a declaration of 100 sources
// of 13 % income with some of everything else: the document written into a
// block and summed by the report library through its export, and the whole
// refresh as the window runs it after a key (the shown frame stored, the
// summary made, the bar and its section totals filled). A key must show its
// effect well within 100 ms.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "app/form_main.h"
#include "app/report_library.h"
#include "app/result_bar.h"
#include "entry/flash_button.h"
#include "fisnar/fisblank_library.h"
#include "form_fixtures.h"
#include "model/declaration.h"
#include "scripted_prompter.h"

namespace {

constexpr int kSources = 100;

const mTDeclaration& Hundred() {
  static const mTDeclaration d = form_fixtures::MakeRich(kSources);
  return d;
}

void BM_SummaryThroughLibrary(benchmark::State& state) {
  TFisblankLibrary library;
  for (auto _ : state) {
    TSummaryLines lines(DeclarationSummary(library, Hundred()));
    benchmark::DoNotOptimize(lines);
  }
  state.counters["sources"] = Hundred().ThirteenPercentList()->Count();
  state.counters["block_bytes"] = double(Hundred().EstimateSize());
}
BENCHMARK(BM_SummaryThroughLibrary)->Unit(benchmark::kMillisecond);

// The window opened on the declaration with the 13 % incomes shown.
void BM_WindowRefreshAfterEdit(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("hundred.dcl"));
  Hundred().SaveToFile(file.toStdString());
  TScriptedPrompter prompter;  // a check on leaving answers itself
  TFisblankLibrary library;
  TFormMain window({file}, &library, dir.path(), &prompter);
  emit window.SectionButton(TSection::RussianIncome)->clicked();
  for (auto _ : state) window.RefreshResult();
  state.counters["section_is_incomes"] = window.ActiveSection() == TSection::RussianIncome;
}
BENCHMARK(BM_WindowRefreshAfterEdit)->Unit(benchmark::kMillisecond);

}  // namespace
