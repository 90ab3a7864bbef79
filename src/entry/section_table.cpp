/*
 * Builds, once, a static table of the six sections in TSection order, and derives from it how
 * frames are made, when buttons are enabled and where a check code leads. A plain entry carries a
 * Create factory and a CheckSection. A host entry carries SubFrames, each with its own check code,
 * factory, optional selecting helper and help topic. CreateSectionFrame picks the factory or wraps
 * the sub-frames in a THostFrame, then names the frame, sets its help topic and tags it with its
 * section. SectionEntry indexes the table by the enum value, so the push order must follow the
 * enum.
 */
#include "entry/section_table.h"

#include <QVariant>

#include "entry/check_table.h"
#include "entry/frame_business_income.h"
#include "entry/frame_construction_deduct.h"
#include "entry/frame_currency.h"
#include "entry/frame_initial_data.h"
#include "entry/frame_percent_sources.h"
#include "entry/frame_person_address.h"
#include "entry/frame_person_naim.h"
#include "entry/frame_standart_deduct.h"
#include "entry/frame_thirteen_percent.h"
#include "entry/help_topics.h"
#include "model/declaration.h"

namespace {

// FrameSection in this file reads the same property name, so the tag it reads is the one
// CreateSectionFrame writes.
const char* const kSectionProperty = "fisnarSection";

// Entering the 13 % incomes focuses their list of sources and selects the
// first, when there is one.
void SelectFirstThirteenSource(TThinkingFrame& frame) {
  // qobject_cast yields null for any other frame type, so the helper does nothing unless the frame
  // is a TfrThirteenPercent.
  if (auto* thirteen = qobject_cast<TfrThirteenPercent*>(&frame)) thirteen->SelectFirstSource();
}

// Entering the 30 % or 35 % incomes likewise selects their first source.
void SelectFirstListSource(TThinkingFrame& frame) {
  // The 30 % and 35 % frames are reached through their common TSourceListFrame type, so one helper
  // serves both.
  if (auto* list = qobject_cast<TSourceListFrame*>(&frame)) list->SelectFirstSource();
}

template <class Frame>
TFrameFactory Make() {
  // The lambda is stateless: each call of the factory constructs a new Frame with the owner and
  // context it is given.
  return [](QWidget* owner, TFrameContext& context) -> TThinkingFrame* { return new Frame(owner, context); };
}

// Entry i must describe TSection value i, because SectionEntry looks entries up by position.
// Swapping two push_back calls would give a button another section's frame and check codes.
std::vector<TSectionEntry> BuildTable() {
  using namespace check_section;
  std::vector<TSectionEntry> table;

  // Designated initialisers must follow the member order of TSectionEntry. Members left out keep
  // their defaults, so EnabledBy stays 0 and this button is always enabled.
  table.push_back({.Section = TSection::InitialData,
                   .ButtonName = QStringLiteral("fbInitialData"),
                   .Caption = QStringLiteral("Задание условий"),
                   .Hint = QStringLiteral("Выбор режима ввода"),
                   .Art = TGlyphArt::InitialData,
                   .FrameName = QStringLiteral("frInitialData"),
                   .HelpTopic = QStringLiteral("initial.htm"),
                   .Create = Make<TfrInitialData>(),
                   .CheckSection = kInitialData});

  // In a host entry, Create stays empty and CheckSection stays 0, and the check codes come from
  // the sub-frames. Each sub-frame lists, in order, its button name, hint, glyph, check code,
  // factory, a function slot left empty here and its help topic.
  table.push_back(
      {.Section = TSection::PersonData,
       .ButtonName = QStringLiteral("fbPrsonInfo"),
       .Caption = QStringLiteral("Сведения о декларанте"),
       .Hint = QStringLiteral("Персональные данные налогоплательщика"),
       .Art = TGlyphArt::PersonInfo,
       .FrameName = QStringLiteral("frPersonData"),
       .HelpTopic = QStringLiteral("person.htm"),
       .SubFrames = {
           {QStringLiteral("fbPersonNaim"), QStringLiteral("Сведения о ФИО и документе, удостоверяющем личность"),
            TGlyphArt::PersonNaim, kPersonNaim, Make<TfrPersonNaim>(), {}, QStringLiteral("person_naim.htm")},
           {QStringLiteral("fbPersonAddress"), QStringLiteral("Сведения о месте жительства"),
            TGlyphArt::PersonAddress, kPersonAddress, Make<TfrPersonAddress>(), {},
            QStringLiteral("person_address.htm")}}});

  // This section is enabled only while the declaration has the kSectionRussian bit. Its host uses
  // 35-pixel sub-glyphs and frees the old sub-frame before making the next.
  table.push_back(
      {.Section = TSection::RussianIncome,
       .ButtonName = QStringLiteral("fbRussianIncome"),
       .Caption = QStringLiteral("Доходы, полученные в РФ"),
       .Hint = QStringLiteral("Доходы, полученные от налоговых агентов или иных источников, в т.ч. физлиц"),
       .Art = TGlyphArt::RussianIncome,
       .FrameName = QStringLiteral("frRussianIncome"),
       .HelpTopic = QStringLiteral("russian.htm"),
       .EnabledBy = mTDeclaration::kSectionRussian,
       .SubFrames = {
           {QStringLiteral("FlashButton1"),
            QStringLiteral("Доходы, облагаемые по ставке 13%, полученные от налоговых агентов или иных "
                           "источников выплаты, в т.ч. от физических лиц"),
            TGlyphArt::Percent13, kThirteen, Make<TfrThirteenPercent>(), SelectFirstThirteenSource,
            QStringLiteral("income13.htm")},
           {QStringLiteral("FlashButton2"), QStringLiteral("Доходы в виде дивидендов"), TGlyphArt::Percent30,
            kThirty, Make<TfrThirtyPercent>(), SelectFirstListSource, QStringLiteral("income30.htm")},
           {QStringLiteral("FlashButton3"), QStringLiteral("Доходы, облагаемые по ставке 35%"),
            TGlyphArt::Percent35, kThirtyFive, Make<TfrThirtyFivePercent>(), SelectFirstListSource,
            QStringLiteral("income35.htm")}},
       .SubGlyphSize = 35,
       .FreeOldFirst = true,
       .Entered = [](TThinkingFrame& frame) {
         // Entered acts only when the host exists and has an active sub-frame. Because the helper
         // checks for TfrThirteenPercent, nothing happens if the active sub-frame is the 30 % or
         // 35 % one.
         if (auto* host = qobject_cast<THostFrame*>(&frame); host && host->ActiveFrame())
           SelectFirstThirteenSource(*host->ActiveFrame());
       }});

  // A plain section: its factory makes the frame, and kCurrency is the check code that leads here.
  table.push_back({.Section = TSection::ForeignIncome,
                   .ButtonName = QStringLiteral("fbForeignIncome"),
                   .Caption = QStringLiteral("Доходы в валюте"),
                   .Hint = QStringLiteral("Доходы, полученные в иностранной валюте"),
                   .Art = TGlyphArt::ForeignIncome,
                   .FrameName = QStringLiteral("frCurrency"),
                   .HelpTopic = QStringLiteral("currency.htm"),
                   .EnabledBy = mTDeclaration::kSectionCurrency,
                   .Create = Make<TfrCurrency>(),
                   .CheckSection = kCurrency,
                   .Entered = [](TThinkingFrame& frame) {
                     // As with the other list sections, entering selects the first source when the
                     // frame is a TfrCurrency.
                     if (auto* currency = qobject_cast<TfrCurrency*>(&frame)) currency->SelectFirstSource();
                   }});

  table.push_back({.Section = TSection::BusinessIncome,
                   .ButtonName = QStringLiteral("fbBusinessIncome"),
                   .Caption = QStringLiteral("Предприниматели"),
                   .Hint = QStringLiteral("Доходы, полученные от предпринимательской деятельности без "
                                          "образования юридического лица и частной практики"),
                   .Art = TGlyphArt::BusinessIncome,
                   .FrameName = QStringLiteral("frBusinessIncome"),
                   .HelpTopic = QStringLiteral("business.htm"),
                   .EnabledBy = mTDeclaration::kSectionBusiness,
                   .Create = Make<TfrBusinessIncome>(),
                   .CheckSection = kBusiness,
                   // Entering focuses the list of activities and selects the
                   // first, so the editor never shows fields of no activity.
                   .Entered = [](TThinkingFrame& frame) {
                     if (auto* business = qobject_cast<TfrBusinessIncome*>(&frame)) business->SelectFirstSource();
                   }});

  // EnabledBy here is a mask of three bits, and one bit suffices. With only kSectionBusiness
  // declared, sections & mask is nonzero and the button is enabled. With no income kind declared,
  // it is 0 and the button is disabled.
  table.push_back(
      {.Section = TSection::Deduction,
       .ButtonName = QStringLiteral("fbDeduction"),
       .Caption = QStringLiteral("Вычеты"),
       .Hint = QStringLiteral("Стандартные, социальные и имущественный налоговые вычеты"),
       .Art = TGlyphArt::Deduction,
       .FrameName = QStringLiteral("frFrameDeductData"),
       .HelpTopic = QStringLiteral("deductions.htm"),
       .EnabledBy = mTDeclaration::kSectionRussian | mTDeclaration::kSectionCurrency |
                    mTDeclaration::kSectionBusiness,
       .SubFrames = {{QStringLiteral("fbStandartDeduct"),
                      QStringLiteral("Стандартные и социальные налоговые вычеты"), TGlyphArt::StandartDeduct,
                      kStandartSocial, Make<TfrFrameStandartDeduct>(), {}, QStringLiteral("standard.htm")},
                     {QStringLiteral("fbConstructionDeduct"),
                      QStringLiteral("Имущественный налоговый вычет на строительство"),
                      TGlyphArt::ConstructionDeduct, kConstruction, Make<TfrConstructionDeduct>(), {},
                      QStringLiteral("property.htm")}}});
  return table;
}

}  // namespace

