#pragma once
// The subcommands of fisblank. Each returns the process exit status:
// 0 done, 1 the document could not be processed, 2 wrong usage.

#include <cstdint>
#include <functional>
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

// Reads the document file into a block and runs work on it. A file that
// cannot be read, or an error work throws (a damaged document, a failed
// write), is reported on stderr and gives kExitFailure.
using DocumentWork = std::function<int(const uint8_t* block, uint32_t size)>;
int WithDocument(const std::string& fileName, const DocumentWork& work);

}  // namespace fisblank
