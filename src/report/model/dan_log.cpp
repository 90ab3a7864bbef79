#include "report/model/dan_log.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "format/field_io.h"
#include "report/model/deduction_rows.h"
#include "report/model/income_codes.h"
#include "storage/document_storage.h"
#include "storage/storage_errors.h"

namespace {

// A storage error leaving a record loader says which record it was in; the
// error's own place number stays as raised. Other errors pass untouched.
template <typename F>
void WithContext(uint16_t context, F&& load) {
  try {
    load();
  } catch (mEPrivBase& e) {
    e.ContextCode = context;
    throw;
  }
}

bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// The printed form needs something in every cell row, so blank texts get a
// fixed filler; a text with content keeps its spaces.
void Fill(std::string& s, const char* filler) {
  if (IsBlank(s)) s = std::string(filler);
}

using format::Bind;
using format::Numbered;
using format::Source;

// Record counts are stored as words and only their low 16 bits count.
template <const auto& Count>
uint16_t ReadListCount(Source& s) {
  uint16_t n = 0;
  Bind<Count>(s, n);
  return n;
}

void LoadPerson(Source& s, kTPersonDan& p) {
  using namespace format::person;
  s.Stream(kNameStream);
  Bind<kName>(s, p.SurName, p.Name, p.Patronymic, p.INN);
  Bind<kNameOwn>(s, p.StrSv, p.Sex);
  s.Stream(kDocumentStream);
  Bind<kDocument>(s, p.DocType, p.DocTypeName, p.Serial, p.RegDate, p.BirthDate);
  // Only a foreign taxpayer has this stream; its absence is no error, but a
  // damaged stream that is there is.
  if (s.OptionalStream(kForeignerStream, false)) {
    Bind<kForeigner>(s, p.Foreigner.InnerDays, p.Foreigner.Citizenship);
    Bind<kForeignerOwn>(s, p.Foreigner.ForeignAddress);
  }
  s.Stream(kAddressStream);
  std::string regionName;  // the form prints the code
  Bind<kAddress>(s, p.PostIndex, p.RegionCode, regionName, p.District, p.City, p.Area, p.Street,
                 p.House, p.Building, p.Flat);
  s.Stream(kHomePhoneStream);
  Bind<kHomePhone>(s, p.HomeCode, p.HomePhone);
  s.Stream(kWorkPhoneStream);
  Bind<kWorkPhone>(s, p.WorkCode, p.WorkPhone);

  for (std::string* t : {&p.SurName, &p.Name, &p.Patronymic, &p.INN, &p.StrSv, &p.DocTypeName,
                         &p.Serial, &p.District, &p.City, &p.Area, &p.Street, &p.House, &p.Building,
                         &p.Flat, &p.HomePhone, &p.WorkCode, &p.WorkPhone})
    Fill(*t, " ");
  Fill(p.PostIndex, "      ");
  Fill(p.HomeCode, "   ");
}

void LoadDecl(Source& s, kTDeclDan& d) {
  using namespace format::decl;
  s.Stream(kInfoStream);
  Bind<kInfo>(s, d.InspectionNumber, d.FilingDate, d.FilingWay, d.Sections, d.AutoCountDocuments,
              d.DocumentsTotal, d.DocumentsB, d.DocumentsV, d.DocumentsG, d.DocumentsD,
              d.DocumentsE, d.DocumentsZ, d.DocumentsK);
}

kThirteenDoh LoadThirteen(Source& s, int index) {
  using namespace format::thirteen;
  kThirteenDoh d;
  WithContext(kContextThirteen, [&] {
    s.Stream(Numbered(kStream, index));
    Bind<kSince11>(s, d.PrimaryWorkplace);
    Bind<kSource>(s, d.INN, d.KPP, d.SourseName, d.HoldSum, d.Months);
    int32_t items = 0;
    Bind<kIncomeCount>(s, items);
    for (int32_t i = 0; i < items; ++i) {
      // A lying count ends at the first item stream that is not there.
      s.Stream(Numbered(kIncomeStream, index, i));
      kTSpisVidDoh item;
      Bind<kIncome>(s, item.IncomeCode, item.IncomeName, item.IncomeSum, item.SubtractCode,
                    item.SubtractSum, item.SubtractPercent, item.SaleMonth);
      d.Items.push_back(std::move(item));
    }
    d.Count = static_cast<uint32_t>(d.Items.size());
  });
  return d;
}

kTThirtyDoh LoadThirty(Source& s, int index) {
  kTThirtyDoh d;
  WithContext(kContextThirty, [&] {
    s.Stream(Numbered(format::thirty::kStream, index));
    int32_t incomeCode = 0;  // dividends are always 1010
    Bind<format::thirty::kSource>(s, incomeCode, d.INN, d.KPP, d.SourseName, d.IncomeSum,
                                  d.TaxDiscount, d.EnrollTax, d.HoldSum);
  });
  return d;
}

kTThirtyFiveDoh LoadThirtyFive(Source& s, int index) {
  kTThirtyFiveDoh d;
  WithContext(kContextThirtyFive, [&] {
    s.Stream(Numbered(format::thirty_five::kStream, index));
    Bind<format::thirty_five::kSource>(s, d.IncomeCode, d.INN, d.KPP, d.SourseName, d.IncomeSum,
                                       d.SubtractCode, d.SubtractSum, d.HoldSum);
  });
  return d;
}

kTInoValutDoh LoadInoValut(Source& s, int index) {
  kTInoValutDoh d;
  WithContext(kContextInoValut, [&] {
    s.Stream(Numbered(format::currency::kStream, index));
    Bind<format::currency::kIncome>(
        s, d.Stav, d.IncomeCode, d.IncomeName, d.SourseName, d.IncomeDate, d.AutoExchange,
        d.CurrencyCode, d.Rate, d.Units, d.CurrencyName, d.IncomeCurrencySum, d.IncomeRoubleSum,
        d.TaxCurrencySum, d.TaxRoubleSum, d.SubtractCode, d.SubtractSum, d.SubtractPercent);
  });
  // A deduction never exceeds the income it is claimed against, except on
  // securities, where the expenses may exceed the proceeds (a loss).
  if (!income_code::IsSecurities(d.IncomeCode) && d.IncomeRoubleSum < d.SubtractSum)
    d.SubtractSum = d.IncomeRoubleSum;
  return d;
}

void ReadExpenseGroup(Source& s, kTMonthExpense& e) {
  Bind<format::business::kExpenseGroup>(s, e.MatExpenses, e.AmortizationDeduct, e.WorkPayExpenses,
                                        e.OtherExpenses);
}

kTPredprinimDeyatDoh LoadPredprinim(Source& s, int index) {
  using namespace format::business;
  kTPredprinimDeyatDoh d;
  WithContext(kContextPredprinim, [&] {
    s.Stream(Numbered(kStream, index));
    Bind<kHead>(s, d.ActivityType, d.IncomeByMonth);
    if (d.IncomeByMonth) {
      Bind<kIncomeByMonth>(s, d.IncomeMonths, d.MonthIncome);
      for (const Money& m : d.MonthIncome) d.Income += m;
    } else {
      Bind<kIncomeForPeriod>(s, d.Income);
    }
    Bind<kExpensesConfirmed>(s, d.ExpensesConfirmed);
    if (d.ExpensesConfirmed) {
      Bind<kExpensesByMonth>(s, d.ExpensesByMonth);
      if (d.ExpensesByMonth) {
        Bind<kExpenseMonths>(s, d.ExpenseMonths);
        for (int m = 0; m < 12; ++m) {
          s.Stream(Numbered(kExpenseStream, index, m));
          kTMonthExpense& e = d.MonthExpenses[m];
          ReadExpenseGroup(s, e);
          d.MatExpenses += e.MatExpenses;
          d.AmortizationDeduct += e.AmortizationDeduct;
          d.WorkPayExpenses += e.WorkPayExpenses;
          d.OtherExpenses += e.OtherExpenses;
        }
      } else {
        s.Stream(Numbered(kExpenseStream, index));
        kTMonthExpense e;
        ReadExpenseGroup(s, e);
        d.MatExpenses = e.MatExpenses;
        d.AmortizationDeduct = e.AmortizationDeduct;
        d.WorkPayExpenses = e.WorkPayExpenses;
        d.OtherExpenses = e.OtherExpenses;
      }
    }
    // Wherever the last read left off: the last expense stream, or the
    // activity's own stream when no expenses were given.
    Bind<kResult>(s, d.ResultExpense);
    d.DocumentedExpenses = d.ResultExpense;
  });
  return d;
}

template <const auto& Count, typename List, typename Loader>
void LoadList(Source& s, List& list, Loader load) {
  uint16_t n = ReadListCount<Count>(s);
  list.Count = n;
  list.Items.clear();
  for (int i = 0; i < n; ++i) list.Items.push_back(load(s, i));
}

void LoadDohody(Source& s, uint8_t sections, kTDohody& d) {
  using namespace format::decl;
  if (sections & kSectionRussia) {
    s.Stream(kInquiryStream);
    // The counts of the 35 % and 30 % lists follow the last record of the
    // previous list, so the order matters.
    LoadList<kThirteenCount>(s, d.Thirteen, LoadThirteen);
    LoadList<kThirtyFiveCount>(s, d.ThirtyFive, LoadThirtyFive);
    LoadList<kThirtyCount>(s, d.Thirty, LoadThirty);
  }
  if (sections & kSectionForeign) {
    s.Stream(kForeignStream);
    LoadList<kCurrencyCount>(s, d.InoValut, LoadInoValut);
    for (const kTInoValutDoh& v : d.InoValut.Items) {
      if (v.Stav == 13)
        ++d.InoValut.Count13;
      else if (v.Stav == 6)
        ++d.InoValut.Count6;
      else if (v.Stav == 35)
        ++d.InoValut.Count35;
    }
  }
  if (sections & kSectionBusiness) {
    s.Stream(kBusinessStream);
    LoadList<kBusinessCount>(s, d.Predprinim, LoadPredprinim);
    Bind<kBusinessSums>(s, d.Predprinim.ActualPrepayment, d.Predprinim.SupposeIncome,
                        d.Predprinim.SupVich);
  }
}

void LoadStandart(Source& s, kTStandartVych& v) {
  using namespace format::standart;
  WithContext(kContextStandart, [&] {
    s.Stream(kStream);
    Bind<kGranting>(s, v.GrantingStanDeduct);
    if (!v.GrantingStanDeduct) return;
    Bind<kCodes>(s, v.StanDeductCode, v.ChildDeductCode, v.ConstChildrens);
    if (v.ConstChildrens)
      Bind<kChildren>(s, v.Childrens);
    else
      Bind<kChildrenByMonth>(s, v.ChildrenByMonth);
    // Documents written before the recalculation existed end the stream here;
    // whatever follows (the next marker, or nothing) means "no recalculation".
    try {
      Bind<kZayava>(s, v.Zayava);
    } catch (const std::exception&) {
      v.Zayava = false;
    }
    if (v.Zayava) Bind<kZayavaMonths>(s, v.ZayavaMonths);
  });
}

void LoadSocial(Source& s, kTSocialVych& v) {
  using namespace format::social;
  WithContext(kContextSocial, [&] {
    s.Stream(kStream);
    Bind<kGranting>(s, v.GrantingSocDeduct);
    if (!v.GrantingSocDeduct) return;
    Bind<kSums>(s, v.CharitySum, v.SelfEducationSum);
    int32_t n = 0;
    Bind<kChildEduCount>(s, n);
    for (int32_t i = 0; i < n; ++i) {
      Money sum;
      Bind<kChildEduSum>(s, sum);
      v.ChildEduSums.push_back(sum);
    }
    v.ChildEduCount = static_cast<uint32_t>(v.ChildEduSums.size());
    Bind<kMedical>(s, v.MedicalSum, v.ExpensiveMedicalSum);
  });
}

void LoadStroit(Source& s, kTStroitVych& v) {
  using namespace format::construction;
  WithContext(kContextStroit, [&] {
    s.Stream(kStream);
    Bind<kGranting>(s, v.GrantingDeduct);
    if (!v.GrantingDeduct) return;
    Bind<kObject>(s, v.ObjectNaim, v.PostIndex, v.ObjectAdress, v.RegRightDate, v.BayDate,
                  v.BeginningUsePrivilegeDate, v.TransferringChargeSum, v.ConfirmedChargeSum,
                  v.TransferringCreditSum, v.ConfirmedCreditSum, v.PostYears, v.PostYearsIp);
  });
}

int CeilDiv(uint32_t n, uint32_t k) {
  return static_cast<int>((n + k - 1) / k);
}

}  // namespace

