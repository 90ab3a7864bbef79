#pragma once
// The damaged documents of tests/data/bad and what each must end with.
// Loading gives the exact error; "dump" fails only where the container itself
// is broken (a damaged record of a sound container still walks field by field).

#include "model_test_support.h"

namespace fixture {

struct BadFile {
  const char* name;
  Outcome load;
  bool dumpFails;
};

inline const char* kFormatMessage = "Неправильный формат файла декларации, возможно, он поврежден.";

inline const BadFile kBadFiles[] = {
    {"zero_length.dcl",
     {"mEMemoryAllocate", 25, 0, "Создаваемый файл отображения не может быть нулевой длины."},
     true},
    {"truncated_in_magic.dcl", {"mEBadStorage", 68, 391, kFormatMessage}, true},
    {"truncated_in_header.dcl", {"mEBadStorage", 231, 391, kFormatMessage}, true},
    {"truncated_in_person.dcl", {"mEBadStorage", 231, 371, kFormatMessage}, true},
    {"truncated_in_income_entry.dcl", {"mEBadStorage", 231, 372, kFormatMessage}, true},
    {"truncated_in_business.dcl", {"mEBadStorage", 231, 380, kFormatMessage}, true},
    // The application byte is missing at the end: tolerated; the next stream is not.
    {"truncated_before_social.dcl",
     {"mEOpenStream", 210, 384, "Попытка открытия несуществующего потока"},
     false},
    {"wrong_magic.dcl", {"mEBadStorage", 68, 391, kFormatMessage}, true},
    {"lowercase_magic.dcl", {"mEBadStorage", 68, 391, kFormatMessage}, true},
    {"version_not_number.dcl", {"mEBadStorage", 392, 0, kFormatMessage}, true},
    {"lying_prefix.dcl", {"mEBadStorage", 231, 371, kFormatMessage}, true},
    {"prefix_not_number.dcl", {"EConvertError", 0, 0, "'00a6' is not a valid integer value"}, true},
    {"field_not_number.dcl", {"EConvertError", 0, 0, "'1x' is not a valid integer value"}, false},
    {"missing_stream.dcl",
     {"mEOpenStream", 210, 384, "Попытка открытия несуществующего потока"},
     false},
    {"count_too_large.dcl", {"mEBadStorage", 241, 0, kFormatMessage}, false},
    {"garbage.dcl", {"mEBadStorage", 68, 391, kFormatMessage}, true},
    // Values the writer could not write back in a form the reader accepts.
    {"negative_cardinal.dcl", {"mEBadStorage", 242, 0, kFormatMessage}, false},
    {"negative_percent.dcl", {"mEBadStorage", 242, 372, kFormatMessage}, false},
    {"amount_beyond_range.dcl", {"mEBadStorage", 234, 372, kFormatMessage}, false},
    {"date_beyond_range.dcl", {"mEBadStorage", 236, 0, kFormatMessage}, false},
};

inline std::string BadFilePath(const char* name) { return std::string(FISNAR_TEST_DATA) + "/bad/" + name; }

}  // namespace fixture
