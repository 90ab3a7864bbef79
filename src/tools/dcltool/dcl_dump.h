#pragma once
// The "dump" command of dcltool: the raw contents of a document block, field
// by field, as far as it can be read, each field named where the
// declaration's reader finds it. Survives any input.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Writes the header and every field to out. Returns true when the whole
// block was walked; otherwise writes what it could and then "error: ..." to
// out and returns false. notRead: bytes of the file after the block, past its
// first zero byte, which were not read; they count in the size shown.
bool DumpDocument(const std::vector<uint8_t>& bytes, std::ostream& out, uint64_t notRead = 0);

// A raw text made safe for the terminal: Windows-1251 converted to UTF-8,
// control bytes as \xNN escapes.
std::string PrintableText(const std::string& cp1251Text);
