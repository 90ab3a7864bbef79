#pragma once
// TfrFrameStandartDeduct: the first sub-frame of "Вычеты": the standard
// deductions (the taxpayer's own code 103, 104 or 105, the children's code
// 101 or 102 with the number of children, constant or month by month, and
// the recalculation on the taxpayer's application with its monthly sums,
// TfmZayava), the social deductions (charity, own education, treatment,
// expensive treatment and the list of sums paid for the children's
// education, TfmChildEduSum), and the number of documents for appendix Е.
// Layout in frame_standart_deduct.ui.
//
// The frame records choices and amounts; limits and ceilings belong to the
// calculation. Unticking a group empties and greys its fields at once:
// unticking the standard deductions withdraws the application (Zayava is
// cleared in the model at once), unticking the social deductions removes
// every child-education sum from the model at once. So unticking a group
// that holds anything the user entered (a code other than 103, children, the
// application, sums, the count of documents going with the last group) asks
// first, naming what goes; "Нет" leaves the box, the fields and the document
// as they were. The children's
// education list and the application are written to the model when the user
// confirms their dialogs, not by StoreData.
//
// Its boxes react to toggled(), so a screen reader's toggle action (which
// switches a box without a click) has the same effect as a click.
//
// CheckData: social deductions claimed with nothing entered (focus code 1,
// the charity field). FocusError(2) ticks "Пересчитать стандартные вычеты",
// which opens the application dialog (the whole check's advice for several
// workplaces at once).

#include <memory>

#include "entry/bound_frame.h"

namespace Ui {
class TfrFrameStandartDeduct;
}

class QCheckBox;
class TListPanel;
class TMaskedEdit;
class TMonthGrid;

class TfrFrameStandartDeduct : public TBoundFrame {
  Q_OBJECT
 public:
  TfrFrameStandartDeduct(QWidget* owner, TFrameContext& context);
  ~TfrFrameStandartDeduct() override;

  TMonthGrid* Months() const { return months_; }
  TListPanel* SumList() const { return sumList_; }
  // The child-education sum the list has chosen, or -1.
  int CurrentSum() const { return sum_->Current(); }

 protected:
  void Filled() override;

 private:
  void EnableStandard();
  void EnableChildren();
  void EnableSocial();
  void EnableAppE();
  void CopyChildrensToMonths();

  void StandardClick();
  void ConstChildrensClick();
  void SocialClick();
  void ZayavaClick();
  void TickZayava();

  void AddSumClick();
  void EditSumClick();
  void DeleteSumClick();
  void RemoveAllSums();
  // Asked as a group is unticked: true when nothing the user entered goes
  // with it, or the user agreed to remove it.
  bool MayDropStandard();
  bool MayDropSocial();
  bool ChildrenShown() const;
  bool DocumentsGo(const QCheckBox* other) const;

  std::unique_ptr<Ui::TfrFrameStandartDeduct> ui_;
  TMonthGrid* months_ = nullptr;
  TListPanel* sumList_ = nullptr;
  TSelectedRecord* sum_ = nullptr;  // the child-education sum chosen
};
