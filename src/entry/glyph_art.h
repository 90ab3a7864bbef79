#pragma once
// The pictures of the program's image buttons, drawn by the program itself:
// a strip of five images (up, disabled, pressed, down, hot) of size x size
// pixels each, with an alpha channel. The disabled image is drawn in grey and
// white only, so the button can recolour it to the system's colours.

#include <QPixmap>

enum class TGlyphArt {
  Create, Open, Save, View, Print, Export, Check,
  InitialData, PersonInfo, RussianIncome, ForeignIncome, BusinessIncome, Deduction,
  PersonNaim, PersonAddress, Percent13, Percent30, Percent35, StandartDeduct, ConstructionDeduct,
  Add, Delete, Edit,
};

QPixmap MakeGlyphStrip(TGlyphArt art, int size);
