// Saving and loading declarations with many 13 % sources: the cost per byte
// must stay flat as documents grow (stream lookup must not make loading
// quadratic).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/cp1251.h"
#include "base/heap_tuning.h"
#include "model/declaration.h"
#include "storage/file_loader.h"

namespace {

// Builds a one-section declaration whose 13 % list holds the given number of sources. Each source
// carries the same identifiers, a numbered name, a held sum, twelve monthly amounts and 50 income
// items, so the document grows with the argument (10, 100 and 1000 below).
mTDeclaration ManySources(int sources) {
  mTDeclaration d(37712);
  d.SetSections(1);
  auto& list = *d.ThirteenPercentList();
  for (int i = 0; i < sources; ++i) {
    auto& t = list.Get(list.Add());
    t.INN = "7701000001";
    t.KPP = "770101001";
    // The name is converted from UTF-8 first and the index is appended after, so no two sources
    // share a name.
    t.SourseName = cp1251::FromUtf8("ООО \"Источник дохода\" № ") + std::to_string(i);
    t.HoldSum = Money::FromKopecks(1300013);
    for (int m = 0; m < 12; ++m) t.SetMonth(m, Money::FromKopecks(1000000 + m));
    for (int k = 0; k < 50; ++k)
      t.AddIncome({2000, cp1251::FromUtf8("Заработная плата"), Money::FromKopecks(100000 + k), 0, Money(),
                   0, 0});
  }
  return d;
}

// The process id in the name keeps two runs at once from writing the same temporary file.
std::string BenchPath() {
  return (std::filesystem::temp_directory_path() / ("fis_bench_" + std::to_string(::getpid()) + ".dcl"))
      .string();
}

void BM_SaveToFile(benchmark::State& state) {
  const mTDeclaration d = ManySources(static_cast<int>(state.range(0)));
  const std::string path = BenchPath();
  // The bytes reported are the estimated document size, not the file size on disk that
  // BM_LoadFromFile measures.
  const int64_t size = static_cast<int64_t>(d.EstimateSize());
  for (auto _ : state) d.SaveToFile(path);
  std::filesystem::remove(path);
  state.SetBytesProcessed(state.iterations() * size);
  state.counters["file_bytes"] = static_cast<double>(size);
}

void BM_WriteToMemory(benchmark::State& state) {
  const mTDeclaration d = ManySources(static_cast<int>(state.range(0)));
  const int64_t size = static_cast<int64_t>(d.EstimateSize());
  for (auto _ : state) {
    // The block is created inside the loop, so its allocation is timed together with the write.
    mTFileLoader block = mTFileLoader::CreateInMemory(static_cast<uint32_t>(d.EstimateSize()));
    benchmark::DoNotOptimize(d.WriteDocument(block));
  }
  state.SetBytesProcessed(state.iterations() * size);
}

void BM_LoadFromFile(benchmark::State& state) {
  const std::string path = BenchPath();
  // The file is written once before timing, so only the loads are measured.
  ManySources(static_cast<int>(state.range(0))).SaveToFile(path);
  const int64_t size = static_cast<int64_t>(std::filesystem::file_size(path));
  for (auto _ : state) {
    mTDeclaration d(37712);
    d.LoadFromFile(path);
    // Reading the count keeps the load from being discarded as unused.
    benchmark::DoNotOptimize(d.ThirteenPercentList()->Count());
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(state.iterations() * size);
}

}  // namespace

BENCHMARK(BM_SaveToFile)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteToMemory)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromFile)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Measured as the programs run: each keeps freed memory for reuse.
int main(int argc, char** argv) {
  // Set before Initialize, so building the fixtures runs under the same heap setting as the timed
  // loops.
  heap_tuning::KeepFreedMemory();
  benchmark::Initialize(&argc, argv);
  // An unknown flag ends the run with status 1 instead of being ignored.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
