/*
 * Builds the frame for each section of the main window with a switch. The initial-data section
 * gets its real frame. The person, Russian-income and deduction sections get a THostFrame whose
 * sub-frame specs each make a placeholder. The foreign and business sections get a single
 * placeholder. CreateSectionFrame tags every frame with its section as an int dynamic property,
 * which FrameSection reads back. TPlaceholderFrame shows only a bold title and a fixed
 * explanation.
 */
#include "entry/section_frames.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

#include "entry/frame_initial_data.h"

namespace {

// FrameSection reads the same property name. A widget that never got it yields an invalid
// QVariant, whose toInt() is 0, the first enumerator, TSection::InitialData.
const char* const kSectionProperty = "fisnarSection";

// Each call of the returned factory constructs a fresh TPlaceholderFrame. The lambda captures name
// by copy, so the text outlives this call and every later sub-frame made from the spec shows it.
TSubFrameSpec Placeholder(const char* button, const QString& hint, TGlyphArt art,
                          const QString& name) {
  return {QString::fromLatin1(button), hint, art, [name](QWidget* owner, TDocumentRef doc) {
            return new TPlaceholderFrame(owner, doc, name);
          }};
}

TThinkingFrame* MakeFrame(TSection section, QWidget* owner, TDocumentRef document) {
  switch (section) {
    case TSection::InitialData:
      return new TfrInitialData(owner, document);
    case TSection::PersonData: {
      // The last two arguments, 34 and false, match the SubGlyphSize and FreeOldFirst that the
      // section table gives this section.
      auto* host = new THostFrame(
          owner, document,
          {Placeholder("fbPersonNaim", QStringLiteral("Фамилия, имя, отчество и документ"),
                       TGlyphArt::PersonNaim,
                       QStringLiteral("Сведения о декларанте: фамилия, имя, отчество и документ")),
           Placeholder("fbPersonAddress", QStringLiteral("Адрес постоянного места жительства"),
                       TGlyphArt::PersonAddress,
                       QStringLiteral("Сведения о декларанте: адрес"))},
          34, false);
      // The host is renamed after construction so that its object name matches the section's
      // FrameName in the section table.
      host->setObjectName(QStringLiteral("frPersonData"));
      return host;
    }
    case TSection::RussianIncome: {
      // The three sub-frames follow button order, and 35 and true match this section's
      // SubGlyphSize and FreeOldFirst in the section table.
      auto* host = new THostFrame(
          owner, document,
          {Placeholder("FlashButton1", QStringLiteral("Доходы, облагаемые по ставке 13%"),
                       TGlyphArt::Percent13, QStringLiteral("Доходы, облагаемые по ставке 13%")),
           Placeholder("FlashButton2", QStringLiteral("Доходы, облагаемые по ставке 30%"),
                       TGlyphArt::Percent30, QStringLiteral("Доходы, облагаемые по ставке 30%")),
           Placeholder("FlashButton3", QStringLiteral("Доходы, облагаемые по ставке 35%"),
                       TGlyphArt::Percent35, QStringLiteral("Доходы, облагаемые по ставке 35%"))},
          35, true);
      host->setObjectName(QStringLiteral("frRussianIncome"));
      return host;
    }
    case TSection::ForeignIncome: {
      // No sub-frames here: the whole section is one placeholder, so no sub-section button exists
      // to lead a fault to.
      auto* frame = new TPlaceholderFrame(owner, document, QStringLiteral("Доходы в валюте"));
      frame->setObjectName(QStringLiteral("frCurrency"));
      return frame;
    }
    case TSection::BusinessIncome: {
      auto* frame = new TPlaceholderFrame(owner, document,
                                          QStringLiteral("Доходы от предпринимательской деятельности"));
      frame->setObjectName(QStringLiteral("frBusinessIncome"));
      return frame;
    }
    case TSection::Deduction: {
      auto* host = new THostFrame(
          owner, document,
          {Placeholder("fbStandartDeduct", QStringLiteral("Стандартные и социальные вычеты"),
                       TGlyphArt::StandartDeduct,
                       QStringLiteral("Стандартные и социальные налоговые вычеты")),
           Placeholder("fbConstructionDeduct", QStringLiteral("Имущественный налоговый вычет"),
                       TGlyphArt::ConstructionDeduct,
                       QStringLiteral("Имущественный налоговый вычет"))},
          34, false);
      host->setObjectName(QStringLiteral("frFrameDeductData"));
      return host;
    }
  }
  // Every enumerator returns inside the switch, so this line is reached only for a section value
  // outside the enum.
  return nullptr;
}

}  // namespace

TSection FrameSection(const QWidget* frame) {
  // The int stored by CreateSectionFrame is cast back; for example, RussianIncome is stored as 2
  // and read back as TSection::RussianIncome.
  return static_cast<TSection>(frame->property(kSectionProperty).toInt());
}

TThinkingFrame* CreateSectionFrame(TSection section, QWidget* owner, TDocumentRef document) {
  TThinkingFrame* frame = MakeFrame(section, owner, document);
  // The tag is set here, after MakeFrame, so host frames, placeholders and the real frame all
  // carry it alike.
  frame->setProperty(kSectionProperty, static_cast<int>(section));
  return frame;
}

TPlaceholderFrame::TPlaceholderFrame(QWidget* owner, TDocumentRef document,
                                     const QString& sectionName)
    : TThinkingFrame(owner, document) {
  setObjectName(QStringLiteral("frPlaceholder"));
  auto* layout = new QVBoxLayout(this);
  // The section name is substituted into %1 of the title.
  auto* title = new QLabel(QStringLiteral("Раздел «%1»").arg(sectionName), this);
  QFont f = title->font();
  f.setBold(true);
  // The point size is scaled from the label's current font, so a 9-point default becomes 10.8
  // points.
  f.setPointSizeF(f.pointSizeF() * 1.2);
  title->setFont(f);
  title->setObjectName(QStringLiteral("lbSection"));
  auto* text = new QLabel(
      QStringLiteral("Ввод данных этого раздела появится в следующей версии программы. "
                     "Данные раздела, уже имеющиеся в декларации, сохраняются без изменений."),
      this);
  text->setWordWrap(true);
  layout->addWidget(title);
  layout->addWidget(text);
  // The stretch takes the spare height, so the two labels stay at the top of the frame.
  layout->addStretch();
}
