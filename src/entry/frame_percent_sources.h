#pragma once
// TfrThirtyPercent and TfrThirtyFivePercent: the second and third sub-frames
// of "Доходы, полученные в РФ". The first lists the payers of dividends, each
// entered in TfmInput30SourseIncome; the second the sources of incomes taxed
// at 35 %, each entered in TfmInput35SourseIncome with its one income code
// and deduction. Both show the selected source's codes and sums in read-only
// panels below the list, so they are one frame over two records: what
// differs (the list, the dialog, the panels) is set out per record in
// frame_percent_sources.cpp. Layouts in frame_thirty_percent.ui and
// frame_thirty_five_percent.ui.

#include <memory>

#include "entry/source_list_frame.h"

namespace Ui {
class TfrThirtyPercent;
class TfrThirtyFivePercent;
}  // namespace Ui
class mTThirtyPercent;
class mTThirtyFivePercent;

// A list of Record entered whole through its dialog, laid out by Form.
template <class Record, class Form>
class TPercentSourcesFrame : public TSourceListFrame {
 public:
  ~TPercentSourcesFrame() override;

 protected:
  TPercentSourcesFrame(QWidget* owner, TFrameContext& context);

  int SourceCount() const override;
  QString SourceName(int index) const override;
  void ShowSource(int index) override;
  std::optional<int> AddSource() override;
  bool EditSource(int index) override;
  void DeleteSource(int index) override;

 private:
  mTRecordList<Record>* List() const;
  Record* Source(int index) const;

  std::unique_ptr<Form> ui_;
};

extern template class TPercentSourcesFrame<mTThirtyPercent, Ui::TfrThirtyPercent>;
extern template class TPercentSourcesFrame<mTThirtyFivePercent, Ui::TfrThirtyFivePercent>;

// Each frame stays a class of its own (with its own class name), as the
// section table and the tests name it.
using TThirtyPercentSources = TPercentSourcesFrame<mTThirtyPercent, Ui::TfrThirtyPercent>;
using TThirtyFivePercentSources =
    TPercentSourcesFrame<mTThirtyFivePercent, Ui::TfrThirtyFivePercent>;

class TfrThirtyPercent final : public TThirtyPercentSources {
  Q_OBJECT
 public:
  TfrThirtyPercent(QWidget* owner, TFrameContext& context);
};

class TfrThirtyFivePercent final : public TThirtyFivePercentSources {
  Q_OBJECT
 public:
  TfrThirtyFivePercent(QWidget* owner, TFrameContext& context);
};
