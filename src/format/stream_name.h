#pragma once
// Stream names numbered as the stored form has them: the name, then each
// number in at least three digits, zero-padded ("@ThirteenPercent000",
// "@SourseIncome000002"). Built in place, not on the heap: one is made for
// every record saved or loaded. The name lives as long as the expression that
// made it.

#include <cstddef>
#include <string_view>

namespace format {

class StreamName {
 public:
  operator std::string_view() const { return {text_, size_}; }
  std::string_view View() const { return {text_, size_}; }

 private:
  friend StreamName Numbered(std::string_view base, int index);
  friend StreamName Numbered(std::string_view base, int index, int subIndex);
  char text_[64];
  size_t size_ = 0;
};
StreamName Numbered(std::string_view base, int index);
StreamName Numbered(std::string_view base, int index, int subIndex);

}  // namespace format
