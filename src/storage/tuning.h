#pragma once
// The speed-ups of loading, saving and handing over documents, and what each
// was measured to buy (bench/storage_tuning_bench.cpp: a 44 KB and a 4 MB
// document, CPU time per operation, median of repeated runs on a shared
// two-core machine, so single figures move by 15-25 %). Each stays because
// it saves at least a tenth somewhere. (Large blocks on huge pages went: with
// the spare block only a first block ever took that path, and three runs of
// the 4 MB document showed no steady gain: handing over 6.4/5.7/5.4 ms with
// them against 8.3/9.1/5.3 without, loading 13.5/11.4/13.8 against
// 11.3/11.3/8.9.)
//
// - The spare block (file_loader.cpp): the largest private block freed (read
//   copies and memory blocks, up to 64 MB) is kept and given to the next
//   loader it fits, instead of mapping and faulting in a new one every time.
//   44 KB: loading 149 us instead of 590, handing over 104 us instead of
//   433; 4 MB: loading 14.2 ms instead of 30.8, handing over 10.3 instead of
//   21.0, saving 14.3 instead of 29.1.
// - The vector scan (document_storage.cpp): the stream index finds every "@"
//   and the first zero byte sixteen bytes at a time with SSE2. Handing over,
//   four runs: 44 KB 77/66/63/104 us instead of 86/83/135/123, 4 MB
//   6.4/5.7/5.4/10.3 ms instead of 7.3/10.7/6.3/11.3; loading 44 KB 149 us
//   instead of 184 in the last run, 4 MB within the noise.
// - Keeping freed heap memory (base/heap_tuning.h, mallopt, set by each
//   program at its start): 4 MB loading 13.5 ms instead of 41.7, saving 8.4
//   instead of 10.2; 44 KB within the noise.
//
// The switches below let the benchmark turn each of the first two off in one
// build (run it with --plain_heap for the third). The programs never
// touch them.

namespace storage_tuning {
struct Switches {
  bool sparePool = true;
  bool vectorScan = true;
};
Switches& Current();
}  // namespace storage_tuning
