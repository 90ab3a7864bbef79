#include "format/stream_name.h"

#include <charconv>
#include <cstring>

#include "format/fields.h"

namespace format {
namespace {
// index with at least three digits (zero-padded), as the stream names have it.
char* PutIndex(char* p, char* end, int index) {
  if (index >= 0 && index < 100) {
    *p++ = '0';
    if (index < 10) *p++ = '0';
  }
  return std::to_chars(p, end, index).ptr;
}

// The longest base leaves room for two numbers of eleven characters each.
char* PutBase(char* buf, std::string_view base) {
  const size_t n = base.size() < 40 ? base.size() : 40;
  std::memcpy(buf, base.data(), n);
  return buf + n;
}
}  // namespace

StreamName Numbered(std::string_view base, int index) {
  StreamName name;
  char* buf = name.text_;
  char* p = PutBase(buf, base);
  name.size_ = static_cast<size_t>(PutIndex(p, buf + sizeof name.text_, index) - buf);
  return name;
}

StreamName Numbered(std::string_view base, int index, int subIndex) {
  StreamName name;
  char* buf = name.text_;
  char* p = PutBase(buf, base);
  p = PutIndex(p, buf + sizeof name.text_, index);
  name.size_ = static_cast<size_t>(PutIndex(p, buf + sizeof name.text_, subIndex) - buf);
  return name;
}

std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::String:
      return "string";
    case Kind::Cardinal:
      return "cardinal";
    case Kind::Word:
      return "word";
    case Kind::Byte:
      return "byte";
    case Kind::Money:
      return "money";
    case Kind::Date:
      return "date";
  }
  return "?";
}

}  // namespace format
