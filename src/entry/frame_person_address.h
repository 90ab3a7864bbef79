#pragma once
// TfrPersonAddress: the second sub-section of "Сведения о декларанте": the
// address of permanent residence in Russia (the region picked from the
// built-in table) and the home and office telephones. Layout in
// frame_person_address.ui.

#include <memory>

#include "entry/bound_frame.h"

namespace Ui {
class TfrPersonAddress;
}

class TfrPersonAddress : public TBoundFrame {
  Q_OBJECT
 public:
  TfrPersonAddress(QWidget* owner, TFrameContext& context);
  ~TfrPersonAddress() override;

  // The region chosen now (0: none yet).
  int RegionKind() const;

 private:
  std::unique_ptr<Ui::TfrPersonAddress> ui_;
  TPickerBinding* region_ = nullptr;
};
