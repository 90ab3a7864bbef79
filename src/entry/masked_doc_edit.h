#pragma once
// TMaskedDocEdit: the series and number of an identity document in one of
// seven layouts. The control types the separating blanks itself when the
// caret reaches them; letters are upper-case Russian letters (А..Я).
//
//   edtR_BB   roman "-" letters " " number   XIV-АБ 123456
//   edt99     2 digits " " 7 digits
//   edt99_    2 digits " " 2 digits " " 6 digits
//   edtBB     2 letters " " 6 digits
//   edtBB0    2 letters " " 7 digits
//   edtNone1  any 20 characters
//   edtNone2  any 14 characters
//
// In the roman part the Russian look-alikes Л, С, У, Х and the digit 1 stand
// for L, C, V, X and I, so the series can be typed without switching the
// keyboard layout.

#include "entry/masked_line_edit.h"

class TMaskedDocEdit : public TMaskedLineEdit {
  Q_OBJECT
  Q_PROPERTY(TDocumentMaskEnum EditType READ EditType WRITE SetEditType)
 public:
  enum TDocumentMaskEnum { edtR_BB, edt99, edt99_, edtBB, edtBB0, edtNone1, edtNone2 };
  Q_ENUM(TDocumentMaskEnum)

  explicit TMaskedDocEdit(QWidget* parent = nullptr);
  TDocumentMaskEnum EditType() const { return editType_; }
  void SetEditType(TDocumentMaskEnum type) { editType_ = type; }

  // Whether a text obeys a layout's rules (after the control's own upper
  // casing and look-alike replacement, which this does not do).
  static bool IsValid(TDocumentMaskEnum type, const QString& text);

 protected:
  std::optional<QChar> FilterChar(QChar ch) override;
  bool AcceptText() override;
  // The layout the field takes, said whatever key was refused.
  QString KeyNotice(QChar) const override { return TextNotice(); }
  QString TextNotice() const override;
  int MaxLength() const override {
    return editType_ == edtNone1 ? 20 : editType_ == edtNone2 ? 14 : 0;
  }

 private:
  std::optional<QChar> FilterRoman(QChar ch);
  std::optional<QChar> FilterDigitGroups(QChar ch);
  std::optional<QChar> FilterLettersDigits(QChar ch);
  // Types a blank at the caret and puts the caret behind it.
  void InsertBlank(int caret);

  TDocumentMaskEnum editType_ = edtNone1;
};
