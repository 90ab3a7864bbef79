#pragma once
// The conversion error of the storage layer: a text that should hold a number
// (a length prefix, a version field, a numeric field value) does not.
// It is deliberately not part of the mEPrivBase family: the document layer
// decides what the user sees for it.

#include <stdexcept>
#include <string>

class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};
