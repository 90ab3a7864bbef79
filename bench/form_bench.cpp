// The printed form: building the pages, painting one sheet into a 150 dpi A4
// image, writing the PDF of a 20-page declaration and of a large one (CPU per
// page and the process's peak memory), and building one page of a part of
// thousands of sheets.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include "form_fixtures.h"
#include "report/form/sheets.h"
#include "report/runtime/paint_page.h"
#include "report/runtime/print_form.h"
#include "report/runtime/report_session.h"

namespace {

// 51 payers of 13 %: eleven sheets of Appendix А, twenty pages in all.
struct Twenty {
  std::vector<uint8_t> block = form_fixtures::ToBlock(form_fixtures::MakeRich(51));
  kTReportSession session{block.data(), static_cast<uint32_t>(block.size())};
};

Twenty& Declaration() {
  static Twenty twenty;
  return twenty;
}

void BM_BuildAllPages(benchmark::State& state) {
  const kTReportSession& s = Declaration().session;
  for (auto _ : state) {
    size_t items = 0;
    for (int part = 0; part < form::kPartCount; ++part)
      for (const form::Page& p : form::BuildPart(s.Context(), part)) items += p.items.size();
    benchmark::DoNotOptimize(items);
  }
  state.counters["pages"] = s.Log().TotalPages;
}
BENCHMARK(BM_BuildAllPages)->Unit(benchmark::kMillisecond);

void PaintAt150(benchmark::State& state, const form::Page& page) {
  for (auto _ : state) {
    QImage image = RenderPage(page, 150);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_PaintSheet01At150Dpi(benchmark::State& state) {
  PaintAt150(state, form::BuildSheet01(Declaration().session.Context()));
}
BENCHMARK(BM_PaintSheet01At150Dpi)->Unit(benchmark::kMillisecond);

void BM_PaintSheet02At150Dpi(benchmark::State& state) {
  PaintAt150(state, form::BuildSheet02(Declaration().session.Context()));
}
BENCHMARK(BM_PaintSheet02At150Dpi)->Unit(benchmark::kMillisecond);

// The size of the file written, per page.
double KbPerPage(const QString& file, int pages) {
  return pages > 0 ? static_cast<double>(QFileInfo(file).size()) / 1024.0 / pages : 0;
}

void BM_WritePdf20Pages(benchmark::State& state) {
  const kTReportSession& s = Declaration().session;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("form.pdf"));
  int pages = 0;
  for (auto _ : state) pages = WritePdf(s, file);
  if (pages != 20) state.SkipWithError("the declaration does not have 20 pages");
  state.counters["pages"] = pages;
  state.counters["kb_per_page"] = KbPerPage(file, pages);
}
BENCHMARK(BM_WritePdf20Pages)->Unit(benchmark::kMillisecond);

// Every list at 1000 with six items a payer: 4 539 pages.
struct Large {
  std::vector<uint8_t> block = form_fixtures::ToBlock(form_fixtures::MakeLarge(1000, 6));
  kTReportSession session{block.data(), static_cast<uint32_t>(block.size())};
};

Large& LargeDeclaration() {
  static Large large;
  return large;
}

double PeakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The whole large declaration as one PDF; ms_per_page is the CPU time of a
// page, peak_rss_mb the process's high-water mark after the run (the
// benchmark process holds the declaration and its model besides).
void BM_WritePdfLarge(benchmark::State& state) {
  const kTReportSession& s = LargeDeclaration().session;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("large.pdf"));
  int pages = 0;
  for (auto _ : state) pages = WritePdf(s, file);
  state.counters["pages"] = pages;
  state.counters["ms_per_page"] = benchmark::Counter(
      static_cast<double>(pages) * static_cast<double>(state.iterations()) / 1000.0,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["kb_per_page"] = KbPerPage(file, pages);
  state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_WritePdfLarge)->Unit(benchmark::kSecond)->Iterations(1)->MeasureProcessCPUTime();

// One page from the middle of the longest part, as the preview shows it.
void BM_BuildOnePageOfLongPart(benchmark::State& state) {
  const kTReportSession& s = LargeDeclaration().session;
  int longest = 0;
  for (int part = 1; part < form::kPartCount; ++part)
    if (form::PartSheetCount(s.Log(), part) > form::PartSheetCount(s.Log(), longest))
      longest = part;
  const int sheet = form::PartSheetCount(s.Log(), longest) / 2;
  for (auto _ : state) {
    size_t items = 0;
    form::BuildPartSheets(s.Context(), longest, sheet, sheet,
                          [&](form::Page&& p) { items += p.items.size(); });
    benchmark::DoNotOptimize(items);
  }
  state.counters["part_sheets"] = form::PartSheetCount(s.Log(), longest);
}
BENCHMARK(BM_BuildOnePageOfLongPart)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
