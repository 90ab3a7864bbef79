#include "model/record_list.h"

#include <charconv>
#include <cstring>

namespace {

// index with at least three digits (zero-padded), as the stream names have it.
char* PutIndex(char* p, char* end, int index) {
  if (index >= 0 && index < 100) {
    *p++ = '0';
    if (index < 10) *p++ = '0';
  }
  return std::to_chars(p, end, index).ptr;
}

}  // namespace

// Stream names are built for every record saved and loaded: no formatting
// library, one small string.
std::string IndexedName(const char* base, int index) {
  char buf[64];
  const size_t n = std::strlen(base);
  std::memcpy(buf, base, n);
  char* end = PutIndex(buf + n, buf + sizeof buf, index);
  return std::string(buf, end);
}

std::string IndexedName(const char* base, int index, int subIndex) {
  char buf[64];
  const size_t n = std::strlen(base);
  std::memcpy(buf, base, n);
  char* end = PutIndex(buf + n, buf + sizeof buf, index);
  end = PutIndex(end, buf + sizeof buf, subIndex);
  return std::string(buf, end);
}
