#pragma once
// TfrInitialData: the section "Задание условий", the conditions of the
// declaration: the inspection (with its name beside the number when the
// list of inspections was found), the date and way of filing, which kinds of
// income it has (which switches sections of the main window on and off), the
// expected business income and deductions, and the number of supporting
// documents. Layout in frame_initial_data.ui; controls by their designed
// object names.

#include <memory>

#include "entry/bound_frame.h"

namespace Ui {
class TfrInitialData;
}
class QCheckBox;

class TfrInitialData : public TBoundFrame {
  Q_OBJECT
 public:
  // Unticking an income kind drops its records from the declaration when
  // the frame is stored, without a question. With automatic counting off,
  // an empty count is 0.
  TfrInitialData(QWidget* owner, TFrameContext& context);
  ~TfrInitialData() override;

 protected:
  void Filled() override;
  // A click on the caption's second line, under the first income kind's box.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TField<bool> SectionBit(uint8_t bit);
  // Whether box, just unticked, may drop the records of its income kind:
  // asks when there are any.
  bool MayDropKind(const QCheckBox* box, uint8_t bit);
  void IncomeKindsChanged();
  void AutoCalculateChanged();
  void InspectionClick();
  void ShowInspectionName();

  std::unique_ptr<Ui::TfrInitialData> ui_;
};
