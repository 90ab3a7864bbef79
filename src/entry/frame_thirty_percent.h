#pragma once
// TfrThirtyPercent: the second sub-frame of "Доходы, полученные в РФ", the
// payers of dividends: each entered in TfmInput30SourseIncome, the selected
// one's dividends and tax shown below the list. Layout in
// frame_thirty_percent.ui.

#include <memory>

#include "entry/source_list_frame.h"

namespace Ui {
class TfrThirtyPercent;
}
class mTThirtyPercent;

class TfrThirtyPercent : public TSourceListFrame {
  Q_OBJECT
 public:
  TfrThirtyPercent(QWidget* owner, TFrameContext& context);
  ~TfrThirtyPercent() override;

 protected:
  int SourceCount() const override;
  QString SourceName(int index) const override;
  void ShowSource(int index) override;
  std::optional<int> AddSource() override;
  bool EditSource(int index) override;
  void DeleteSource(int index) override;

 private:
  mTThirtyPercent* Source(int index) const;

  std::unique_ptr<Ui::TfrThirtyPercent> ui_;
};
