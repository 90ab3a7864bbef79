#pragma once
// fisblank's printed-form subcommands. They take their own options, so the
// table hands them the arguments as given.

#include <string>
#include <vector>

namespace fisblank {

// fisblank pdf FILE.dcl -o OUT.pdf [--pages FROM-TO]
int RunPdf(const std::vector<std::string>& args);
// fisblank png FILE.dcl --page N -o OUT.png [--dpi D]
int RunPng(const std::vector<std::string>& args);
// fisblank items FILE.dcl --page N
int RunItems(const std::vector<std::string>& args);

// The module that draws the printed form for pdf and png.
inline constexpr const char* kPainterModule = "fisblank-painter.so";

}  // namespace fisblank
