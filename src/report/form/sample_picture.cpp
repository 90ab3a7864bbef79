/*
 * Draws the sample of filled cells on its own canvas: a frame of kSampleWidth by kSampleHeight, an
 * alphabet, digits and punctuation one character per cell, and a money line. MakeSample lays this
 * out on a Page, and SamplePicture keeps that page.
 */
#include "report/form/sample_picture.h"

#include <string>

#include "report/form/blocks.h"
#include "report/model/cell_format.h"

namespace form {
namespace {

void CellsFrom(Band& band, double left, double top, const std::string& chars) {
  for (size_t i = 0; i < chars.size(); ++i)
    clShapeOneSymb(band, left + 5.0 * static_cast<double>(i), top, std::string(1, chars[i]));
}

Page MakeSample() {
  Page page;
  Band band(page, 0);
  band.AddRect(0, 0, kSampleWidth, kSampleHeight, Fill::None, 1);
  band.AddText(2, 0.8, Cp("Образец заполнения ячеек"), FormFont(8, true));
  CellsFrom(band, 2, 4.5, Cp("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"));
  CellsFrom(band, 2, 11.5, Cp("0123456789"));
  CellsFrom(band, 57, 11.5, Cp(".,-/()\"№"));
  // The money line gets 123456789 kopecks: 1234567 roubles and 89 kopecks, so ten cells hold a
  // blank, then 123456789.
  band.AddText(2, 20.5, Cp("Сумма"), kSmallFont);
  // A money line whose first cell stands at 17 on this canvas.
  clStrokaSum(band, 21.5, -3, FormatCells(true, 10, Money::FromKopecks(123456789)), 10);
  band.AddText(100, 22, Cp("Незаполненные ячейки остаются пустыми"), kSmallFont);
  return page;
}

}  // namespace

const Page& SamplePicture() {
  // The page is built on the first call and the same one is returned after that.
  static const Page sample = MakeSample();
  return sample;
}

}  // namespace form
