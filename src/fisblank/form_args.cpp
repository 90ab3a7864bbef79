/*
 * Parses the printed-form subcommands' command line into FormArgs. The four flags say which
 * options the command accepts, and any other dash argument is reported as unrecognized. The first
 * operand is the document file and a second operand is an error. The result is a usage message,
 * which FormUsage prints with kExitUsage.
 */
#include "form_args.h"

#include <charconv>
#include <iostream>
#include <optional>

#include "commands.h"

namespace fisblank {
namespace {

std::optional<int> PositiveInt(const std::string& s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole string must be consumed and the value must be at least 1. So "12x", "", "0", "-3"
  // and an overflowing number all give nullopt.
  if (ec != std::errc() || p != s.data() + s.size() || v < 1) return std::nullopt;
  return v;
}

}  // namespace

int FormUsage(const std::string& message) {
  std::cerr << "fisblank: " << message << "\nTry 'fisblank --help' for more information.\n";
  return kExitUsage;
}

std::string ParseFormArgs(const std::vector<std::string>& args, bool wantsOut, bool wantsPage,
                          bool allowsPages, bool allowsDpi, FormArgs& a) {
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& s = args[i];
    // Takes the next argument as the option's value by advancing i. Returns false when no argument
    // is left.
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
      // A missing value gives npos and so the same message as a missing dash. "3-7" gives from 3
      // and to 7, while "7-3" and "3-" are refused.
      const auto dash = value(v) ? v.find('-') : std::string::npos;
      if (dash == std::string::npos) return "option '--pages' requires FROM-TO";
      auto from = PositiveInt(v.substr(0, dash)), to = PositiveInt(v.substr(dash + 1));
      if (!from || !to || *from > *to) return "option '--pages' requires FROM-TO";
      a.from = *from;
      a.to = *to;
    } else if (options && allowsDpi && s == "--dpi") {
      if (!value(v) || !PositiveInt(v) || *PositiveInt(v) > 1200)
        return "option '--dpi' requires a resolution from 1 to 1200";
      // The resolution is checked as an integer from 1 to 1200 and stored in the double field.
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
  // Page 0 means "--page was not given", since PositiveInt never yields 0.
  if (wantsPage && a.page == 0) return "missing '--page'";
  return {};
}

}  // namespace fisblank
