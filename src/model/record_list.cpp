#include "model/record_list.h"

#include <cstdio>

std::string IndexedName(const char* base, int index) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s%.3d", base, index);
  return buf;
}

std::string IndexedName(const char* base, int index, int subIndex) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s%.3d%.3d", base, index, subIndex);
  return buf;
}
