#pragma once
// The subcommands of fisblank. Each returns the process exit status:
// 0 done, 1 the document could not be processed, 2 wrong usage.

#include <string>
#include <vector>

namespace fisblank {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// fisblank summary FILE.dcl
int RunSummary(const std::vector<std::string>& args);

// fisblank export FILE.dcl --dir DIR (export_command.cpp)
int RunExport(const std::vector<std::string>& args);

// Reads a whole file into memory; false with a message when it cannot.
bool ReadWholeFile(const std::string& fileName, std::vector<unsigned char>& bytes,
                   std::string& error);

}  // namespace fisblank
