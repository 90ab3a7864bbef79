// What each of the loader's speed-ups buys, on a 44 KB and a 4 MB document:
// loading a file, handing the document over in a memory block, and saving.
// Each case runs with every speed-up on and with one of them off; run the
// program once more with --plain_heap for the heap's defaults:
//   fis_storage_tuning_bench
//   fis_storage_tuning_bench --plain_heap

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/cp1251.h"
#include "base/heap_tuning.h"
#include "model/declaration.h"
#include "storage/document_storage.h"
#include "storage/file_loader.h"
#include "storage/tuning.h"

namespace {

void AddSource(mTDeclaration& d, int i) {
  auto& list = *d.ThirteenPercentList();
  auto& t = list.Get(list.Add());
  t.INN = "7701000001";
  t.KPP = "770101001";
  t.SourseName = cp1251::FromUtf8("ООО \"Источник дохода\" № ") + std::to_string(i);
  t.HoldSum = Money::FromKopecks(1300013);
  for (int m = 0; m < 12; ++m) t.SetMonth(m, Money::FromKopecks(1000000 + m));
  for (int k = 0; k < 50; ++k)
    t.AddIncome({2000, cp1251::FromUtf8("Заработная плата"), Money::FromKopecks(100000 + k), 0,
                 Money(), 0, 0});
}

// Sources of 50 incomes each (about 4.4 KB a source), as many as make the
// document about the given size.
mTDeclaration DocumentOf(uint64_t bytes) {
  mTDeclaration d(37712);
  d.SetSections(1);
  const uint64_t empty = d.EstimateSize();
  AddSource(d, 0);
  const uint64_t perSource = d.EstimateSize() - empty;
  for (int i = 1; empty + (static_cast<uint64_t>(i) + 1) * perSource <= bytes; ++i) AddSource(d, i);
  return d;
}

const mTDeclaration& Document(int64_t which) {
  static const mTDeclaration small = DocumentOf(44 * 1024);
  static const mTDeclaration large = DocumentOf(4 * 1024 * 1024);
  return which == 0 ? small : large;
}

// Arguments: document (0 the 44 KB one, 1 the 4 MB one), then which
// speed-up is off (0 none, 1 spare block, 2 vector scan).
void Configure(benchmark::State& state) {
  storage_tuning::Switches s;
  if (state.range(1) == 1) s.sparePool = false;
  if (state.range(1) == 2) s.vectorScan = false;
  storage_tuning::Current() = s;
  static const char* kOff[] = {"all on", "no spare block", "no vector scan"};
  state.SetLabel(std::string(state.range(0) == 0 ? "44 KB, " : "4 MB, ") + kOff[state.range(1)]);
}

std::string BenchPath() {
  return (std::filesystem::temp_directory_path() /
          ("fis_tuning_" + std::to_string(::getpid()) + ".dcl"))
      .string();
}

void BM_Load(benchmark::State& state) {
  const std::string path = BenchPath();
  Document(state.range(0)).SaveToFile(path);
  Configure(state);
  for (auto _ : state) {
    mTDeclaration d(37712);
    d.LoadFromFile(path);
    benchmark::DoNotOptimize(d.ThirteenPercentList()->Count());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
  storage_tuning::Current() = {};
}

// The hand-off to the report library: written into a memory block, then
// read back from it.
void BM_HandOff(benchmark::State& state) {
  const mTDeclaration& d = Document(state.range(0));
  const uint32_t size = static_cast<uint32_t>(d.EstimateSize());
  Configure(state);
  for (auto _ : state) {
    mTFileLoader block = mTFileLoader::CreateInMemory(size);
    d.WriteDocument(block);
    mTStorageReader r;
    r.OpenHeader(block.View(), block.Size(), true);
    r.OpenStream("@DeclInquiry");
    benchmark::DoNotOptimize(r.ReadInteger());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
  storage_tuning::Current() = {};
}

void BM_Save(benchmark::State& state) {
  const mTDeclaration& d = Document(state.range(0));
  const std::string path = BenchPath();
  Configure(state);
  for (auto _ : state) d.SaveToFile(path);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(d.EstimateSize()));
  std::filesystem::remove(path);
  storage_tuning::Current() = {};
}

void Cases(benchmark::internal::Benchmark* b) {
  for (int doc : {0, 1})
    for (int off : {0, 1, 2}) b->Args({doc, off});
  b->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_Load)->Apply(Cases);
BENCHMARK(BM_HandOff)->Apply(Cases);
BENCHMARK(BM_Save)->Apply(Cases);

int main(int argc, char** argv) {
  bool plainHeap = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--plain_heap") == 0) {
      plainHeap = true;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  if (!plainHeap) heap_tuning::KeepFreedMemory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
