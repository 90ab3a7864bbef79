// The work every report library call does before it shows anything: build
// the report model from the document block and compute all summaries.
// Declarations of 100 and 1000 sources at 13 % with 50 income items each.

#include <benchmark/benchmark.h>

#include <vector>

#include "model/declaration.h"
#include "report/model/dan_log.h"
#include "report/model/svod_sum.h"
#include "storage/file_loader.h"

namespace {

// Writes a Russian-section declaration with 13 % sources, their income items, and social and
// construction deductions into a memory block. It returns the block's bytes, the input
// kTDanLog::Build reads.
std::vector<uint8_t> MakeBlock(int sources, int entries) {
  mTDeclaration d(37712);
  d.SetSections(mTDeclaration::kSectionRussian);
  // A mix of the codes the appendices look at, so every step has work.
  const uint32_t codes[][2] = {{2000, 0},   {2760, 503}, {2201, 405}, {2100, 403},
                               {1510, 301}, {1530, 307}, {1531, 308}, {2720, 501}};
  for (int s = 0; s < sources; ++s) {
    auto* list = d.ThirteenPercentList();
    mTThirteenPercent& p = list->Get(list->Add());
    p.INN = "7701000001";
    p.KPP = "770101001";
    p.SourseName = "Source";
    // Every third source, starting with source 0, is marked as the primary workplace.
    p.PrimaryWorkplace = s % 3 == 0;
    p.HoldSum = Money::FromKopecks(130000 + s);
    for (int m = 0; m < 12; ++m) p.SetMonth(m, Money::FromKopecks(1000000 + m));
    for (int e = 0; e < entries; ++e) {
      mTSourseIncome item;
      // (s + e) % 8 rotates through the eight code pairs, shifted by one per source. For example,
      // source 2, item 3 takes codes[5], {1530, 307}.
      const auto& c = codes[(s + e) % 8];
      item.IncomeCode = c[0];
      item.SubtractCode = c[1];
      item.IncomeSum = Money::FromKopecks(123456 + e * 101);
      // A subtract sum is set only when the pair has a nonzero subtract code, so code 2000 gets
      // zero.
      item.SubtractSum = Money::FromKopecks(c[1] ? 20000 + e : 0);
      item.SubtractPercent = c[0] == 2201 ? 20 : 0;
      p.AddIncome(item);
    }
  }
  d.SocialDeduct.GrantingSocDeduct = true;
  d.SocialDeduct.CharitySum = Money::FromRoubles(50000);
  d.ConstructionDeduct.GrantingDeduct = true;
  d.ConstructionDeduct.ConfirmedChargeSum = Money::FromRoubles(700000);
  mTFileLoader loader = mTFileLoader::CreateInMemory(static_cast<uint32_t>(d.EstimateSize()));
  d.WriteDocument(loader);
  return std::vector<uint8_t>(loader.View(), loader.View() + loader.Size());
}

void BM_ModelAndSummaries(benchmark::State& state) {
  const std::vector<uint8_t> block = MakeBlock(static_cast<int>(state.range(0)), 50);
  for (auto _ : state) {
    // Build runs inside the loop, so this case times parsing plus summaries. BM_SummariesOnly
    // subtracts the parse.
    auto log = kTDanLog::Build(block.data(), static_cast<uint32_t>(block.size()));
    kTSvodSum sum;
    bool ok = sum.Compute(*log);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(sum.List02.Line4);
  }
  state.counters["block_bytes"] = static_cast<double>(block.size());
  // The items counted are income entries: with 1000 sources, 1000 × 50 = 50 000 per iteration.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 50);
}
BENCHMARK(BM_ModelAndSummaries)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SummariesOnly(benchmark::State& state) {
  const std::vector<uint8_t> block = MakeBlock(static_cast<int>(state.range(0)), 50);
  // Built once, outside the loop, and shared by every iteration, so only Compute is timed.
  auto log = kTDanLog::Build(block.data(), static_cast<uint32_t>(block.size()));
  for (auto _ : state) {
    kTSvodSum sum;
    bool ok = sum.Compute(*log);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_SummariesOnly)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
