#pragma once
// Every stream of a declaration document and the fields of each, in stored
// order. A stream's fields may come in several lists where what follows
// depends on an earlier field, the document's kind or its version; the
// comment above each list says when it is stored.
//
// Stream names are here and only here. Numbered names (a record's place in
// its list, three digits per number) are made with Numbered (stream_name.h).
//
// Widths: texts give the most characters the entry form takes (0 where the
// form does not limit them or the program fills them itself); numbers give
// the bits of the value the record holds.

#include <array>
#include <string_view>

#include "format/fields.h"

namespace format {

inline constexpr std::string_view kDocumentName = "Fisnar";

// The declaration itself.
namespace decl {
inline constexpr std::string_view kInfoStream = "@DeclInfo";
inline constexpr std::array kInfo = {
    Field{"InspectionNumber", Kind::String, 4, 1, "Номер инспекции",
          "number of the tax inspection"},
    Field{"FilingDate", Kind::Date, 64, 1, {}, "date of filing"},
    Field{"FilingWay",
          Kind::Word,
          8,
          1,
          {},
          "0 in person, 1 by a representative, 2 by post, 3 electronically"},
    Field{"Sections",
          Kind::Word,
          8,
          1,
          {},
          "income sections: 1 Russian sources, 2 currency, 4 business"},
    Field{"AutoCountDocuments",
          Kind::Byte,
          1,
          1,
          {},
          "the total is the sum of the appendices' numbers"},
    Field{"DocumentsTotal", Kind::Cardinal, 32, 1, {}, "supporting documents attached"},
    Field{"DocumentsB", Kind::Cardinal, 32, 1, {}, "supporting documents, appendix B"},
    Field{"DocumentsV", Kind::Cardinal, 32, 1, {}, "supporting documents, appendix V"},
    Field{"DocumentsG", Kind::Cardinal, 32, 1, {}, "supporting documents, appendix G"},
    Field{"DocumentsD", Kind::Cardinal, 32, 1, {}, "supporting documents, appendix D"},
    Field{"DocumentsE", Kind::Cardinal, 32, 1, {}, "supporting documents, appendix E"},
    Field{"DocumentsZ", Kind::Cardinal, 32, 1, {}, "supporting documents, appendix Zh"},
    Field{"DocumentsK", Kind::Cardinal, 32, 1, {}, "supporting documents, appendix K"},
};

// With Sections bit 1. Each count is followed by that many records; the
// second and third counts follow the previous list's last record, outside
// any stream of their own.
inline constexpr std::string_view kInquiryStream = "@DeclInquiry";
inline constexpr std::array kThirteenCount = {
    Field{"ThirteenCount", Kind::Word, 16, 1, {}, "sources at 13 %"}};
inline constexpr std::array kThirtyFiveCount = {
    Field{"ThirtyFiveCount", Kind::Word, 16, 1, {}, "sources at 35 %"}};
inline constexpr std::array kThirtyCount = {
    Field{"ThirtyCount", Kind::Word, 16, 1, {}, "sources of dividends"}};

// With Sections bit 2: the count, then the currency incomes.
inline constexpr std::string_view kForeignStream = "@DeclForeign";
inline constexpr std::array kCurrencyCount = {
    Field{"CurrencyCount", Kind::Word, 16, 1, {}, "incomes in foreign currency"}};

// With Sections bit 4: the count, the business activities, then the three
// sums after the last activity's fields.
inline constexpr std::string_view kBusinessStream = "@DeclBusiness";
inline constexpr std::array kBusinessCount = {
    Field{"BusinessCount", Kind::Word, 16, 1, {}, "kinds of business activity"}};
inline constexpr std::array kBusinessSums = {
    Field{"ActualPrepayment", Kind::Money, 64, 1, {}, "advance payments actually made"},
    Field{"SupposeIncome", Kind::Money, 64, 1, {}, "expected business income of the coming year"},
    Field{"SupVich", Kind::Money, 64, 1, {}, "expected deductions under articles 218 and 221"},
};
}  // namespace decl

// The taxpayer's personal data; a document of another kind shares these
// streams without the fields marked "own".
namespace person {
inline constexpr std::string_view kNameStream = "@PersonName";
inline constexpr std::array kName = {
    Field{"SurName", Kind::String, 33, 1, "Фамилия", "surname"},
    Field{"Name", Kind::String, 33, 1, "Имя", "first name"},
    Field{"Patronymic", Kind::String, 33, 1, "Отчество", "patronymic"},
    Field{"INN", Kind::String, 12, 1, "ИНН", "taxpayer number"},
};
// Own documents only.
inline constexpr std::array kNameOwn = {
    Field{"StrSv", Kind::String, 11, 1, "Номер страхового свидетельства",
          "pension insurance certificate"},
    Field{"Sex", Kind::String, 1, 1, "Пол", "\"0\" male, \"1\" female"},
};

inline constexpr std::string_view kDocumentStream = "@PersonDocument";
inline constexpr std::array kDocument = {
    Field{"DocType", Kind::Word, 16, 1, {}, "code of the kind of identity document"},
    Field{"DocTypeName", Kind::String, 0, 1, "Вид документа", "name of that kind"},
    Field{"Serial", Kind::String, 0, 1, "Серия и номер", "series and number"},
    Field{"RegDate", Kind::Date, 64, 1, {}, "date of issue"},
    Field{"BirthDate", Kind::Date, 64, 1, {}, "date of birth"},
};

// Only for a foreign person (IsForeigner).
inline constexpr std::string_view kForeignerStream = "@Foreigner";
inline constexpr std::array kForeigner = {
    Field{"InnerDays", Kind::String, 3, 1, "Количество дней пребывания", "days of stay in Russia"},
    Field{"Citizenship", Kind::String, 32, 1, "Гражданство", "citizenship"},
};
// Own documents only.
inline constexpr std::array kForeignerOwn = {
    Field{"ForeignAddress", Kind::String, 63, 1, "Адрес за пределами РФ", "address outside Russia"},
};

inline constexpr std::string_view kAddressStream = "@PersonAddress";
inline constexpr std::array kAddress = {
    Field{"PostIndex", Kind::String, 6, 1, "Почтовый индекс", "postal code"},
    Field{"RegionCode", Kind::Word, 16, 1, {}, "code of the region"},
    Field{"RegionName", Kind::String, 0, 1, "Регион", "name of the region"},
    Field{"District", Kind::String, 33, 1, "Район", "district"},
    Field{"City", Kind::String, 33, 1, "Город", "city"},
    Field{"Area", Kind::String, 26, 1, "Населенный пункт", "settlement"},
    Field{"Street", Kind::String, 28, 1, "Улица", "street"},
    Field{"House", Kind::String, 7, 1, "Дом", "house"},
    Field{"Building", Kind::String, 8, 1, "Корпус", "building"},
    Field{"Flat", Kind::String, 4, 1, "Квартира", "flat"},
};

inline constexpr std::string_view kHomePhoneStream = "@HomePhone";
inline constexpr std::array kHomePhone = {
    Field{"HomeCode", Kind::String, 5, 1, "Код домашнего телефона",
          "home telephone: dialling code"},
    Field{"HomePhone", Kind::String, 7, 1, "Домашний телефон", "home telephone: number"},
};
inline constexpr std::string_view kWorkPhoneStream = "@WorkPhone";
inline constexpr std::array kWorkPhone = {
    Field{"WorkCode", Kind::String, 5, 1, "Код служебного телефона",
          "office telephone: dialling code"},
    Field{"WorkPhone", Kind::String, 7, 1, "Служебный телефон", "office telephone: number"},
};
}  // namespace person

// A source of income at 13 %, numbered by its place in the list; its income
// entries are numbered by the source and their own place.
namespace thirteen {
inline constexpr std::string_view kStream = "@ThirteenPercent";
// Documents of version 1.1 and later.
inline constexpr std::array kSince11 = {
    Field{"PrimaryWorkplace", Kind::Byte, 1, 1, {}, "this source granted the standard deductions"},
};
inline constexpr std::array kSource = {
    Field{"INN", Kind::String, 12, 1, "ИНН источника выплаты", "taxpayer number of the source"},
    Field{"KPP", Kind::String, 9, 1, "КПП источника выплаты",
          "registration reason code of the source"},
    Field{"SourseName", Kind::String, 72, 1, "Наименование источника выплаты",
          "name of the source"},
    Field{"HoldSum", Kind::Money, 64, 1, {}, "tax withheld"},
    Field{"Months", Kind::Money, 64, 12, {}, "income per month, January first"},
};
inline constexpr std::array kIncomeCount = {
    Field{"IncomeCount", Kind::Cardinal, 32, 1, {}, "income entries"}};

inline constexpr std::string_view kIncomeStream = "@SourseIncome";
inline constexpr std::array kIncome = {
    Field{"IncomeCode", Kind::Cardinal, 32, 1, {}, "code of the kind of income"},
    Field{"IncomeName", Kind::String, 0, 1, "Наименование дохода", "name of that kind"},
    Field{"IncomeSum", Kind::Money, 64, 1, {}, "amount of the income"},
    Field{
        "SubtractCode", Kind::Cardinal, 32, 1, {}, "code of the deduction or expense, 0 for none"},
    Field{"SubtractSum", Kind::Money, 64, 1, {}, "amount of the deduction or expense"},
    Field{"SubtractPercent",
          Kind::Cardinal,
          32,
          1,
          {},
          "share of the income the deduction code allows"},
    Field{
        "SaleMonth", Kind::Word, 16, 1, {}, "month a sale of property was paid, 0 when not given"},
};
}  // namespace thirteen

// A source of dividends (30 %).
namespace thirty {
inline constexpr std::string_view kStream = "@ThirtyPercent";
inline constexpr std::array kSource = {
    Field{"IncomeCode", Kind::Cardinal, 32, 1, {}, "code of the kind of income, 1010"},
    Field{"INN", Kind::String, 12, 1, "ИНН источника выплаты", "taxpayer number of the source"},
    Field{"KPP", Kind::String, 9, 1, "КПП источника выплаты",
          "registration reason code of the source"},
    Field{"SourseName", Kind::String, 72, 1, "Наименование источника выплаты",
          "name of the source"},
    Field{"IncomeSum", Kind::Money, 64, 1, {}, "sum of dividends"},
    Field{"TaxDiscount", Kind::Money, 64, 1, {}, "tax calculated"},
    Field{"EnrollTax", Kind::Money, 64, 1, {}, "tax accepted for credit"},
    Field{"HoldSum", Kind::Money, 64, 1, {}, "tax withheld"},
};
}  // namespace thirty

// A source of income at 35 %.
namespace thirty_five {
inline constexpr std::string_view kStream = "@ThirtyFivePercent";
inline constexpr std::array kSource = {
    Field{"IncomeCode", Kind::Cardinal, 32, 1, {}, "code of the kind of income"},
    Field{"INN", Kind::String, 12, 1, "ИНН источника выплаты", "taxpayer number of the source"},
    Field{"KPP", Kind::String, 9, 1, "КПП источника выплаты",
          "registration reason code of the source"},
    Field{"SourseName", Kind::String, 72, 1, "Наименование источника выплаты",
          "name of the source"},
    Field{"IncomeSum", Kind::Money, 64, 1, {}, "amount of the income"},
    Field{"SubtractCode", Kind::Cardinal, 32, 1, {}, "code of the deduction"},
    Field{"SubtractSum", Kind::Money, 64, 1, {}, "amount of the deduction"},
    Field{"HoldSum", Kind::Money, 64, 1, {}, "tax withheld"},
};
}  // namespace thirty_five

// An income in foreign currency. The rouble sums are stored as derived when
// the currency sums were entered, not derived again on reading.
namespace currency {
inline constexpr std::string_view kStream = "@CurrencyIncome";
inline constexpr std::array kIncome = {
    Field{"Stav", Kind::Cardinal, 32, 1, {}, "tax rate in percent the income code carries"},
    Field{"IncomeCode", Kind::Cardinal, 32, 1, {}, "code of the kind of income"},
    Field{"IncomeName", Kind::String, 0, 1, "Наименование дохода", "name of that kind"},
    Field{"SourseName", Kind::String, 94, 1, "Наименование источника выплаты",
          "country, town and name of the source"},
    Field{"IncomeDate", Kind::Date, 64, 1, {}, "date the income was received"},
    Field{"AutoExchange", Kind::Byte, 1, 1, {}, "the rate comes from the rates file"},
    Field{"CurrencyCode", Kind::String, 3, 1, "Код валюты", "numeric currency code"},
    Field{"Rate", Kind::Money, 64, 1, {}, "roubles for Units units of the currency"},
    Field{"Units", Kind::Cardinal, 32, 1, {}, "currency units the rate is for"},
    Field{"CurrencyName", Kind::String, 0, 1, "Наименование валюты", "name of the currency"},
    Field{"IncomeCurrencySum", Kind::Money, 64, 1, {}, "income in the currency"},
    Field{"IncomeRoubleSum", Kind::Money, 64, 1, {}, "income in roubles"},
    Field{"TaxCurrencySum", Kind::Money, 64, 1, {}, "tax paid in the currency"},
    Field{"TaxRoubleSum", Kind::Money, 64, 1, {}, "tax paid, in roubles"},
    Field{
        "SubtractCode", Kind::Cardinal, 32, 1, {}, "code of the deduction or expense, 0 for none"},
    Field{"SubtractSum", Kind::Money, 64, 1, {}, "amount of the deduction or expense"},
    Field{"SubtractPercent",
          Kind::Cardinal,
          32,
          1,
          {},
          "share of the income the deduction code allows"},
};
}  // namespace currency

// A kind of business activity.
namespace business {
inline constexpr std::string_view kStream = "@BusinessIncome";
inline constexpr std::array kHead = {
    Field{"ActivityType", Kind::String, 67, 1, "Вид деятельности", "kind of activity"},
    Field{"IncomeByMonth", Kind::Byte, 1, 1, {}, "income entered per month"},
};
// With IncomeByMonth.
inline constexpr std::array kIncomeByMonth = {
    Field{"IncomeMonths", Kind::Word, 16, 1, {}, "months entered, bit 0 January"},
    Field{"MonthIncome", Kind::Money, 64, 12, {}, "income per month, January first"},
};
// Without IncomeByMonth.
inline constexpr std::array kIncomeForPeriod = {
    Field{"PeriodIncome", Kind::Money, 64, 1, {}, "income for the whole period"},
};
inline constexpr std::array kExpensesConfirmed = {
    Field{"ExpensesConfirmed", Kind::Byte, 1, 1, {}, "there are documented expenses"},
};
// With ExpensesConfirmed.
inline constexpr std::array kExpensesByMonth = {
    Field{"ExpensesByMonth", Kind::Byte, 1, 1, {}, "expenses entered per month"},
};
// With ExpensesByMonth: the months, then twelve expense streams numbered by
// the activity and the month; without it one expense stream numbered by the
// activity alone.
inline constexpr std::array kExpenseMonths = {
    Field{"ExpenseMonths", Kind::Word, 16, 1, {}, "months entered, bit 0 January"},
};
inline constexpr std::string_view kExpenseStream = "@BusinessExpense";
inline constexpr std::array kExpenseGroup = {
    Field{"MatExpenses", Kind::Money, 64, 1, {}, "material expenses"},
    Field{"AmortizationDeduct", Kind::Money, 64, 1, {}, "depreciation"},
    Field{"WorkPayExpenses", Kind::Money, 64, 1, {}, "labour costs"},
    Field{"OtherExpenses", Kind::Money, 64, 1, {}, "other expenses"},
};
// Last, wherever the fields before it ended: after the last expense
// stream's fields, or in the activity's own stream.
inline constexpr std::array kResult = {
    Field{"ResultExpense", Kind::Money, 64, 1, {}, "total of expenses as shown to the user"},
};
}  // namespace business

// Standard deductions.
namespace standart {
inline constexpr std::string_view kStream = "@StandartDeduct";
inline constexpr std::array kGranting = {
    Field{"GrantingStanDeduct", Kind::Byte, 1, 1, {}, "standard deductions are claimed"},
};
// With GrantingStanDeduct.
inline constexpr std::array kCodes = {
    Field{"StanDeductCode", Kind::Cardinal, 32, 1, {}, "103, 104 or 105"},
    Field{"ChildDeductCode", Kind::Cardinal, 32, 1, {}, "101, or 102 for a single parent"},
    Field{"ConstChildrens", Kind::Byte, 1, 1, {}, "the number of children did not change"},
};
// With ConstChildrens.
inline constexpr std::array kChildren = {
    Field{"Childrens", Kind::Cardinal, 32, 1, {}, "number of children"},
};
// Without ConstChildrens.
inline constexpr std::array kChildrenByMonth = {
    Field{"ChildrenByMonth",
          Kind::Cardinal,
          32,
          12,
          {},
          "number of children per month, January first"},
};
// Absent from documents written before the application existed.
inline constexpr std::array kZayava = {
    Field{"Zayava", Kind::Byte, 1, 1, {}, "recalculate on application"},
};
// With Zayava.
inline constexpr std::array kZayavaMonths = {
    Field{"ZayavaMonths", Kind::Money, 64, 12, {}, "amounts of the application, January first"},
};
}  // namespace standart

// Social deductions.
namespace social {
inline constexpr std::string_view kStream = "@SocialDeduct";
inline constexpr std::array kGranting = {
    Field{"GrantingSocDeduct", Kind::Byte, 1, 1, {}, "social deductions are claimed"},
};
// With GrantingSocDeduct: the two sums, the count and that many education
// sums, then the two medical sums.
inline constexpr std::array kSums = {
    Field{"CharitySum", Kind::Money, 64, 1, {}, "spent on charity"},
    Field{"SelfEducationSum", Kind::Money, 64, 1, {}, "spent on own education"},
};
inline constexpr std::array kChildEduCount = {
    Field{"ChildEduCount", Kind::Cardinal, 32, 1, {}, "payments for children's education"},
};
inline constexpr std::array kChildEduSum = {
    Field{"ChildEduSum", Kind::Money, 64, 1, {}, "one payment for a child's education"},
};
inline constexpr std::array kMedical = {
    Field{"MedicalSum", Kind::Money, 64, 1, {}, "spent on medical treatment"},
    Field{"ExpensiveMedicalSum", Kind::Money, 64, 1, {}, "spent on expensive treatment"},
};
}  // namespace social

// The property deduction.
namespace construction {
inline constexpr std::string_view kStream = "@ConstructionDeduct";
inline constexpr std::array kGranting = {
    Field{"GrantingDeduct", Kind::Byte, 1, 1, {}, "the property deduction is claimed"},
};
// With GrantingDeduct.
inline constexpr std::array kObject = {
    Field{"ObjectNaim", Kind::String, 0, 1, "Наименование объекта", "name of the dwelling"},
    Field{"PostIndex", Kind::String, 6, 1, "Почтовый индекс объекта", "its postal code"},
    Field{"ObjectAdress", Kind::String, 0, 1, "Адрес объекта", "its address"},
    Field{"RegRightDate", Kind::Date, 64, 1, {}, "date the ownership was registered"},
    Field{"BayDate", Kind::Date, 64, 1, {}, "date of purchase"},
    Field{"BeginningUsePrivilegeDate",
          Kind::Date,
          64,
          1,
          {},
          "1 January of the year the deduction was first used"},
    Field{"TransferringChargeSum", Kind::Money, 64, 1, {}, "purchase costs carried over"},
    Field{"ConfirmedChargeSum", Kind::Money, 64, 1, {}, "purchase costs confirmed by documents"},
    Field{"TransferringCreditSum", Kind::Money, 64, 1, {}, "credit repayment costs carried over"},
    Field{"ConfirmedCreditSum", Kind::Money, 64, 1, {}, "credit repayment costs spent"},
    Field{"PostYears", Kind::Money, 64, 1, {}, "deduction received in previous years"},
    Field{"PostYearsIp", Kind::Money, 64, 1, {}, "credit repayment accepted in previous years"},
};
}  // namespace construction

}  // namespace format
