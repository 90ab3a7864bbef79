// Appendices Д and К print every row their totals add up, whatever the order
// of the incomes: the declaration goes through the document block as the
// program hands it over.

#include <gtest/gtest.h>

#include "base/cp1251.h"
#include "base/date_time.h"
#include "form_fixtures.h"
#include "report/form/sheets.h"
#include "report/model/svod_sum.h"

namespace {

mTSourseIncome Income(uint32_t code, int64_t roubles, uint32_t deduct = 0, int64_t deductRoubles = 0) {
  mTSourseIncome in;
  in.IncomeCode = code;
  in.IncomeName = cp1251::FromUtf8("Авторские вознаграждения за создание музыкальных произведений");
  in.IncomeSum = Money::FromRoubles(roubles);
  in.SubtractCode = deduct;
  in.SubtractSum = Money::FromRoubles(deductRoubles);
  return in;
}

mTThirteenPercent& Payer(mTDeclaration& d, const char* name) {
  auto* list = d.ThirteenPercentList();
  mTThirteenPercent& p = list->Get(list->Add());
  p.INN = "770810000" + std::to_string(list->Count());
  p.SourseName = cp1251::FromUtf8(name);
  return p;
}

// The cells of every page of a part, read as one string per page.
std::vector<std::string> PartCells(const form::FormContext& ctx, kTSheet sheet) {
  std::vector<std::string> out;
  for (const form::Page& page : form::BuildPart(ctx, form::PartOfSheet(sheet))) {
    std::string cells;
    for (const form::Item& it : page.items)
      if (it.kind == form::ItemKind::Cell) cells += it.text.empty() ? " " : it.text;
    out.push_back(cells);
  }
  return out;
}

bool Printed(const std::vector<std::string>& pages, const std::string& text) {
  for (const std::string& p : pages)
    if (p.find(text) != std::string::npos) return true;
  return false;
}

TEST(RowsPrinted, ClaimedFeeAfterUnclaimedOnesAndEveryForeignSale) {
  mTDeclaration d(dates::EncodeDate(2003, 4, 15));
  d.SetSections(mTDeclaration::kSectionRussian | mTDeclaration::kSectionCurrency);
  d.StandartDeduct.GrantingStanDeduct = false;
  // Two fees and a contract without a deduction come first; the fee that
  // claims one comes last, on a row of its own.
  mTThirteenPercent& press = Payer(d, "Пресса");
  press.AddIncome(Income(2201, 10000));
  press.AddIncome(Income(2202, 5000));
  press.AddIncome(Income(2100, 4000));
  Payer(d, "Студия").AddIncome(Income(2203, 4000, 404, 1200));
  // A foreign sale of securities with a documented deduction other than 307
  // and 308 is a row of К.
  auto* foreign = d.CurrencyIncomeList();
  mTCurrencyIncome& sale = foreign->Get(foreign->Add());
  sale.Stav = 13;
  sale.IncomeCode = 1531;
  sale.SourseName = cp1251::FromUtf8("Германия, Франкфурт, Биржевой дом");
  sale.CurrencyCode = "978";
  sale.Rate = Money::FromRoubles(30);
  sale.Units = 1;
  sale.SetIncomeCurrencySum(Money::FromRoubles(1000));
  sale.SubtractCode = 306;
  sale.SubtractSum = Money::FromRoubles(12000);

  const auto block = form_fixtures::ToBlock(d);
  auto log = kTDanLog::Build(block.data(), static_cast<uint32_t>(block.size()));
  kTSvodSum sums;
  ASSERT_TRUE(sums.Compute(*log));
  const form::FormContext ctx{*log, sums};

  // Three fees on two sheets; each row's INN and the claimed deduction show.
  EXPECT_EQ(log->SheetCount[kPrilD], 2);
  const auto d_pages = PartCells(ctx, kPrilD);
  ASSERT_EQ(d_pages.size(), 2u);
  EXPECT_TRUE(Printed(d_pages, "7708100001"));
  EXPECT_TRUE(Printed(d_pages, "7708100002"));
  EXPECT_TRUE(Printed(d_pages, "2203"));
  EXPECT_TRUE(Printed(d_pages, "120000"));  // 1 200,00 on the claimed fee's row

  EXPECT_EQ(log->SheetCount[kPrilK], 1);
  const auto k_pages = PartCells(ctx, kPrilK);
  ASSERT_EQ(k_pages.size(), 1u);
  EXPECT_TRUE(Printed(k_pages, cp1251::FromUtf8("Германия")));
  // Sheets 01 and 02, А, Б (13 %), two of Д, К.
  EXPECT_EQ(log->TotalPages, 7);
}

}  // namespace
