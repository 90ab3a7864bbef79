#pragma once
// TfrThirtyFivePercent: the third sub-frame of "Доходы, полученные в РФ",
// the sources of incomes taxed at 35 %: each entered in
// TfmInput35SourseIncome with its one income code and deduction, the
// selected one's codes and sums shown below the list. Layout in
// frame_thirty_five_percent.ui.

#include <memory>

#include "entry/source_list_frame.h"

namespace Ui {
class TfrThirtyFivePercent;
}
class mTThirtyFivePercent;

class TfrThirtyFivePercent : public TSourceListFrame {
  Q_OBJECT
 public:
  TfrThirtyFivePercent(QWidget* owner, TFrameContext& context);
  ~TfrThirtyFivePercent() override;

 protected:
  int SourceCount() const override;
  QString SourceName(int index) const override;
  void ShowSource(int index) override;
  std::optional<int> AddSource() override;
  bool EditSource(int index) override;
  void DeleteSource(int index) override;

 private:
  mTThirtyFivePercent* Source(int index) const;

  std::unique_ptr<Ui::TfrThirtyFivePercent> ui_;
};
