#pragma once
// The two tables compiled into the program: the kinds of identity document
// and the regions of the Russian Federation. The personal data keeps the code
// as a number (the value of the code text) and the name as text; the pickers
// of the personal-data section list the rows in table order.
//
// Codes are digit texts ("01", "9901"); names are Windows-1251 texts like
// every text of the model. The tables are built on first use and live as
// long as the program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace reftables {

struct TCodeName {
  std::string Code;  // "01" .. "91", "9901"
  std::string Name;  // Windows-1251

  // The numeric value the personal data stores (0 when the text is no number).
  uint16_t Value() const;
};

// 18 kinds of identity document, in the order the picker shows them.
const std::vector<TCodeName>& DocumentKinds();
// 90 regions, 01 to 89 and then 9901 (Baikonur).
const std::vector<TCodeName>& Regions();

// The code text a picker looks for when it opens on a stored code: at least
// two digits, zero-padded; 0 (nothing chosen yet) opens on the first kind,
// "01".
std::string PreselectCode(uint16_t stored);
// The row of table whose code text is PreselectCode(stored), or nullopt when
// no row has it (a code the table does not know selects nothing).
std::optional<std::size_t> PreselectRow(const std::vector<TCodeName>& table, uint16_t stored);

}  // namespace reftables
