#pragma once
// TfrConstructionDeduct: the second sub-frame of "Вычеты", the property
// deduction for buying or building a dwelling: the object's name, postcode
// and address, the dates of acquisition and of registration of ownership, the
// year the deduction was first used, the expenses and credit interest of this
// and earlier years, and the number of documents for appendix Ж.
// Layout in frame_construction_deduct.ui.
//
// Unticked, the frame greys every field and stores only the flag: the rest of
// the record and the document count stay as they were, but the saved file
// keeps the flag alone, so unticking a record with anything entered asks
// first ("Нет" leaves box, fields and document as they were). A record stored
// unticked opens with the form's values (empty texts and sums, both dates
// 01.01.2002, year 1999), so ticking and storing writes them over it.
//
// The year is typed (digits and Backspace only; Delete, Home, End and the
// left and right keys do nothing there) or stepped by its up-down within
// 1999..2002. An empty year, or 0, names no calendar year and is stored as
// 1997; the frame's check reports any year outside 1999..2002 before the
// year is compared with the dates.
//
// CheckData stops at the first fault whatever the answer; FocusError 1..5
// focuses the name, postcode, address, registration date and year.

#include <memory>
#include <optional>

#include "entry/bound_frame.h"

namespace Ui {
class TfrConstructionDeduct;
}

class TfrConstructionDeduct : public TBoundFrame {
  Q_OBJECT
 public:
  TfrConstructionDeduct(QWidget* owner, TFrameContext& context);
  ~TfrConstructionDeduct() override;

  void StoreData() override;

  // The year stored for a year field's text: 1 January of it, or of 1997
  // when the text names no calendar year (empty, 0).
  static double YearDate(const QString& text);

 protected:
  void Filled() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The year shown for the record's date; none while the form shows its own.
  std::optional<QString> shownYear_;
  void ShowFormValues();
  bool MayDrop();
  void EnableAll();

  std::unique_ptr<Ui::TfrConstructionDeduct> ui_;
};
