#include "report/model/dan_log.h"

#include <algorithm>
#include <cstdio>
#include <exception>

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

std::string Numbered(const char* prefix, int index) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.3d", index);
  return prefix + std::string(digits);
}

std::string Numbered(const char* prefix, int first, int second) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.3d%.3d", first, second);
  return prefix + std::string(digits);
}

bool ReadFlag(mTStorageReader& s) { return s.ReadByte() != 0; }

// Record counts are stored as words and only their low 16 bits count.
uint16_t ReadListCount(mTStorageReader& s) { return static_cast<uint16_t>(s.ReadInteger()); }

void LoadPerson(mTStorageReader& s, kTPersonDan& p) {
  s.OpenStream("@PersonName");
  p.SurName = s.ReadString();
  p.Name = s.ReadString();
  p.Patronymic = s.ReadString();
  p.INN = s.ReadString();
  p.StrSv = s.ReadString();
  p.Sex = s.ReadString();

  s.OpenStream("@PersonDocument");
  p.DocType = static_cast<uint16_t>(s.ReadInteger());
  p.DocTypeName = s.ReadString();
  p.Serial = s.ReadString();
  p.RegDate = s.ReadDateTime();
  p.BirthDate = s.ReadDateTime();

  // Only a foreign taxpayer has this stream; its absence is no error, but a
  // damaged stream that is there is.
  if (s.TryOpenStream("@Foreigner")) {
    p.Foreigner.InnerDays = s.ReadString();
    p.Foreigner.Citizenship = s.ReadString();
    p.Foreigner.ForeignAddress = s.ReadString();
  }

  s.OpenStream("@PersonAddress");
  p.PostIndex = s.ReadString();
  p.RegionCode = static_cast<uint16_t>(s.ReadInteger());
  s.ReadString();  // the region's name: the form prints the code
  p.District = s.ReadString();
  p.City = s.ReadString();
  p.Area = s.ReadString();
  p.Street = s.ReadString();
  p.House = s.ReadString();
  p.Building = s.ReadString();
  p.Flat = s.ReadString();

  s.OpenStream("@HomePhone");
  p.HomeCode = s.ReadString();
  p.HomePhone = s.ReadString();
  s.OpenStream("@WorkPhone");
  p.WorkCode = s.ReadString();
  p.WorkPhone = s.ReadString();

  for (std::string* t : {&p.SurName, &p.Name, &p.Patronymic, &p.INN, &p.StrSv, &p.DocTypeName,
                         &p.Serial, &p.District, &p.City, &p.Area, &p.Street, &p.House,
                         &p.Building, &p.Flat, &p.HomePhone, &p.WorkCode, &p.WorkPhone})
    Fill(*t, " ");
  Fill(p.PostIndex, "      ");
  Fill(p.HomeCode, "   ");
}

void LoadDecl(mTStorageReader& s, kTDeclDan& d) {
  s.OpenStream("@DeclInfo");
  d.InspectionNumber = s.ReadString();
  d.FilingDate = s.ReadDateTime();
  d.FilingWay = static_cast<int8_t>(s.ReadInteger());
  d.Sections = static_cast<uint8_t>(s.ReadInteger());
  d.AutoCountDocuments = ReadFlag(s);
  d.DocumentsTotal = static_cast<int16_t>(s.ReadInteger());
  d.DocumentsB = s.ReadInteger();
  d.DocumentsV = s.ReadInteger();
  d.DocumentsG = s.ReadInteger();
  d.DocumentsD = s.ReadInteger();
  d.DocumentsE = s.ReadInteger();
  d.DocumentsZ = s.ReadInteger();
  d.DocumentsK = s.ReadInteger();
}

kThirteenDoh LoadThirteen(mTStorageReader& s, int index) {
  kThirteenDoh d;
  WithContext(kContextThirteen, [&] {
    s.OpenStream(Numbered("@ThirteenPercent", index));
    d.PrimaryWorkplace = ReadFlag(s);
    d.INN = s.ReadString();
    d.KPP = s.ReadString();
    d.SourseName = s.ReadString();
    d.HoldSum = s.ReadCurrency();
    for (Money& m : d.Months) m = s.ReadCurrency();
    int32_t items = s.ReadInteger();
    for (int32_t i = 0; i < items; ++i) {
      // A lying count ends at the first item stream that is not there.
      s.OpenStream(Numbered("@SourseIncome", index, i));
      kTSpisVidDoh item;
      item.IncomeCode = s.ReadInteger();
      item.IncomeName = s.ReadString();
      item.IncomeSum = s.ReadCurrency();
      item.SubtractCode = s.ReadInteger();
      item.SubtractSum = s.ReadCurrency();
      item.SubtractPercent = s.ReadInteger();
      item.SaleMonth = static_cast<int16_t>(s.ReadInteger());
      d.Items.push_back(std::move(item));
    }
    d.Count = static_cast<uint32_t>(d.Items.size());
  });
  return d;
}

