/*
 * Checks for exactly one document file, builds the log from that document's block, computes the
 * summary sums and prints the summary text to standard output, or reports the compute failure.
 */
#include <iostream>

#include "commands.h"
#include "report/model/dan_log.h"
#include "report/model/summary_text.h"
#include "report/model/svod_sum.h"

namespace fisblank {

int RunSummary(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::cerr << "fisblank: summary expects exactly one document file\n"
                 "Try 'fisblank --help' for more information.\n";
    return kExitUsage;
  }
  return WithDocument(args[0], [](const uint8_t* block, uint32_t size) {
    auto log = kTDanLog::Build(block, size);
    kTSvodSum sum;
    if (!sum.Compute(*log)) {
      std::cerr << "fisblank: " << sum.FailureMessage() << '\n';
      return kExitFailure;
    }
    std::cout << SummaryText(*log, sum);
    std::cout.flush();
    // The flush comes first so that a failed write shows in the stream state and the command exits
    // with kExitFailure.
    return std::cout ? kExitOk : kExitFailure;
  });
}

}  // namespace fisblank
