#pragma once
// kTDanLog: the report library's own read-only copy of a declaration, built
// from a document block through the storage reader. Nothing here includes the
// entry program's model: the block is the only thing the library is given.
//
// The tree keeps the stored values in the shapes the printed form needs:
// blank texts get fixed fillers, a currency income's deduction is capped on
// loading, and the sheet count and first page of every part of the printed
// form are derived right after building.
//
// Texts are Windows-1251 bytes, money the shared fixed-point type, dates days
// since 30.12.1899. The summaries (svod_sum.h) fill in a few derived values
// (a payer's total income, business expense totals, capped child-education
// sums); nothing else changes after Build.
//
// Errors: Build lets every storage error pass. An mEPrivBase leaving one of
// the record loaders carries that loader's ContextCode (kContext* below); a
// malformed number passes as EConvertError unchanged.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/money.h"

class mTStorageReader;
namespace format {
class FieldTap;
}

// "@Foreigner": present only for a foreign taxpayer.
struct kTInostr {
  std::string InnerDays;  // days of stay in Russia
  std::string Citizenship;
  std::string ForeignAddress;
};

struct kTPersonDan {
  std::string SurName, Name, Patronymic;
  std::string INN;
  std::string StrSv;  // pension insurance certificate
  std::string Sex;    // "0" male, anything else female; taken as read
  uint16_t DocType = 0;
  std::string DocTypeName;
  std::string Serial;
  double RegDate = 0;
  double BirthDate = 0;
  kTInostr Foreigner;
  std::string PostIndex;
  uint16_t RegionCode = 0;
  std::string District, City, Area, Street, House, Building, Flat;
  std::string HomeCode, HomePhone;
  std::string WorkCode, WorkPhone;
};

// Bits of kTDeclDan::Sections.
inline constexpr uint8_t kSectionRussia = 1;
inline constexpr uint8_t kSectionForeign = 2;
inline constexpr uint8_t kSectionBusiness = 4;

struct kTDeclDan {
  std::string InspectionNumber;
  double FilingDate = 0;
  int8_t FilingWay = 0;
  uint8_t Sections = 0;
  bool AutoCountDocuments = false;  // read, not used by the report
  int16_t DocumentsTotal = 0;
  // Supporting documents per appendix; Б is not printed.
  int32_t DocumentsB = 0, DocumentsV = 0, DocumentsG = 0, DocumentsD = 0, DocumentsE = 0,
          DocumentsZ = 0, DocumentsK = 0;
};

// One income item of a 13 % payer.
struct kTSpisVidDoh {
  int32_t IncomeCode = 0;
  std::string IncomeName;
  Money IncomeSum;
  int32_t SubtractCode = 0;  // 0: no deduction claimed
  Money SubtractSum;
  int32_t SubtractPercent = 0;  // normative share, author's fees
  int16_t SaleMonth = 0;
};

// One payer of income taxed at 13 %.
struct kThirteenDoh {
  bool PrimaryWorkplace = false;  // this payer granted the standard deductions
  std::string INN, KPP, SourseName;
  Money HoldSum;
  std::array<Money, 12> Months{};
  uint32_t Count = 0;  // items.size()
  std::vector<kTSpisVidDoh> Items;
  Money IncomeSum;  // not stored: the summaries set it to the items' total
};

// One payer of dividends.
struct kTThirtyDoh {
  std::string INN, KPP, SourseName;
  Money IncomeSum;    // dividends
  Money TaxDiscount;  // kept, not used by the report
  Money EnrollTax;    // kept, not used by the report
  Money HoldSum;
};

// One payer of income taxed at 35 %.
struct kTThirtyFiveDoh {
  int16_t IncomeCode = 0;
  std::string INN, KPP, SourseName;
  Money IncomeSum;
  int16_t SubtractCode = 0;
  Money SubtractSum;
  Money HoldSum;
};

// One income received in foreign currency.
struct kTInoValutDoh {
  int32_t Stav = 0;  // 6, 13 or 35
  int32_t IncomeCode = 0;
  std::string IncomeName;
  std::string SourseName;  // country, town and name of the payer
  double IncomeDate = 0;
  bool AutoExchange = false;
  std::string CurrencyCode;
  Money Rate;
  int32_t Units = 0;
  std::string CurrencyName;
  Money IncomeCurrencySum;
  Money IncomeRoubleSum;
  Money TaxCurrencySum;
  Money TaxRoubleSum;
  int32_t SubtractCode = 0;
  Money SubtractSum;  // at most IncomeRoubleSum unless a securities code
  int32_t SubtractPercent = 0;
};

// Expenses of one month of a business activity; Total is set by the summaries.
struct kTMonthExpense {
  Money MatExpenses, AmortizationDeduct, WorkPayExpenses, OtherExpenses;
  Money Total;
};