kTThirtyDoh LoadThirty(mTStorageReader& s, int index) {
  kTThirtyDoh d;
  WithContext(kContextThirty, [&] {
    s.OpenStream(Numbered("@ThirtyPercent", index));
    s.ReadInteger();  // the income code: dividends are always 1010
    d.INN = s.ReadString();
    d.KPP = s.ReadString();
    d.SourseName = s.ReadString();
    d.IncomeSum = s.ReadCurrency();
    d.TaxDiscount = s.ReadCurrency();
    d.EnrollTax = s.ReadCurrency();
    d.HoldSum = s.ReadCurrency();
  });
  return d;
}

kTThirtyFiveDoh LoadThirtyFive(mTStorageReader& s, int index) {
  kTThirtyFiveDoh d;
  WithContext(kContextThirtyFive, [&] {
    s.OpenStream(Numbered("@ThirtyFivePercent", index));
    d.IncomeCode = static_cast<int16_t>(s.ReadInteger());
    d.INN = s.ReadString();
    d.KPP = s.ReadString();
    d.SourseName = s.ReadString();
    d.IncomeSum = s.ReadCurrency();
    d.SubtractCode = static_cast<int16_t>(s.ReadInteger());
    d.SubtractSum = s.ReadCurrency();
    d.HoldSum = s.ReadCurrency();
  });
  return d;
}

kTInoValutDoh LoadInoValut(mTStorageReader& s, int index) {
  kTInoValutDoh d;
  WithContext(kContextInoValut, [&] {
    s.OpenStream(Numbered("@CurrencyIncome", index));
    d.Stav = s.ReadInteger();
    d.IncomeCode = s.ReadInteger();
    d.IncomeName = s.ReadString();
    d.SourseName = s.ReadString();
    d.IncomeDate = s.ReadDateTime();
    d.AutoExchange = ReadFlag(s);
    d.CurrencyCode = s.ReadString();
    d.Rate = s.ReadCurrency();
    d.Units = s.ReadInteger();
    d.CurrencyName = s.ReadString();
    d.IncomeCurrencySum = s.ReadCurrency();
    d.IncomeRoubleSum = s.ReadCurrency();
    d.TaxCurrencySum = s.ReadCurrency();
    d.TaxRoubleSum = s.ReadCurrency();
    d.SubtractCode = s.ReadInteger();
    d.SubtractSum = s.ReadCurrency();
    d.SubtractPercent = s.ReadInteger();
  });
  // A deduction never exceeds the income it is claimed against, except on
  // securities, where the expenses may exceed the proceeds (a loss).
  if (!income_code::IsSecurities(d.IncomeCode) && d.IncomeRoubleSum < d.SubtractSum)
    d.SubtractSum = d.IncomeRoubleSum;
  return d;
}

void ReadExpenseGroup(mTStorageReader& s, kTMonthExpense& e) {
  e.MatExpenses = s.ReadCurrency();
  e.AmortizationDeduct = s.ReadCurrency();
  e.WorkPayExpenses = s.ReadCurrency();
  e.OtherExpenses = s.ReadCurrency();
}

