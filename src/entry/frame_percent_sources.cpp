/*
 * Implements both percent-source frames as one template over the record type. Each TSourceKind
 * specialization supplies five things: the declaration list that holds its sources, the dialog
 * that edits one, the conversion from a record to the dialog's values and back, the test for when
 * those values make a source, and the read-only panels that show a source with their texts. The
 * TSourceListFrame base drives the list and calls back for count, name, showing, adding, editing
 * and deleting. Each of those calls reaches the document's list through List(). Only the two
 * instantiations at the end are built, matching the header's extern declarations.
 */
#include "entry/frame_percent_sources.h"

#include <QLineEdit>
#include <vector>

#include "entry/input_30_sourse_income.h"
#include "entry/input_35_sourse_income.h"
#include "entry/widget_values.h"
#include "model/declaration.h"
#include "ui_frame_thirty_five_percent.h"
#include "ui_frame_thirty_percent.h"

namespace {

// The payer's name, ИНН and КПП, which both dialogs edit alike, with the
// sums both kinds of source keep.
template <class Values>
void StoreCommon(const Values& v, mTSourseIncomeInfo& s) {
  // Text fields are kept in the record as CP1251 bytes, so each one is converted on the way in;
  // Of() converts them back with FromCp1251.
  s.SourseName = ToCp1251(v.SourseName);
  s.INN = ToCp1251(v.INN);
  s.KPP = ToCp1251(v.KPP);
  s.IncomeSum = v.IncomeSum;
  s.HoldSum = v.HoldSum;
}

// What the frame needs to know of each kind of source: its list, its dialog
// with the values it edits, when those make a source, and the panels that
// show one with their texts (in the same order).
template <class Record>
struct TSourceKind;

// For dividend payers, the dialog edits the name, INN, KPP, IncomeSum, HoldSum, TaxDiscount and
// EnrollTax, while the income code is fixed rather than edited.
template <>
struct TSourceKind<mTThirtyPercent> {
  using Dialog = TfmInput30SourseIncome;
  using Values = TDividendSource;

  // Every dividend is stored under the one income code of dividends.
  static constexpr uint32_t kDividendCode = 1010;

  static mTRecordList<mTThirtyPercent>* List(mTDeclaration& d) { return d.ThirtyPercentList(); }

  static Values Of(const mTThirtyPercent& s) {
    // The values are brace-initialised by position, so this order must match the members of
    // TDividendSource.
    return {FromCp1251(s.SourseName),
            FromCp1251(s.INN),
            FromCp1251(s.KPP),
            s.IncomeSum,
            s.HoldSum,
            s.TaxDiscount,
            s.EnrollTax};
  }

  static void Store(const Values& v, mTThirtyPercent& s) {
    StoreCommon(v, s);
    s.EnrollTax = v.EnrollTax;
    s.TaxDiscount = v.TaxDiscount;
    // The code is set on every store, so a record added through the dialog gets 1010 even though
    // the dialog never shows a code.
    s.IncomeCode = kDividendCode;
  }

  // A source needs a name.
  static bool Valid(const Values& v) { return !v.SourseName.trimmed().isEmpty(); }

  // Panels and Shown are paired by index in ShowSource, so both lists must keep the same order and
  // length (four here).
  static std::vector<QLineEdit*> Panels(Ui::TfrThirtyPercent& ui) {
    return {ui.pnlItogIncomeSum, ui.pnlHoldSum, ui.pnlTaxDiscount, ui.pnlEnrollTax};
  }
  static std::vector<QString> Shown(const mTThirtyPercent& s) {
    return {ReadingMoneyText(s.IncomeSum), ReadingMoneyText(s.HoldSum),
            ReadingMoneyText(s.TaxDiscount), ReadingMoneyText(s.EnrollTax)};
  }
};

// A zero code stands for none chosen and is shown as the word "Нет"; for example, 0 gives "Нет"
// and 1234 gives "1234".
QString CodeOrNone(uint32_t code) {
  return code ? QString::number(code) : QStringLiteral("Нет");
}

template <>
struct TSourceKind<mTThirtyFivePercent> {
  using Dialog = TfmInput35SourseIncome;
  using Values = TPrizeSource;

  static mTRecordList<mTThirtyFivePercent>* List(mTDeclaration& d) {
    return d.ThirtyFivePercentList();
  }

  // The values are positional as in TPrizeSource: name, INN, KPP, IncomeCode, IncomeSum,
  // SubtractCode, SubtractSum, HoldSum.
  static Values Of(const mTThirtyFivePercent& s) {
    return {
        FromCp1251(s.SourseName), FromCp1251(s.INN), FromCp1251(s.KPP), s.IncomeCode, s.IncomeSum,
        s.SubtractCode,           s.SubtractSum,     s.HoldSum};
  }

