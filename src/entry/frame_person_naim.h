#pragma once
// TfrPersonNaim: the first sub-section of "Сведения о декларанте": name,
// taxpayer number, pension certificate, sex, identity document with its
// dates, and the data of a foreign person. Layout in frame_person_naim.ui.
//
// The series field takes the layout of the kind of document chosen (see
// SerialLayout); it stays disabled until a kind is known, and choosing
// another kind empties it. The foreign person's fields take input only while
// "Являюсь иностранным лицом" is ticked, and are stored only then, so
// unticking keeps what the record had.
//
// Choosing the sex marks the document changed like every other edit: a user
// who changed only the sex expects to be asked to save it.

#include <memory>
#include <optional>

#include "entry/bound_frame.h"
#include "entry/masked_doc_edit.h"

namespace Ui {
class TfrPersonNaim;
}

class TfrPersonNaim : public TBoundFrame {
  Q_OBJECT
 public:
  TfrPersonNaim(QWidget* owner, TFrameContext& context);
  ~TfrPersonNaim() override;

  // The layout of the series and number for a kind of identity document;
  // nullopt for a kind without one (the field keeps the layout it has).
  static std::optional<TMaskedDocEdit::TDocumentMaskEnum> SerialLayout(int kind);

  // The kind chosen now (0: none yet).
  int DocKind() const;

 protected:
  void Filled() override;

 private:
  void ForeignerChanged();
  void DocKindChosen();
  void EnableSerial();

  std::unique_ptr<Ui::TfrPersonNaim> ui_;
  TPickerBinding* docKind_ = nullptr;
};