kTPredprinimDeyatDoh LoadPredprinim(mTStorageReader& s, int index) {
  kTPredprinimDeyatDoh d;
  WithContext(kContextPredprinim, [&] {
    s.OpenStream(Numbered("@BusinessIncome", index));
    d.ActivityType = s.ReadString();
    d.IncomeByMonth = ReadFlag(s);
    if (d.IncomeByMonth) {
      d.IncomeMonths = static_cast<uint16_t>(s.ReadInteger());
      for (Money& m : d.MonthIncome) {
        m = s.ReadCurrency();
        d.Income += m;
      }
    } else {
      d.Income = s.ReadCurrency();
    }
    d.ExpensesConfirmed = ReadFlag(s);
    if (d.ExpensesConfirmed) {
      d.ExpensesByMonth = ReadFlag(s);
      if (d.ExpensesByMonth) {
        d.ExpenseMonths = static_cast<uint16_t>(s.ReadInteger());
        for (int m = 0; m < 12; ++m) {
          s.OpenStream(Numbered("@BusinessExpense", index, m));
          kTMonthExpense& e = d.MonthExpenses[m];
          ReadExpenseGroup(s, e);
          d.MatExpenses += e.MatExpenses;
          d.AmortizationDeduct += e.AmortizationDeduct;
          d.WorkPayExpenses += e.WorkPayExpenses;
          d.OtherExpenses += e.OtherExpenses;
        }
      } else {
        s.OpenStream(Numbered("@BusinessExpense", index));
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
    d.ResultExpense = s.ReadCurrency();
    d.DocumentedExpenses = d.ResultExpense;
  });
  return d;
}

template <typename List, typename Loader>
void LoadList(mTStorageReader& s, List& list, Loader load) {
  uint16_t n = ReadListCount(s);
  list.Count = n;
  list.Items.clear();
  for (int i = 0; i < n; ++i) list.Items.push_back(load(s, i));
}

void LoadDohody(mTStorageReader& s, uint8_t sections, kTDohody& d) {
  if (sections & kSectionRussia) {
    s.OpenStream("@DeclInquiry");
    // The counts of the 35 % and 30 % lists follow the last record of the
    // previous list, so the order matters.
    LoadList(s, d.Thirteen, LoadThirteen);
    LoadList(s, d.ThirtyFive, LoadThirtyFive);
    LoadList(s, d.Thirty, LoadThirty);
  }
  if (sections & kSectionForeign) {
    s.OpenStream("@DeclForeign");
    LoadList(s, d.InoValut, LoadInoValut);
    for (const kTInoValutDoh& v : d.InoValut.Items) {
      if (v.Stav == 13) ++d.InoValut.Count13;
      else if (v.Stav == 6) ++d.InoValut.Count6;
      else if (v.Stav == 35) ++d.InoValut.Count35;
    }
  }
  if (sections & kSectionBusiness) {
    s.OpenStream("@DeclBusiness");
    LoadList(s, d.Predprinim, LoadPredprinim);
    d.Predprinim.ActualPrepayment = s.ReadCurrency();
    d.Predprinim.SupposeIncome = s.ReadCurrency();
    d.Predprinim.SupVich = s.ReadCurrency();
  }
}

void LoadStandart(mTStorageReader& s, kTStandartVych& v) {
  WithContext(kContextStandart, [&] {
    s.OpenStream("@StandartDeduct");
    v.GrantingStanDeduct = ReadFlag(s);
    if (!v.GrantingStanDeduct) return;
    v.StanDeductCode = s.ReadInteger();
    v.ChildDeductCode = s.ReadInteger();
    v.ConstChildrens = ReadFlag(s);
    if (v.ConstChildrens) {
      v.Childrens = s.ReadInteger();
    } else {
      for (int32_t& c : v.ChildrenByMonth) c = s.ReadInteger();
    }
    // Documents written before the recalculation existed end the stream here;
    // whatever follows (the next marker, or nothing) means "no recalculation".
    try {
      v.Zayava = ReadFlag(s);
    } catch (const std::exception&) {
      v.Zayava = false;
    }
    if (v.Zayava)
      for (Money& m : v.ZayavaMonths) m = s.ReadCurrency();
  });
}

void LoadSocial(mTStorageReader& s, kTSocialVych& v) {
  WithContext(kContextSocial, [&] {
    s.OpenStream("@SocialDeduct");
    v.GrantingSocDeduct = ReadFlag(s);
    if (!v.GrantingSocDeduct) return;
    v.CharitySum = s.ReadCurrency();
    v.SelfEducationSum = s.ReadCurrency();
    int32_t n = s.ReadInteger();
    for (int32_t i = 0; i < n; ++i) v.ChildEduSums.push_back(s.ReadCurrency());
    v.ChildEduCount = static_cast<uint32_t>(v.ChildEduSums.size());
    v.MedicalSum = s.ReadCurrency();
    v.ExpensiveMedicalSum = s.ReadCurrency();
  });
}

void LoadStroit(mTStorageReader& s, kTStroitVych& v) {
  WithContext(kContextStroit, [&] {
    s.OpenStream("@ConstructionDeduct");
    v.GrantingDeduct = ReadFlag(s);
    if (!v.GrantingDeduct) return;
    v.ObjectNaim = s.ReadString();
    v.PostIndex = s.ReadString();
    v.ObjectAdress = s.ReadString();
    v.RegRightDate = s.ReadDateTime();
    v.BayDate = s.ReadDateTime();
    v.BeginningUsePrivilegeDate = s.ReadDateTime();
    v.TransferringChargeSum = s.ReadCurrency();
    v.ConfirmedChargeSum = s.ReadCurrency();
    v.TransferringCreditSum = s.ReadCurrency();
    v.ConfirmedCreditSum = s.ReadCurrency();
    v.PostYears = s.ReadCurrency();
    v.PostYearsIp = s.ReadCurrency();
  });
}

int CeilDiv(uint32_t n, uint32_t k) { return static_cast<int>((n + k - 1) / k); }

}  // namespace

std::unique_ptr<kTDanLog> kTDanLog::Build(mTStorageReader& storage) {
  auto log = std::make_unique<kTDanLog>();
  WithContext(kContextPerson, [&] { LoadPerson(storage, log->Person); });
  LoadDecl(storage, log->Decl);
  LoadDohody(storage, log->Decl.Sections, log->Dohody);
  if (log->Decl.Sections != 0) {
    LoadStandart(storage, log->Vychety.Standart);
    LoadSocial(storage, log->Vychety.Social);
    LoadStroit(storage, log->Vychety.Stroit);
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
      case 1510: case 1520: case 2720: case 2730: case 2760: case 2770:
        return deduct != 0;
      case 1530: case 1531: case 1532:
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
    return deduct != 0 && (income == income_code::kCivilContract ||
                           income_code::IsAuthorFeeForSheets(income));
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
  for (int i = kPrilB13; i < kSheetParts; ++i) PageOffset[i] = PageOffset[i - 1] + SheetCount[i - 1];
}
