// Sheet 01: the title, the declarant and the filling band with the filing way
// and the sample of how cells are filled.

#include <cstdio>
#include <string>

#include "report/form/blocks.h"
#include "report/form/sheets.h"

namespace form {
namespace {

std::string Decimal(long v) { return std::to_string(v); }

// Draws the title band. It returns 33.5, one below the title box's bottom at 17 + 15.5, and
// BuildSheet01 starts the declarant band there.
double clZagList1(Band& band, const FormContext& ctx) {
  clGeneralStroka(band, 16, 13, 3, ctx.log.Decl.InspectionNumber, 4,
                  Cp("В инспекцию ТАРК РФ №"));
  // Its second line's descenders stay above the declarant's grey bar.
  band.AddBox(20, 17, 93.5, 15.5,
              Cp("ДЕКЛАРАЦИЯ по налогу на доходы физических лиц за 2002 год"),
              FormFont(18, true));
  band.AddText(136.45, 7, Cp("ФОРМА"), FormFont(10, true));
  band.AddText(131.15, 10.5, Cp("3-НДФЛ"), FormFont(18, true));
  // clNomDecl: the number the inspection gives, left empty.
  const double L = 115.01, T = 20;
  clGreyRest(band, L, T, 68.54, 11);
  band.AddText(L + 3, T + 2.5, Cp("№"), FormFont(12, true));
  // Twelve empty cells, 5 apart from L + 8, so the last starts at L + 63, inside the 68.54-wide
  // grey box.
  for (int k = 0; k < 12; ++k) clShapeOneSymb(band, L + 8 + 5 * k, T + 1.5, "");
  band.AddText(L + 11, T + 7.2, Cp("заполняется работником налогового органа"), kSmallFont);
  band.AddText(182.01, 13, Cp("ЛИСТ"), FormFont(8, true));
  band.AddText(190.01, 6, "01", FormFont(30, true));
  return 18 + 15.5;
}

// Coordinates are relative to the band's own top. The returned 159.52 is what BuildSheet01 adds
// before placing the filling band.
double clSvedDeclar(Band& band, const FormContext& ctx) {
  const kTPersonDan& p = ctx.log.Person;
  clGreyRest(band, 8.5, 0, 194, 6);
  clWhiteNadpis(band, 19, 1, Cp("Сведения о декларанте"));

  clGeneralStroka(band, 16, 11, 0, p.INN, 12, Cp("ИНН"));
  band.AddBox(95, 9, 30, 9, Cp("Номер страхового свидетельства в ПФР"), kCaptionFont);
  // The eleven characters go in groups of 3, 3, 3 and 2 cells from columns 19, 23, 27 and 31,
  // which leaves columns 22, 26 and 30 free for the hyphens drawn next.
  CellRow(band, 11, 19, Chars(p.StrSv, 1, 3), 3);
  CellRow(band, 11, 23, Chars(p.StrSv, 4, 6), 3);
  CellRow(band, 11, 27, Chars(p.StrSv, 7, 9), 3);
  CellRow(band, 11, 31, Chars(p.StrSv, 10, 11), 2);
  for (int col : {22, 26, 30}) band.AddText(CellColumn(col) + 1.3, 10, "-", kCellFont);

  clGeneralStroka(band, 16, 19, 0, p.SurName, 33, Cp("Фамилия"));
  clGeneralStroka(band, 16, 27, 0, p.Name, 33, Cp("Имя"));
  clGeneralStroka(band, 16, 35, 0, p.Patronymic, 33, Cp("Отчество"));
  // The document name runs over two rows: characters 1 to 25 beside the caption, then 26 to 58 (33
  // more) on the full row at top 51. A shorter name leaves that row empty, because Chars returns
  // "" past the text's end.
  clGeneralStroka(band, 16, 43, 8, Chars(p.DocTypeName, 1, 25), 25,
                  Cp("Вид документа, удостоверяющего личность"));
  CellRow(band, 51, 0, Chars(p.DocTypeName, 26, 58), 33);

  // The star after this caption refers to the footnote in the filling band about values taken from
  // the reference list on the back.
  int code = clLabelGeneralText(band, 16, 59, Cp("Код документа"));
  clLabelStarAfter(band, code, 57.5);
  char docCode[8];
  // Two digits with a leading zero, so DocType 7 fills both cells as "07". snprintf keeps the text
  // within the 8-byte buffer.
  std::snprintf(docCode, sizeof docCode, "%02u", static_cast<unsigned>(p.DocType));
  CellRow(band, 59, 1, docCode, 2);
  clGeneralStroka(band, 48.7, 59, 8, p.Serial, 25, Cp("Серия, Номер"));

  // The two-line captions of this row stand 1 above its cells' captions so
  // that their second lines end above the foreigner's block.
  band.AddBox(16, 63, 16, 9, Cp("Дата выдачи документа"), kCaptionFont);
  clStrokaData(band, 16, 67, 31.5, DateCells(p.RegDate), "");
  band.AddBox(74.5, 63, 16, 9, Cp("Дата рождения"), kCaptionFont);
  clStrokaData(band, 74.5, 67, 87.5, DateCells(p.BirthDate), "");

  // The male option's cell comes with its caption; the female cell is drawn on its own at column
  // 27 less 2.5. The X then lands in one of the two.
  clGeneralStroka(band, 129.7, 67, 23, "", 1, Cp("Пол: мужской"));
  clLabelGeneralText(band, 153.5, 67, Cp("женский"));
  clShapeOneSymb(band, CellColumn(27) - 2.5, 66, "");
  band.AddBox(172, 63, 20, 9, Cp("Выбрать один из вариантов"), kCaptionFont);
  clShapeOneSymb(band, CellColumn(32), 66, Cp("Х"), false);
  // Anything but "0" is female, as the entry program stores it.
  band.AddText(p.Sex == "0" ? 148 : 165.5, 66, "X", FormFont(12));

  // The foreigner's block, printed with empty cells for everyone else.
  band.AddRect(14, 71.5, 184.2, 30.3, Fill::None, 1, PenStyle::Dotted);
  band.AddText(16, 72, Cp("Заполняется иностранными физическими лицами"), FormFont(9, true));
  // clKolDneiRF
  band.AddText(89, 72.5, Cp("Количество дней пребывания на территории Российской Федерации"),
               kCaptionFont);
  band.AddText(89.4, 76.1, Cp("(к декларации прикладываются подтверждающие документы)"),
               FormFont(6));
  // Days in Russia: up to three characters, one per cell at 169, 174 and 179.
  for (int k = 0; k < 3; ++k)
    clShapeOneSymb(band, 169 + 5 * k, 74.5, CellChar(Chars(p.Foreigner.InnerDays, 1, 3), k));
  clGeneralStroka(band, 16, 82.5, 1, p.Foreigner.Citizenship, 32, Cp("Гражданство"));
  // The reference mark of the region code, just before its cells.
  clLabelStar(band, CellColumn(1 + 27) + 2.5, 103);
  band.AddBox(16, 87.5, 43, 9,
              Cp("Адрес постоянного места проживания за пределами Российской Федерации"),
              kSmallFont);
  // The address takes characters 1 to 27 on this row and 28 to 63 (36 more) on the next, which
  // starts at column -3 instead of 6.
  CellRow(band, 89.5, 6, Chars(p.Foreigner.ForeignAddress, 1, 27), 27);
  CellRow(band, 96.5, -3, Chars(p.Foreigner.ForeignAddress, 28, 63), 36);

  clGeneralStroka(band, 16, 104.5, 18, p.PostIndex, 6,
                  Cp("Адрес постоянного места жительства в Российской Федерации:         "
                     "Почтовый индекс"));
  // A region code of 0 leaves the four cells empty instead of printing 0.
  clGeneralStroka(band, 160, 104.5, 29, p.RegionCode ? Decimal(p.RegionCode) : "", 4,
                  Cp("Код региона"));
  clGeneralStroka(band, 16, 112.5, 0, p.District, 33, Cp("Район"));
  clGeneralStroka(band, 16, 120.5, 0, p.City, 33, Cp("Город"));
  clGeneralStroka(band, 16, 128.5, 7, p.Area, 26, Cp("Населенный пункт (село, поселок и т. п.)"));
  clGeneralStroka(band, 16, 136.5, 5, p.Street, 28, Cp("Улица (проспект, переулок и т. п.)"));
  clGeneralStroka(band, 16, 144.5, 0, p.House, 7, Cp("Номер дома"));
  clGeneralStroka(band, 67, 144.5, 16, p.Building, 8, Cp("Номер корпуса (строения, владения)"));
  clGeneralStroka(band, 156, 144.5, 29, p.Flat, 4, Cp("Номер квартиры"));
  clLabelGeneralText(band, 16, 149.5, Cp("Номер телефона"));
  clGeneralStroka(band, 16, 152.5, 2, p.HomeCode, 5, Cp("домашний:       код"));
  clGeneralStroka(band, 69, 152.5, 8, p.HomePhone, 7, Cp("т."));
  clGeneralStroka(band, 108, 152.5, 20, p.WorkCode, 5, Cp("служебный:   код"));
  clGeneralStroka(band, 158, 152.5, 26, p.WorkPhone, 7, Cp("т."));
  band.AddText(16, 156, Cp("Заполняется декларантом"), FormFont(9, true));
  return 159.52;
}

// clSposobPredDecl: the four ways of filing, the chosen one crossed.
// Returns the bottom of its sample cell.
double clSposobPredDecl(Band& band, int filingWay) {
  // Captions and cells are offset from L, but markLeft is already absolute. For the first way the
  // cell starts at 16 + 59.5 = 75.5 and the X at 76.5, one inside it.
  const double T = 52.4, L = 16;
  struct Way {
    const char* caption;
    double captionLeft, cellLeft, markLeft;
  };
  const Way ways[] = {
      {"ДЕКЛАРАЦИЯ ПРЕДСТАВЛЕНА МНОЮ:  ЛИЧНО", 0, 59.5, 76.5},
      {"ЧЕРЕЗ ДОВЕРЕННОЕ ЛИЦО", 64.5, 99, 116.2},
      {"ПО ПОЧТЕ", 108, 122, 139.2},
      {"В ЭЛЕКТРОННОМ ВИДЕ", 132, 162.5, 179.7},
  };
  for (const Way& w : ways) {
    band.AddText(L + w.captionLeft, T, Cp(w.caption), kCaptionFont);
    clShapeOneSymb(band, L + w.cellLeft, T - 1.5, "");
  }
  // A FilingWay outside 0 to 3 leaves all four cells empty.
  if (filingWay >= 0 && filingWay < 4) band.AddText(ways[filingWay].markLeft, T - 1.5, "X", FormFont(12));
  // The note has no room on its right, so its sample cell stands before it.
  band.AddText(L + 147, T + 6, Cp("Выбрать один из вариантов"), kCaptionFont);
  // The top is 52.4 + 6 - 1.5 = 56.9, so this cell sits 1.5 above its note, just as each way's
  // cell sits 1.5 above its caption.
  const double sampleTop = T + 6 - 1.5;
  clShapeOneSymb(band, L + 141.5, sampleTop, Cp("Х"), false);
  return sampleTop + kCellHeight;
}

void clZapoln(Band& band, const FormContext& ctx) {
  const kTDeclDan& d = ctx.log.Decl;
  // The tax office's half of the band is 40 high. Its counts, date and signature field are drawn
  // empty over the grey.
  clGreyRest(band, 99, 0, 98.5, 40);
  band.AddText(102, 1, Cp("Заполняется работником налогового органа"), FormFont(9, true));

  const std::string sheets = Cp("с приложением подтверждающих документов или их копий на");
  // These two captions stand before their cells: they wrap within the room
  // the cells leave them instead of running under the cells.
  band.AddBox(16, 2, 15.5, 14, Cp("Данная декларация представлена на"), kSmallFont);
  // TotalPages is 1 for Sheet 01 plus the sheet count of every part.
  CellRow(band, 4, 0, Decimal(ctx.log.TotalPages), 2);
  band.AddBox(51, 0, 20, 18, sheets, kSmallFont);
  CellRow(band, 4, 8, Decimal(d.DocumentsTotal), 3);
  band.AddText(42, 5, Cp("листах"), kSmallFont);
  band.AddText(87, 5, Cp("листах"), kSmallFont);

  band.AddBox(102, 5, 14.5, 11, Cp("Данная декларация получена на"), kSmallFont);
  CellRow(band, 8, 17, "", 2);
  band.AddBox(136.5, 5, 32, 15, sheets, kSmallFont);
  CellRow(band, 8, 27, "", 3);
  band.AddText(127, 8.2, Cp("листах"), kSmallFont);
  band.AddText(182, 8.2, Cp("листах"), kSmallFont);

  band.AddBox(16, 17.4, 40.5, 10,
              Cp("Правильность сведений, указанных мною в декларации, подтверждаю:"),
              FormFont(7, true));
  clStrokaData(band, 16, 19.4, 56.7, DateCells(d.FilingDate), "");
  band.AddBox(102, 15.9, 40.5, 10, Cp("Принята налоговым органом к рассмотрению:"),
              FormFont(9, true));
  clStrokaData(band, 148.5, 19.4, 147.7, "", "");

  band.AddRect(16, 24.4, 79.5, 15, Fill::None, 1);
  band.AddText(24.5, 36.4,
               Cp("(Подпись налогоплательщика. НЕ ВЫХОДИТЬ за ограничительную линию!)"),
               FormFont(6));
  band.AddRect(102, 24.4, 91.5, 15, Fill::White, 1);
  band.AddText(110.5, 36.4,
               Cp("(Подпись работника налогового органа. НЕ ВЫХОДИТЬ за ограничительную "
                  "линию!)"),
               FormFont(6));

  clLabelStar(band, 16, 44.4);
  band.AddText(18, 44.4, Cp(" - значение выбирается из справочника, приведенного на обороте"),
               FormFont(9, false, true));

  // The dividing line and the sample image hang below the filing-way sample cell. Its bottom is
  // 56.9 + kCellHeight, the line is 2 below that, and the image is 6 under the line at the sample
  // canvas's own 180.1 x 30.7.
  double sampleBottom = clSposobPredDecl(band, d.FilingWay);
  const double line = sampleBottom + 2;
  band.AddLine(7, line, 196, 0, 2);
  band.AddImage(16, line + 6, 180.1, 30.7, "OBRAZEC");
}

}  // namespace

// Counted from 1 with both ends included: Chars("ABCDEF", 2, 4) is "BCD". substr cuts a too-large
// to, so Chars("ABC", 2, 9) is "BC". A from of 0, a to before from, or a from past the end gives
// "".
std::string Chars(const std::string& text, size_t from, size_t to) {
  if (from < 1 || text.size() < from || to < from) return {};
  return text.substr(from - 1, to - from + 1);
}

// The bands stack, each starting where the previous one's returned height ends: the declarant band
// at 33.5 and the filling band at 33.5 + 159.52 = 193.02. Sheet 01 is always global page 1.
Page BuildSheet01(const FormContext& ctx) {
  Page page;
  page.globalPage = 1;
  double top = 0;
  Band title(page, top);
  top += clZagList1(title, ctx);
  Band declarant(page, top);
  top += clSvedDeclar(declarant, ctx);
  Band filling(page, top);
  clZapoln(filling, ctx);
  return page;
}

}  // namespace form