const std::vector<TSectionEntry>& SectionTable() {
  // The function-local static is built on the first call, with initialisation thread-safe since
  // C++11. Every later call returns the same vector, so the references handed out stay valid.
  static const std::vector<TSectionEntry> table = BuildTable();
  return table;
}

const TSectionEntry& SectionEntry(TSection section) {
  // at() throws std::out_of_range for a value outside the six entries, instead of reading past the
  // vector.
  return SectionTable().at(static_cast<size_t>(section));
}

// EnabledBy 0 means no condition applies. Otherwise any shared bit enables the button; for
// example, EnabledBy kSectionRussian with sections holding only kSectionCurrency gives 0, so
// false.
bool SectionEnabled(const TSectionEntry& entry, uint8_t sections) {
  return entry.EnabledBy == 0 || (sections & entry.EnabledBy) != 0;
}

TThinkingFrame* CreateSectionFrame(TSection section, QWidget* owner, TFrameContext& context) {
  const TSectionEntry& entry = SectionEntry(section);
  // A host entry ignores Create: the THostFrame gets the sub-frame list, the glyph size and the
  // order of freeing and making sub-frames.
  TThinkingFrame* frame =
      entry.SubFrames.empty()
          ? entry.Create(owner, context)
          : new THostFrame(owner, context, entry.SubFrames, entry.SubGlyphSize, entry.FreeOldFirst);
  // Naming here overrides any name the frame's constructor set, so FrameName in the table is the
  // name the frame ends up with.
  frame->setObjectName(entry.FrameName);
  SetHelpTopic(frame, entry.HelpTopic);
  frame->setProperty(kSectionProperty, static_cast<int>(section));
  return frame;
}

TSection FrameSection(const QWidget* frame) {
  return static_cast<TSection>(frame->property(kSectionProperty).toInt());
}

// Entries are searched in table order and the first match wins. For example, kThirty is found as
// sub-frame 1 of RussianIncome and gives {RussianIncome, 1}. A code matched nowhere gives nullopt.
std::optional<TCheckTarget> CheckTarget(uint16_t checkSection) {
  for (const TSectionEntry& entry : SectionTable()) {
    // Only entries without sub-frames compare their own CheckSection. A host's unset CheckSection
    // of 0 can therefore never match a code of 0.
    if (entry.SubFrames.empty() && entry.CheckSection == checkSection) return TCheckTarget{entry.Section, -1};
    for (size_t i = 0; i < entry.SubFrames.size(); ++i)
      if (entry.SubFrames[i].CheckSection == checkSection)
        return TCheckTarget{entry.Section, static_cast<int>(i)};
  }
  return std::nullopt;
}
