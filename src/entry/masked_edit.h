#pragma once
// TMaskedEdit: the edit control of sums, codes, counts and names. Its
// EditType says what it may hold:
//   edtCurrency  a non-negative decimal number with "," (WholeLength limits
//                the integer part, FractionalLength the decimals);
//   edtDigital   digits only;
//   edtChar      anything but digits;
//   edtNone      any characters.
// WholeLength 0 and FractionalLength 0 mean no limit. See TMaskedLineEdit for
// the change event and the document notification.

#include <cstdint>

#include "entry/masked_line_edit.h"

class TMaskedEdit : public TMaskedLineEdit {
  Q_OBJECT
  // The settings as properties, so a Designer form can set them on the
  // promoted control (with stdset="0").
  Q_PROPERTY(TEditTypeControlEnum EditType READ EditType WRITE SetEditType)
  Q_PROPERTY(int WholeLength READ WholeLength WRITE SetWholeLength)
  Q_PROPERTY(int FractionalLength READ FractionalLength WRITE SetFractionalLength)
 public:
  enum TEditTypeControlEnum { edtCurrency, edtDigital, edtChar, edtNone };
  Q_ENUM(TEditTypeControlEnum)

  explicit TMaskedEdit(QWidget* parent = nullptr);
  TMaskedEdit(TEditTypeControlEnum type, uint16_t wholeLength, uint16_t fractionalLength = 0,
              QWidget* parent = nullptr);

  TEditTypeControlEnum EditType() const { return editType_; }
  void SetEditType(TEditTypeControlEnum type) { editType_ = type; }
  uint16_t WholeLength() const { return wholeLength_; }
  void SetWholeLength(uint16_t n) { wholeLength_ = n; }
  uint16_t FractionalLength() const { return fractionalLength_; }
  void SetFractionalLength(uint16_t n) { fractionalLength_ = n; }

  // The program writes decimals with a comma whatever the user's locale.
  static constexpr char16_t kDecimalSeparator = u',';
  // Whether text reads as a sum: optional blanks around digits with at most
  // one kDecimalSeparator and at least one digit. Signs and exponents are not
  // sums a person types, so a pasted "-5" or "1E3" is refused like letters.
  static bool IsDecimalNumber(const QString& text);

 protected:
  std::optional<QChar> FilterChar(QChar ch) override;
  bool AcceptText() override;
  QString KeyNotice(QChar ch) const override;
  QString TextNotice() const override;
  int MaxLength() const override { return editType_ == edtCurrency ? 0 : wholeLength_; }

 private:
  bool WithinCurrencyLimits(const QString& text) const;
  bool TooLong(qsizetype length) const { return wholeLength_ != 0 && length > wholeLength_; }

  TEditTypeControlEnum editType_ = edtCurrency;
  uint16_t wholeLength_ = 0;
  uint16_t fractionalLength_ = 0;
};
