#pragma once
// The income and deduction codes of the built-in dictionary that the
// calculation treats specially. The report library keeps its own copy: it
// never includes the entry program.

#include <cstdint>

namespace income_code {
inline constexpr int32_t kRealEstateSale = 1510;
inline constexpr int32_t kPropertySale = 1520;
inline constexpr int32_t kSecuritiesTraded = 1530;
inline constexpr int32_t kSecuritiesTradedWhenBought = 1531;
inline constexpr int32_t kSecuritiesNotTraded = 1532;
inline constexpr int32_t kFutures = 1533;
inline constexpr int32_t kCivilContract = 2100;
inline constexpr int32_t kGift = 2720;
inline constexpr int32_t kPrize = 2730;
inline constexpr int32_t kMaterialAid = 2760;
inline constexpr int32_t kMedicines = 2770;

// Sales of securities: the codes with their own Appendix К category.
inline constexpr bool IsSecurities(int32_t code) { return code >= 1530 && code <= 1533; }
// Author's fees as the sheet count of Appendix Д knows them.
inline constexpr bool IsAuthorFeeForSheets(int32_t code) {
  return (code >= 2201 && code <= 2209) || code == 2299;
}
// Author's fees as the rows of Appendix Д take them: the whole 22xx range.
inline constexpr bool IsAuthorFeeForRows(int32_t code) { return code > 2200 && code < 2300; }
}  // namespace income_code

namespace deduct_code {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kRealEstateFixed = 301;
inline constexpr int32_t kRealEstateLongOwned = 302;
inline constexpr int32_t kPropertyFixed = 303;
inline constexpr int32_t kPropertyLongOwned = 304;
inline constexpr int32_t kRealEstateDocumented = 305;
inline constexpr int32_t kPropertyDocumented = 306;
inline constexpr int32_t kSecuritiesDocumented = 307;
inline constexpr int32_t kSecuritiesTaxedCost = 308;
inline constexpr int32_t kGift = 501;
inline constexpr int32_t kPrize = 502;
inline constexpr int32_t kMaterialAid = 503;
inline constexpr int32_t kMedicines = 504;
}  // namespace deduct_code
