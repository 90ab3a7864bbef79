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
TStreamName IndexedName(const char* base, int index) {
  TStreamName name;
  char* buf = name.text_;
  const size_t n = std::strlen(base);
  std::memcpy(buf, base, n);
  name.size_ = static_cast<size_t>(PutIndex(buf + n, buf + sizeof name.text_, index) - buf);
  return name;
}

TStreamName IndexedName(const char* base, int index, int subIndex) {
  TStreamName name;
  char* buf = name.text_;
  const size_t n = std::strlen(base);
  std::memcpy(buf, base, n);
  char* end = PutIndex(buf + n, buf + sizeof name.text_, index);
  name.size_ = static_cast<size_t>(PutIndex(end, buf + sizeof name.text_, subIndex) - buf);
  return name;
}
