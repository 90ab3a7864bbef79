#pragma once
// The command line of the printed-form subcommands (pdf, png, items), which
// take their own options.

#include <string>
#include <vector>

namespace fisblank {

struct FormArgs {
  std::string file;
  std::string out;
  int page = 0;
  int from = 0, to = 0;
  double dpi = 150;
};

// Parses FILE and the options a command accepts; "" on success, otherwise the
// usage message.
std::string ParseFormArgs(const std::vector<std::string>& args, bool wantsOut, bool wantsPage,
                          bool allowsPages, bool allowsDpi, FormArgs& a);

// Reports a wrong command line; returns kExitUsage.
int FormUsage(const std::string& message);

}  // namespace fisblank
