#pragma once
// Windows-1251 text helpers. The core keeps every text as Windows-1251 bytes;
// conversion to UTF-8 happens at the edges (widgets, terminal output) and to
// code page 866 only when the electronic declaration is written.
//
// The byte tables are built once from iconv, so the results never depend on
// the process locale. A character with no equivalent in the target becomes "?".

#include <string>
#include <string_view>

namespace cp1251 {

std::string ToUtf8(std::string_view cp1251Text);
std::string FromUtf8(std::string_view utf8Text);
std::string ToCp866(std::string_view cp1251Text);

// Upper case as the Cyrillic Windows locale has it: Latin a-z, Russian а-я and ё,
// and the other Cyrillic letters of the code page.
char ToUpper(char c);
std::string ToUpper(std::string_view cp1251Text);

}  // namespace cp1251