// One kind of business activity.
struct kTPredprinimDeyatDoh {
  std::string ActivityType;
  bool IncomeByMonth = false;
  uint16_t IncomeMonths = 0;  // bit 0 January ... bit 11 December
  std::array<Money, 12> MonthIncome{};
  Money Income;  // the twelve months' sum or the single amount
  bool ExpensesConfirmed = false;
  bool ExpensesByMonth = false;
  uint16_t ExpenseMonths = 0;
  std::array<kTMonthExpense, 12> MonthExpenses{};
  // Category totals over the year (or the single record); 0 without expenses.
  Money MatExpenses, AmortizationDeduct, WorkPayExpenses, OtherExpenses;
  Money DocumentedExpenses;  // starts as ResultExpense; the summaries may set it
  Money ResultExpense;       // the activity's expenses as the entry program settled them
};

struct kTThirteenList {
  uint32_t Count = 0;
  std::vector<kThirteenDoh> Items;
};
struct kTThirtyList {
  uint32_t Count = 0;
  std::vector<kTThirtyDoh> Items;
};
struct kTThirtyFiveList {
  uint32_t Count = 0;
  std::vector<kTThirtyFiveDoh> Items;
};
struct kTInoValutList {
  uint32_t Count = 0;
  std::vector<kTInoValutDoh> Items;
  uint32_t Count13 = 0, Count6 = 0, Count35 = 0;  // incomes by rate; other rates nowhere
};
struct kTPredprinimDeyatList {
  uint32_t Count = 0;
  std::vector<kTPredprinimDeyatDoh> Items;
  Money ActualPrepayment;  // advance payments actually paid
  Money SupposeIncome;     // expected income of the next year
  Money SupVich;           // expected deductions of the next year
};

struct kTDohody {
  kTThirteenList Thirteen;
  kTThirtyList Thirty;  // dividends
  kTThirtyFiveList ThirtyFive;
  kTInoValutList InoValut;
  kTPredprinimDeyatList Predprinim;
};

struct kTStandartVych {
  bool GrantingStanDeduct = false;
  int32_t StanDeductCode = 0;   // 103, 104, 105
  int32_t ChildDeductCode = 0;  // 101, 102
  bool ConstChildrens = false;
  int32_t Childrens = 0;
  std::array<int32_t, 12> ChildrenByMonth{};
  bool Zayava = false;                   // recalculation on application
  std::array<Money, 12> ZayavaMonths{};  // cumulative: January, January-February, ...
};

struct kTSocialVych {
  bool GrantingSocDeduct = false;
  Money CharitySum;
  Money SelfEducationSum;
  uint32_t ChildEduCount = 0;
  std::vector<Money> ChildEduSums;  // each capped at 25 000 by the summaries
  Money MedicalSum;
  Money ExpensiveMedicalSum;
};

struct kTStroitVych {
  bool GrantingDeduct = false;
  std::string ObjectNaim, PostIndex, ObjectAdress;
  double RegRightDate = 0, BayDate = 0, BeginningUsePrivilegeDate = 0;
  Money TransferringChargeSum;  // expenses carried over from previous years
  Money ConfirmedChargeSum;     // expenses confirmed by documents
  Money TransferringCreditSum;  // credit interest carried over
  Money ConfirmedCreditSum;     // credit interest actually paid
  Money PostYears;              // deduction received in previous years
  Money PostYearsIp;            // credit interest accepted in previous years
};

struct kTVychety {
  kTStandartVych Standart;
  kTSocialVych Social;
  kTStroitVych Stroit;
};

// Parts of the printed form that have a sheet count, in page order after
// Sheet 01 (which always has one page).
enum kTSheet : int {
  kSheet02 = 0,
  kPrilA,
  kPrilB13,
  kPrilB6,
  kPrilB35,
  kPrilV,
  kPrilG,
  kPrilD,
  kPrilE,
  kPrilZh,
  kPrilZ,
  kPrilI,
  kPrilK,
  kSheetParts
};

// ContextCode of each loader that lets a storage error pass.
inline constexpr uint16_t kContextPerson = 371;
inline constexpr uint16_t kContextThirteen = 372;
inline constexpr uint16_t kContextThirtyFive = 374;
inline constexpr uint16_t kContextThirty = 376;
inline constexpr uint16_t kContextInoValut = 378;
inline constexpr uint16_t kContextPredprinim = 380;
inline constexpr uint16_t kContextStandart = 382;
inline constexpr uint16_t kContextSocial = 384;
inline constexpr uint16_t kContextStroit = 386;

class kTDanLog {
 public:
  // Reads the whole tree from an opened storage (any position; every stream
  // is found by name), then derives the sheet counts and page offsets.
  // A tap is told of every field before it is read.
  static std::unique_ptr<kTDanLog> Build(mTStorageReader& storage, format::FieldTap* tap = nullptr);
  // Convenience: opens a read-only storage over the block first.
  static std::unique_ptr<kTDanLog> Build(const uint8_t* block, uint32_t size);

  kTPersonDan Person;
  kTDeclDan Decl;
  kTDohody Dohody;
  kTVychety Vychety;

  int TotalPages = 1;
  std::array<int, kSheetParts> SheetCount{};
  std::array<int, kSheetParts> PageOffset{};

  // Recomputes SheetCount, PageOffset and TotalPages from the tree.
  void ComputeSheets();
};
