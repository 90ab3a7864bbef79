// The report data model read from a block: fields and fillers, the capped
// currency deduction, the tolerated absences, sheet counts and page offsets.

#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"

using namespace fixture;

namespace {

// Round-trips a declaration through its stored block, the same path the report takes, and builds
// the report model from those bytes.
std::unique_ptr<kTDanLog> Load(const mTDeclaration& d) {
  std::vector<uint8_t> block = ToBlock(d);
  return kTDanLog::Build(block.data(), static_cast<uint32_t>(block.size()));
}

// With nothing to print, every sheet count is zero and Sheet 01 is the single page.
TEST(DanLog, DeclarationWithoutSectionsHasEmptyListsAndOnlySheet01) {
  mTDeclaration d(37712);  // as constructed: no section, standard deductions "granted"
  auto log = Load(d);
  EXPECT_EQ(log->Dohody.Thirteen.Items.size(), 0u);
  EXPECT_EQ(log->Dohody.InoValut.Count, 0u);
  EXPECT_EQ(log->Dohody.Predprinim.Count, 0u);
  // No section: the deduction streams are not read, so nothing is granted.
  EXPECT_FALSE(log->Vychety.Standart.GrantingStanDeduct);
  EXPECT_EQ(log->Vychety.Standart.StanDeductCode, 0);
  EXPECT_EQ(log->TotalPages, 1);
  EXPECT_EQ(log->SheetCount, (std::array<int, kSheetParts>{}));
  // Offsets still step past Sheet 02: it starts at 1 and every later part at 2, though none has a
  // sheet and TotalPages stays 1.
  EXPECT_EQ(log->PageOffset, (std::array<int, kSheetParts>{1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
}

// Sections decide what the loader reads, not which streams exist. The payer and social streams
// written for section 1 stay in the block, yet clearing the flag leaves them unread.
TEST(DanLog, ClearedSectionIsNotReadEvenWhenItsStreamsExist) {
  mTDeclaration d = NewDeclaration(1);
  AddThirteen(d, {{2000, R(1000)}});
  d.SocialDeduct.GrantingSocDeduct = true;
  std::vector<uint8_t> block = ToBlock(d);
  // Flip the stored section flags from 1 to 0: "@DeclInfo", inspection number,
  // date, filing way, then the sections word.
  std::string text(block.begin(), block.end());
  // Each field is a four-digit length followed by its text: "0005" + "37712" is the date, "0001" +
  // "0" the filing way and "0001" + "1" the sections. So at + 9 + 5 + 4 is the sections digit.
  size_t at = text.find("000537712" "00010" "00011");
  ASSERT_NE(at, std::string::npos);
  block[at + 9 + 5 + 4] = '0';
  auto log = kTDanLog::Build(block.data(), static_cast<uint32_t>(block.size()));
  EXPECT_EQ(log->Decl.Sections, 0);
  EXPECT_TRUE(log->Dohody.Thirteen.Items.empty());
  EXPECT_FALSE(log->Vychety.Social.GrantingSocDeduct);
  // With no section read, only Sheet 01 is counted.
  EXPECT_EQ(log->TotalPages, 1);
}

// An all-blank text loads as a single-space filler. Fields never set come back as fillers too,
// some one space wide and some fixed-width (six spaces for the postal index, three for the home
// code). A text with content keeps its outer spaces.
TEST(DanLog, PersonTextsGetFillersWhenBlankAndKeepSpacesOtherwise) {
  mTDeclaration d = NewDeclaration(1);
  mTPersonInformation& p = d.PersonInformation;
  p.SurName = W(" Иванов ");
  p.Name = "   ";
  p.Sex = "1";
  p.RegDate = 37712;
  p.City = W("Москва");
  p.RegionCode = 77;
  p.RegionName = W("г. Москва");
  p.WorkCode = "095";
  auto log = Load(d);
  const kTPersonDan& q = log->Person;
  EXPECT_EQ(q.SurName, W(" Иванов "));
  EXPECT_EQ(q.Name, " ");
  EXPECT_EQ(q.Patronymic, " ");
  EXPECT_EQ(q.INN, " ");
  EXPECT_EQ(q.StrSv, " ");
  EXPECT_EQ(q.Sex, "1");
  EXPECT_EQ(q.PostIndex, "      ");
  EXPECT_EQ(q.RegionCode, 77);
  EXPECT_EQ(q.District, " ");  // the region's name is dropped, not shifted in
  EXPECT_EQ(q.City, W("Москва"));
  EXPECT_EQ(q.HomeCode, "   ");
  EXPECT_EQ(q.HomePhone, " ");
  EXPECT_EQ(q.WorkCode, "095");
  EXPECT_EQ(q.WorkPhone, " ");
  EXPECT_EQ(q.RegDate, 37712);
  EXPECT_EQ(q.Foreigner.Citizenship, "");  // no "@Foreigner" stream
}

// The foreigner stream is written because IsForeigner is set. Its three texts reach the model, as
// do the header's inspection number, filing way, document counts and filing date.
TEST(DanLog, ForeignerAndHeaderFieldsAreRead) {
  mTDeclaration d = NewDeclaration(1);
  d.PersonInformation.IsForeigner = true;
  d.PersonInformation.InnerDays = "200";
  d.PersonInformation.Citizenship = W("Франция");
  d.PersonInformation.ForeignAddress = "Paris";
  d.InspectionNumber = "7701";
  d.FilingWay = 2;
  d.SetDocumentsK(4);
  d.SetDocumentsB(1);
  auto log = Load(d);
  EXPECT_EQ(log->Person.Foreigner.InnerDays, "200");
  EXPECT_EQ(log->Person.Foreigner.Citizenship, W("Франция"));
  EXPECT_EQ(log->Person.Foreigner.ForeignAddress, "Paris");
  EXPECT_EQ(log->Decl.InspectionNumber, "7701");
  EXPECT_EQ(log->Decl.FilingWay, 2);
  EXPECT_EQ(log->Decl.DocumentsK, 4);
  EXPECT_EQ(log->Decl.DocumentsB, 1);
  EXPECT_EQ(log->Decl.FilingDate, 37712);
}

// A payer with no income lines still loads, with Count 0. The second payer's lines keep their
// order, so Items[1] is the 2201 fee, with its name, sum, deduction code, deduction sum and
// percent.
TEST(DanLog, RecordsOfEveryKindAreReadInListOrder) {
  mTDeclaration d = NewDeclaration(7);
  AddThirteen(d, {}, R(5));
  mTThirteenPercent& p = AddThirteen(d, {{2000, R(1000)}, {2201, M("2500.5"), 405, R(500), 20, W("Авторские")}}, R(7));
  p.PrimaryWorkplace = true;
  // SetMonth and the loaded Months array both index months from 0.
  p.SetMonth(2, R(300));
  AddThirtyFive(d, R(5000), R(2500), R(100));
  AddThirty(d, R(10000), R(600));
  AddThirty(d, R(20000), R(1200));
  AddCurrency(d, 6, 1010, R(300));
  mTBusinessIncome& b = AddBusiness(d, R(100), R(20));
  b.SetIncomeByMonth(true);
  b.SetMonthIncome(0, R(40));
  b.SetMonthIncome(11, R(60));
  d.ActualPrepayment = R(11);
  d.SupposeIncome = R(12);
  d.SupVich = R(13);
  auto log = Load(d);
  const kTDohody& h = log->Dohody;
  ASSERT_EQ(h.Thirteen.Count, 2u);
  EXPECT_EQ(h.Thirteen.Items[0].Count, 0u);
  EXPECT_EQ(h.Thirteen.Items[1].Count, 2u);
  EXPECT_TRUE(h.Thirteen.Items[1].PrimaryWorkplace);
  EXPECT_EQ(h.Thirteen.Items[1].Months[2], R(300));
  EXPECT_EQ(h.Thirteen.Items[1].HoldSum, R(7));
  const kTSpisVidDoh& fee = h.Thirteen.Items[1].Items[1];
  EXPECT_EQ(fee.IncomeCode, 2201);
  EXPECT_EQ(fee.IncomeName, W("Авторские"));
  EXPECT_EQ(fee.IncomeSum, M("2500.5"));
  EXPECT_EQ(fee.SubtractCode, 405);
  EXPECT_EQ(fee.SubtractSum, R(500));
  EXPECT_EQ(fee.SubtractPercent, 20);
  ASSERT_EQ(h.ThirtyFive.Count, 1u);
  // The fixture's 35 % record loads with income code 2740.
  EXPECT_EQ(h.ThirtyFive.Items[0].IncomeCode, 2740);
  EXPECT_EQ(h.ThirtyFive.Items[0].SubtractSum, R(2500));
  ASSERT_EQ(h.Thirty.Count, 2u);
  EXPECT_EQ(h.Thirty.Items[1].IncomeSum, R(20000));
  EXPECT_EQ(h.Thirty.Items[1].HoldSum, R(1200));
  ASSERT_EQ(h.InoValut.Count, 1u);
  // The 6 % currency income is counted both in the list's total and in its 6 % count.
  EXPECT_EQ(h.InoValut.Count6, 1u);
  EXPECT_EQ(h.InoValut.Items[0].IncomeRoubleSum, R(300));
  ASSERT_EQ(h.Predprinim.Count, 1u);
  EXPECT_EQ(h.Predprinim.Items[0].Income, R(100));
  EXPECT_EQ(h.Predprinim.Items[0].ResultExpense, R(20));
  // The documented expenses load equal to the 20 roubles passed as the result expense.
  EXPECT_EQ(h.Predprinim.Items[0].DocumentedExpenses, R(20));
  EXPECT_EQ(h.Predprinim.ActualPrepayment, R(11));
  EXPECT_EQ(h.Predprinim.SupposeIncome, R(12));
  EXPECT_EQ(h.Predprinim.SupVich, R(13));
}

// Category totals add up the months: materials 1 + 10 = 11 and other 4 + 40 = 44. ResultExpense
// keeps its stored value: the single-period record still has 99, although its four values sum to
// 26. Its third value, 7, loads as the pay expenses.
TEST(DanLog, BusinessExpensesAddUpToCategoryTotals) {
  mTDeclaration d = NewDeclaration(4);
  mTBusinessIncome& monthly = AddBusiness(d, R(1000));
  monthly.SetExpensesConfirmed(true);
  monthly.SetExpensesByMonth(true);
  monthly.SetMonthExpenses(0, mTExpenseGroup{R(1), R(2), R(3), R(4)});
  monthly.SetMonthExpenses(11, mTExpenseGroup{R(10), R(20), R(30), R(40)});
  monthly.ResultExpense = R(110);
  mTBusinessIncome& single = AddBusiness(d, R(500));
  single.SetExpensesConfirmed(true);
  single.SetExpensesByMonth(false);
  single.SetPeriodExpenses(mTExpenseGroup{R(5), R(6), R(7), R(8)});
  single.ResultExpense = R(99);
  auto log = Load(d);
  const auto& a = log->Dohody.Predprinim.Items;
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].MonthExpenses[11].OtherExpenses, R(40));
  EXPECT_EQ(a[0].MatExpenses, R(11));
  EXPECT_EQ(a[0].OtherExpenses, R(44));
  EXPECT_EQ(a[0].ResultExpense, R(110));
  EXPECT_EQ(a[1].WorkPayExpenses, R(7));
  EXPECT_EQ(a[1].ResultExpense, R(99));
}

// A code-307 deduction of 1500 against 1000 of currency income is cut to 1000 for codes 2000, 2201
// and 1520, but kept whole for the securities codes 1530 and 1533.
TEST(DanLog, CurrencyDeductionIsCappedAtTheIncomeExceptForSecurities) {
  struct Case {
    uint32_t income;
    Money expected;
  } cases[] = {{2000, R(1000)}, {2201, R(1000)}, {1530, R(1500)}, {1533, R(1500)}, {1520, R(1000)}};
  for (const Case& c : cases) {
    mTDeclaration d = NewDeclaration(2);
    AddCurrency(d, 13, c.income, R(1000), {}, 307, R(1500));
    auto log = Load(d);
    EXPECT_EQ(log->Dohody.InoValut.Items[0].SubtractSum, c.expected) << c.income;
  }
}

// The standard deduction stream ends with a one-character field, "0001" + "0", just before the
// length-prefixed "@SocialDeduct" marker (13 characters, hence "0013"). Erasing those five bytes
// makes the stream end after the monthly children.
TEST(DanLog, StandardDeductionsWithoutTheRecalculationFlagLoadItAsClear) {
  mTDeclaration d = NewDeclaration(1);
  d.StandartDeduct.GrantingStanDeduct = true;
  d.StandartDeduct.SetChildrenInMonth(0, 2);
  d.SocialDeduct.GrantingSocDeduct = true;
  d.SocialDeduct.CharitySum = R(700);
  d.SocialDeduct.AddChildEduSum(R(300));
  std::vector<uint8_t> block = ToBlock(d);
  // An older document: "@StandartDeduct" ends after the monthly children.
  std::string text(block.begin(), block.end());
  size_t social = text.find("0013@SocialDeduct");
  ASSERT_NE(social, std::string::npos);
  ASSERT_EQ(text.substr(social - 5, 5), "00010");
  block.erase(block.begin() + static_cast<long>(social) - 5, block.begin() + static_cast<long>(social));
  // The shortened stream still loads: the monthly children stay, the constant-children and
  // application flags come back false, and the social stream after it is read intact.
  auto log = kTDanLog::Build(block.data(), static_cast<uint32_t>(block.size()));
  const kTStandartVych& st = log->Vychety.Standart;
  EXPECT_TRUE(st.GrantingStanDeduct);
  EXPECT_FALSE(st.ConstChildrens);
  EXPECT_EQ(st.ChildrenByMonth[0], 2);
  EXPECT_FALSE(st.Zayava);
  EXPECT_EQ(log->Vychety.Social.CharitySum, R(700));
  EXPECT_EQ(log->Vychety.Social.ChildEduSums, std::vector<Money>{R(300)});
}

// SetChildrens gives a constant number of children, which loads as ConstChildrens. SetZayavaMonth
// counts months from 1, so month 12 lands in ZayavaMonths[11].
TEST(DanLog, DeductionRecordsAreRead) {
  mTDeclaration d = NewDeclaration(1);
  mTStandartDeduct& st = d.StandartDeduct;
  st.GrantingStanDeduct = true;
  st.StanDeductCode = 104;
  st.ChildDeductCode = 102;
  st.SetChildrens(3);
  st.Zayava = true;
  st.SetZayavaMonth(12, R(240000));
  d.ConstructionDeduct.GrantingDeduct = true;
  d.ConstructionDeduct.ObjectNaim = W("Квартира");
  d.ConstructionDeduct.ConfirmedChargeSum = R(500000);
  d.ConstructionDeduct.PostYearsIp = R(7);
  auto log = Load(d);
  const kTStandartVych& s = log->Vychety.Standart;
  EXPECT_EQ(s.StanDeductCode, 104);
  EXPECT_EQ(s.ChildDeductCode, 102);
  EXPECT_TRUE(s.ConstChildrens);
  EXPECT_EQ(s.Childrens, 3);
  EXPECT_TRUE(s.Zayava);
  EXPECT_EQ(s.ZayavaMonths[11], R(240000));
  const kTStroitVych& c = log->Vychety.Stroit;
  EXPECT_TRUE(c.GrantingDeduct);
  EXPECT_EQ(c.ObjectNaim, W("Квартира"));
  EXPECT_EQ(c.ConfirmedChargeSum, R(500000));
  EXPECT_EQ(c.PostYearsIp, R(7));
}

// ---------------------------------------------------------------- sheets

struct SheetCase {
  // One parameter set: the name becomes the test's suffix, the sections go to NewDeclaration, fill
  // adds the records, and expected is the sheet count of part.
  const char* name;
  uint8_t sections;
  std::function<void(mTDeclaration&)> fill;
  kTSheet part;
  int expected;
};

class SheetCounts : public testing::TestWithParam<SheetCase> {};

// Each case loads through the stored block, so the counts come from the loader, not from the
// declaration in memory.
TEST_P(SheetCounts, Count) {
  const SheetCase& c = GetParam();
  mTDeclaration d = NewDeclaration(c.sections);
  c.fill(d);
  EXPECT_EQ(Load(d)->SheetCount[c.part], c.expected);
}

// Each payer gets one code-2000 income of 100 roubles with no deduction.
void Payers(mTDeclaration& d, int n) {
  for (int i = 0; i < n; ++i) AddThirteen(d, {{2000, R(100)}});
}

INSTANTIATE_TEST_SUITE_P(
    Parts, SheetCounts,
    testing::Values(
        SheetCase{"FivePayersOneSheetA", 1, [](mTDeclaration& d) { Payers(d, 5); }, kPrilA, 1},
        SheetCase{"SixPayersTwoSheetsA", 1, [](mTDeclaration& d) { Payers(d, 6); }, kPrilA, 2},
        SheetCase{"OnlyDividendsSheet02", 1, [](mTDeclaration& d) { AddThirty(d, R(1)); }, kSheet02, 1},
        SheetCase{"FourAtSixTwoSheets", 2,
                  [](mTDeclaration& d) {
                    // Only the four 6 % incomes count toward Б (6%), and those four rows take two
                    // sheets.
                    for (int i = 0; i < 4; ++i) AddCurrency(d, 6, 1010, R(10));
                    AddCurrency(d, 35, 3010, R(10));
                    AddCurrency(d, 30, 1010, R(10));
                  },
                  kPrilB6, 2},
        SheetCase{"OneAtThirtyFive", 2,
                  [](mTDeclaration& d) {
                    // One 35 % income gives one sheet of Б (35 %); the 30 % income does not add to
                    // it.
                    AddCurrency(d, 35, 3010, R(10));
                    AddCurrency(d, 30, 1010, R(10));
                  },
                  kPrilB35, 1},
        SheetCase{"RateThirtyCountsNowhere", 2, [](mTDeclaration& d) { AddCurrency(d, 30, 1010, R(10)); },
                  kPrilB13, 0},
        SheetCase{"ThreeActivitiesTwoSheetsV", 4,
                  [](mTDeclaration& d) {
                    // Three business activities take two sheets of В.
                    for (int i = 0; i < 3; ++i) AddBusiness(d, R(1));
                  },
                  kPrilV, 2},
        SheetCase{"MaterialAidWithDeductionG", 1,
                  [](mTDeclaration& d) { AddThirteen(d, {{2760, R(1500), 503, R(1500)}}); }, kPrilG, 1},
        SheetCase{"MaterialAidWithoutDeductionNoG", 1,
                  [](mTDeclaration& d) { AddThirteen(d, {{2760, R(1500)}}); }, kPrilG, 0},
        SheetCase{"SecuritiesFixedDeductionG", 1,
                  [](mTDeclaration& d) { AddThirteen(d, {{1531, R(1500), 303, R(1500)}}); }, kPrilG, 1},
        SheetCase{"SecuritiesDocumentedNoG", 1,
                  [](mTDeclaration& d) { AddThirteen(d, {{1531, R(1500), 307, R(1500)}}); }, kPrilG, 0},
        // A currency income of any rate qualifies, but only while Б (13 %) has sheets.
        SheetCase{"CurrencyAtSixTestedWithB13", 2,
                  [](mTDeclaration& d) {
                    // The 13 % income gives Б (13 %) sheets, which lets the 6 % income with
                    // deduction 501 bring one sheet of Г; on its own, as in the next case, it
                    // brings none.
                    AddCurrency(d, 13, 2000, R(10));
                    AddCurrency(d, 6, 2720, R(5000), {}, 501, R(2000));
                  },
                  kPrilG, 1},
        SheetCase{"CurrencyNotTestedWithoutB13", 2,
                  [](mTDeclaration& d) { AddCurrency(d, 6, 2720, R(5000), {}, 501, R(2000)); }, kPrilG, 0},
        SheetCase{"OneFeeTwoContractsTwoSheetsD", 1,
                  [](mTDeclaration& d) {
                    // A claimed fee and two claimed contracts across two payers make three rows,
                    // which take two sheets of Д.
                    AddThirteen(d, {{2201, R(1000), 405, R(200)}, {2100, R(500), 403, R(100)}});
                    AddThirteen(d, {{2100, R(700), 403, R(100)}});
                  },
                  kPrilD, 2},
        SheetCase{"ThreeFeesTwoSheetsD", 1,
                  [](mTDeclaration& d) {
                    // Three claimed fees of one payer also take two sheets.
                    AddThirteen(d, {{2201, R(1), 405, R(1)}, {2209, R(1), 404, R(1)}, {2299, R(1), 404, R(1)}});
                  },
                  kPrilD, 2},
        SheetCase{"FeesWithoutDeductionNoD", 1,
                  [](mTDeclaration& d) { AddThirteen(d, {{2201, R(1)}, {2100, R(1)}}); }, kPrilD, 0},
        SheetCase{"CurrencyContractAtSixNotCountedD", 2,
                  [](mTDeclaration& d) {
                    // A claimed contract at 6 % does not start Д, even with Б (13 %) present.
                    AddCurrency(d, 13, 2000, R(10));
                    AddCurrency(d, 6, 2100, R(10), {}, 403, R(1));
                  },
                  kPrilD, 0},
        SheetCase{"CurrencyFeeAtThirteenD", 2,
                  [](mTDeclaration& d) { AddCurrency(d, 13, 2205, R(10), {}, 404, R(1)); }, kPrilD, 1},
        // Once a claimed fee or contract gives Д sheets, every fee and contract
        // is a row, claimed or not, and the sheets hold them all.
        SheetCase{"UnclaimedFeesBeforeAClaimedOneD", 1,
                  [](mTDeclaration& d) {
                    // The first payer's unclaimed fees still become rows once the second payer's
                    // claimed fee gives Д sheets: three rows on two sheets.
                    AddThirteen(d, {{2201, R(1)}, {2202, R(1)}});
                    AddThirteen(d, {{2203, R(1), 404, R(1)}});
                  },
                  kPrilD, 2},
        SheetCase{"UnclaimedContractsD", 1,
                  [](mTDeclaration& d) {
                    // Two unclaimed contracts and one claimed fee of one payer make three rows.
                    AddThirteen(d, {{2100, R(1)}, {2100, R(1)}, {2201, R(1), 405, R(1)}});
                  },
                  kPrilD, 2},
        SheetCase{"FeeCodesOutsideTheDictionaryAreRowsD", 1,
                  [](mTDeclaration& d) {
                    // Codes 2250 and 2260 become rows once 2201 brings Д; on its own, 2250 brings
                    // no sheet even when claimed.
                    AddThirteen(d, {{2201, R(1), 405, R(1)}, {2250, R(1), 404, R(1)}, {2260, R(1)}});
                  },
                  kPrilD, 2},
        SheetCase{"OnlyUnlistedFeeCodesNoD", 1,
                  [](mTDeclaration& d) { AddThirteen(d, {{2250, R(1), 404, R(1)}}); }, kPrilD, 0},
        SheetCase{"CurrencyContractAtSixIsARowD", 2,
                  [](mTDeclaration& d) {
                    // The claimed 13 % fee starts Д, and the 6 % and 35 % contracts then count as
                    // rows, three in all.
                    AddCurrency(d, 13, 2201, R(10), {}, 405, R(1));
                    AddCurrency(d, 6, 2100, R(10));
                    AddCurrency(d, 35, 2100, R(10), {}, 403, R(1));
                  },
                  kPrilD, 2},
        SheetCase{"PayerAddsOncePerSecuritiesCodeK", 1,
                  [](mTDeclaration& d) {
                    // Two 1530 lines and one 1531 line of one payer still make only one sheet of
                    // К.
                    AddThirteen(d, {{1530, R(10), 307, R(1)}, {1530, R(10), 307, R(1)}, {1531, R(10), 308, R(1)}});
                  },
                  kPrilK, 1},
        SheetCase{"TwoPayersTwoSheetsK", 1,
                  [](mTDeclaration& d) {
                    // Two payers with securities lines give two sheets of К.
                    AddThirteen(d, {{1533, R(10), 307, R(1)}});
                    AddThirteen(d, {{1533, R(10), 308, R(1)}, {1530, R(10), 303, R(1)}});
                  },
                  kPrilK, 2},
        SheetCase{"CurrencySecuritiesAnyRateK", 2,
                  [](mTDeclaration& d) {
                    // Foreign securities at 35 %, 6 % and 13 % all count for К: two sheets for
                    // three sales.
                    AddCurrency(d, 35, 1532, R(10), {}, 308, R(1));
                    AddCurrency(d, 6, 1532, R(10), {}, 307, R(1));
                    AddCurrency(d, 13, 1532, R(10), {}, 304, R(1));
                  },
                  kPrilK, 2},
        // A currency sale is a row of К with any documented deduction code.
        SheetCase{"CurrencySecuritiesOtherCodeK", 2,
                  [](mTDeclaration& d) {
                    // Deduction codes 306 and 307 both qualify a currency sale for К.
                    AddCurrency(d, 13, 1530, R(10), {}, 306, R(1));
                    AddCurrency(d, 6, 1530, R(10), {}, 307, R(1));
                  },
                  kPrilK, 2},
        SheetCase{"StandardWithPayerE", 1,
                  [](mTDeclaration& d) {
                    // A granted standard deduction brings Е when there is a 13 % payer.
                    d.StandartDeduct.GrantingStanDeduct = true;
                    Payers(d, 1);
                  },
                  kPrilE, 1},
        SheetCase{"SocialWithBusinessE", 4,
                  [](mTDeclaration& d) {
                    // A social deduction brings Е when section 4 holds a business activity.
                    d.SocialDeduct.GrantingSocDeduct = true;
                    AddBusiness(d, R(1));
                  },
                  kPrilE, 1},
        SheetCase{"StandardWithOnlyThirtyFiveNoE", 1,
                  [](mTDeclaration& d) {
                    // With only 35 % income, the standard deduction brings no Е.
                    d.StandartDeduct.GrantingStanDeduct = true;
                    AddThirtyFive(d, R(1));
                  },
                  kPrilE, 0},
        SheetCase{"PropertyDeductionZh", 1,
                  [](mTDeclaration& d) { d.ConstructionDeduct.GrantingDeduct = true; }, kPrilZh, 1},
        SheetCase{"FiveThirtyFiveTwoSheetsZ", 1,
                  [](mTDeclaration& d) {
                    // Five 35 % records take two sheets of З.
                    for (int i = 0; i < 5; ++i) AddThirtyFive(d, R(1));
                  },
                  kPrilZ, 2},
        SheetCase{"FourDividendPayersOneSheetI", 1,
                  [](mTDeclaration& d) {
                    // Four dividend payers fit on one sheet of И; in the offsets test below, five
                    // take two.
                    for (int i = 0; i < 4; ++i) AddThirty(d, R(1));
                  },
                  kPrilI, 1}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// Each part's offset is the previous part's offset plus that part's sheet count, starting at 1 for
// Sheet 02. So А at 2 with two sheets puts Б (13 %) at 4, and the last offset, 11, plus its one
// sheet gives 12 pages.
TEST(DanLog, PageOffsetsFollowTheSheetCounts) {
  mTDeclaration d = NewDeclaration(7);
  Payers(d, 6);                                                   // А 2
  AddThirteen(d, {{2201, R(1), 405, R(1)}, {1530, R(5), 307, R(1)}});  // А 2 still, Д 1, К 1
  AddCurrency(d, 13, 2000, R(10));                                // Б13 1
  AddCurrency(d, 35, 3010, R(10));                                // Б35 1
  AddBusiness(d, R(1));                                           // В 1
  d.StandartDeduct.GrantingStanDeduct = true;                     // Е 1
  for (int i = 0; i < 5; ++i) AddThirty(d, R(1));                 // И 2
  auto log = Load(d);
  // A part with no sheet, such as Б (6%), has the same offset as the part after it.
  EXPECT_EQ(log->SheetCount, (std::array<int, kSheetParts>{1, 2, 1, 0, 1, 1, 0, 1, 1, 0, 0, 2, 1}));
  EXPECT_EQ(log->PageOffset, (std::array<int, kSheetParts>{1, 2, 4, 5, 5, 6, 7, 7, 8, 9, 9, 9, 11}));
  EXPECT_EQ(log->TotalPages, 12);
}

}  // namespace