  // Unlike the dividend kind, IncomeCode comes from the dialog here; IncomeSum and HoldSum go
  // through StoreCommon.
  static void Store(const Values& v, mTThirtyFivePercent& s) {
    StoreCommon(v, s);
    s.IncomeCode = v.IncomeCode;
    s.SubtractCode = v.SubtractCode;
    s.SubtractSum = v.SubtractSum;
  }

  // A source needs a name and an income code.
  static bool Valid(const Values& v) {
    // A zero IncomeCode is what CodeOrNone shows as "Нет", and values with it are rejected here.
    return !v.SourseName.trimmed().isEmpty() && v.IncomeCode != 0;
  }

  static std::vector<QLineEdit*> Panels(Ui::TfrThirtyFivePercent& ui) {
    return {ui.pnlIncomeCod, ui.pnlItogIncomeSum, ui.pnlSubtractCod, ui.pnlSubtractSum,
            ui.pnlHoldSum};
  }
  static std::vector<QString> Shown(const mTThirtyFivePercent& s) {
    return {CodeOrNone(s.IncomeCode), ReadingMoneyText(s.IncomeSum), CodeOrNone(s.SubtractCode),
            ReadingMoneyText(s.SubtractSum), ReadingMoneyText(s.HoldSum)};
  }
};

}  // namespace

// setupUi must run first, since the panels and the pnlSourses list it creates are used on the next
// lines.
template <class Record, class Form>
TPercentSourcesFrame<Record, Form>::TPercentSourcesFrame(QWidget* owner, TFrameContext& context)
    : TSourceListFrame(owner, context), ui_(std::make_unique<Form>()) {
  ui_->setupUi(this);
  for (QLineEdit* panel : TSourceKind<Record>::Panels(*ui_)) SetWhite(panel, false);
  BuildList(ui_->pnlSourses);
}

template <class Record, class Form>
TPercentSourcesFrame<Record, Form>::~TPercentSourcesFrame() = default;

template <class Record, class Form>
mTRecordList<Record>* TPercentSourcesFrame<Record, Form>::List() const {
  // The list is fetched from Document() on every call rather than cached in the frame.
  return TSourceKind<Record>::List(Document());
}

template <class Record, class Form>
Record* TPercentSourcesFrame<Record, Form>::Source(int index) const {
  // ShowSource and EditSource both treat a null result as no source.
  return RecordAt(List(), index);
}

template <class Record, class Form>
int TPercentSourcesFrame<Record, Form>::SourceCount() const {
  return RecordCount(List());
}

template <class Record, class Form>
QString TPercentSourcesFrame<Record, Form>::SourceName(int index) const {
  // There is no null check here, so index must name an existing source.
  return FromCp1251(Source(index)->SourseName);
}

template <class Record, class Form>
void TPercentSourcesFrame<Record, Form>::ShowSource(int index) {
  const Record* s = Source(index);
  const std::vector<QLineEdit*> panels = TSourceKind<Record>::Panels(*ui_);
  // With no source, texts stays empty and is never indexed: every panel is set to an empty string.
  const std::vector<QString> texts = s ? TSourceKind<Record>::Shown(*s) : std::vector<QString>();
  for (size_t i = 0; i < panels.size(); ++i) panels[i]->setText(s ? texts[i] : QString());
}

template <class Record, class Form>
std::optional<int> TPercentSourcesFrame<Record, Form>::AddSource() {
  using K = TSourceKind<Record>;
  // The kind's dialog type, validity test and store function are handed to AddThrough, and its
  // optional index is returned unchanged to the list frame.
  return AddThrough<typename K::Dialog>(List(), K::Valid, K::Store);
}

template <class Record, class Form>
bool TPercentSourcesFrame<Record, Form>::EditSource(int index) {
  using K = TSourceKind<Record>;
  Record* source = Source(index);
  // A null source returns false before EditThrough is reached; otherwise EditThrough gets the
  // record's current values from Of.
  return source && EditThrough<typename K::Dialog>(source, K::Of(*source), K::Valid, K::Store);
}

template <class Record, class Form>
void TPercentSourcesFrame<Record, Form>::DeleteSource(int index) {
  // The record at index is removed from the document's list directly; no question is asked in this
  // method.
  List()->Delete(index);
}

// These are the only instantiations built. A new record kind needs a TSourceKind specialization, a
// line here, and an extern line in the header.
template class TPercentSourcesFrame<mTThirtyPercent, Ui::TfrThirtyPercent>;
template class TPercentSourcesFrame<mTThirtyFivePercent, Ui::TfrThirtyFivePercent>;

TfrThirtyPercent::TfrThirtyPercent(QWidget* owner, TFrameContext& context)
    : TThirtyPercentSources(owner, context) {}

TfrThirtyFivePercent::TfrThirtyFivePercent(QWidget* owner, TFrameContext& context)
    : TThirtyFivePercentSources(owner, context) {}