std::unique_ptr<kTDanLog> kTDanLog::Build(mTStorageReader& storage, format::FieldTap* tap) {
  auto log = std::make_unique<kTDanLog>();
  Source in(storage, 0, tap);
  WithContext(kContextPerson, [&] { LoadPerson(in, log->Person); });
  LoadDecl(in, log->Decl);
  LoadDohody(in, log->Decl.Sections, log->Dohody);
  if (log->Decl.Sections != 0) {
    LoadStandart(in, log->Vychety.Standart);
    LoadSocial(in, log->Vychety.Social);
    LoadStroit(in, log->Vychety.Stroit);
  }
  log->ComputeSheets();
  return log;
}

std::unique_ptr<kTDanLog> kTDanLog::Build(const uint8_t* block, uint32_t size) {
  mTStorageReader storage;
  storage.OpenHeader(block, size, true);
  return Build(storage);
}

void kTDanLog::ComputeSheets() {
  const kTDohody& d = Dohody;
  const auto& thirteen = d.Thirteen.Items;
  const auto& ino = d.InoValut.Items;
  SheetCount.fill(0);

  SheetCount[kSheet02] = (d.Thirteen.Count || d.Thirty.Count || d.ThirtyFive.Count ||
                          d.InoValut.Count || d.Predprinim.Count)
                             ? 1
                             : 0;
  SheetCount[kPrilA] = CeilDiv(d.Thirteen.Count, 5);
  SheetCount[kPrilB13] = CeilDiv(d.InoValut.Count13, 3);
  SheetCount[kPrilB6] = CeilDiv(d.InoValut.Count6, 3);
  SheetCount[kPrilB35] = CeilDiv(d.InoValut.Count35, 3);
  SheetCount[kPrilV] = CeilDiv(d.Predprinim.Count, 2);

  bool anyBase13 = d.Thirteen.Count || d.Predprinim.Count || d.InoValut.Count13;
  SheetCount[kPrilE] = ((Vychety.Standart.GrantingStanDeduct && anyBase13) ||
                        (Vychety.Social.GrantingSocDeduct && anyBase13))
                           ? 1
                           : 0;
  SheetCount[kPrilZh] = Vychety.Stroit.GrantingDeduct ? 1 : 0;

  const bool withA = SheetCount[kPrilA] > 0;
  const bool withB13 = SheetCount[kPrilB13] > 0;

  auto qualifiesForG = [](int32_t income, int32_t deduct) {
    switch (income) {
      case 1510:
      case 1520:
      case 2720:
      case 2730:
      case 2760:
      case 2770:
        return deduct != 0;
      case 1530:
      case 1531:
      case 1532:
        return deduct == deduct_code::kPropertyFixed || deduct == deduct_code::kPropertyLongOwned;
      default:
        return false;
    }
  };
  bool g = false;
  if (withA)
    for (const auto& p : thirteen)
      for (const auto& it : p.Items) g = g || qualifiesForG(it.IncomeCode, it.SubtractCode);
  if (withB13)
    for (const auto& v : ino) g = g || qualifiesForG(v.IncomeCode, v.SubtractCode);
  SheetCount[kPrilG] = g ? 1 : 0;

  // Appendix Д is there when a fee or a contract claims a deduction. Its rows
  // then take every fee and contract, claimed or not, and each must be
  // printed: the totals add them all up, and a fee without a deduction listed
  // first would otherwise push one with a deduction off the last sheet.
  bool claimed = false;
  auto claims = [](int32_t income, int32_t deduct) {
    return deduct != 0 &&
           (income == income_code::kCivilContract || income_code::IsAuthorFeeForSheets(income));
  };
  if (withA)
    for (const auto& p : thirteen)
      for (const auto& it : p.Items) claimed = claimed || claims(it.IncomeCode, it.SubtractCode);
  if (withB13)
    for (const auto& v : ino)
      claimed = claimed || (v.Stav == 13 && claims(v.IncomeCode, v.SubtractCode));
  if (claimed) {
    const kTProfessionalRows rows = CountProfessionalRows(d);
    SheetCount[kPrilD] = static_cast<int>(std::max(rows.contracts, (rows.fees + 1) / 2));
  }

  SheetCount[kPrilZ] = CeilDiv(d.ThirtyFive.Count, 4);
  SheetCount[kPrilI] = CeilDiv(d.Thirty.Count, 4);

  // Appendix К: a sheet shows one row of each category, so it has as many
  // sheets as its longest category has rows.
  const std::array<size_t, 4> k = CountSecuritiesRows(d);
  SheetCount[kPrilK] = static_cast<int>(*std::max_element(k.begin(), k.end()));

  TotalPages = 1;
  for (int c : SheetCount) TotalPages += c;

  // Sheet 02 and Appendix А keep their page numbers whether or not Sheet 02
  // is printed.
  PageOffset[kSheet02] = 1;
  PageOffset[kPrilA] = 2;
  for (int i = kPrilB13; i < kSheetParts; ++i)
    PageOffset[i] = PageOffset[i - 1] + SheetCount[i - 1];
}
