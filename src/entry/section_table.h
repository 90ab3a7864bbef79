#pragma once
// The section table: what each section of the main window's left column is.
// Its button (object name, caption, hint, glyph), its frame (a factory, or
// the sub-frames of a host), the whole check's section codes that lead to it,
// and the rule that enables its button. The main window builds its column,
// switches frames, enables buttons and follows the whole check's faults from
// here; adding a section's frame means editing its entry in
// section_table.cpp.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "entry/glyph_art.h"
#include "entry/thinking_frame.h"

// The sections of the left column, in their order.
enum class TSection { InitialData, PersonData, RussianIncome, ForeignIncome, BusinessIncome, Deduction };

struct TSectionEntry {
  TSection Section;
  QString ButtonName;  // object name of the left-column button
  QString Caption;
  QString Hint;
  TGlyphArt Art;
  QString FrameName;  // object name of the section's frame
  QString HelpTopic;  // the section's page in the help (help_topics.h)
  // The button is enabled while the declaration declares one of these income
  // kinds (bits of mTDeclaration::Sections()); 0: always.
  uint8_t EnabledBy = 0;
  // A plain section: its frame and the whole check's code that leads to it.
  TFrameFactory Create{};
  uint16_t CheckSection = 0;
  // A host section: its sub-frames in button order (Create stays empty).
  std::vector<TSubFrameEntry> SubFrames{};
  int SubGlyphSize = 34;
  bool FreeOldFirst = false;  // the host frees a sub-frame before making the next
  // Runs after the section has been entered by its button, still under
  // FrameSwitching (e.g. focus a list and select its first row).
  std::function<void(TThinkingFrame&)> Entered{};
};

const std::vector<TSectionEntry>& SectionTable();
const TSectionEntry& SectionEntry(TSection section);

bool SectionEnabled(const TSectionEntry& entry, uint8_t sections);

// The section's frame (a host with its first sub-frame for a host section),
// named FrameName and tagged with its section.
TThinkingFrame* CreateSectionFrame(TSection section, QWidget* owner, TFrameContext& context);
// The section a frame made by CreateSectionFrame belongs to.
TSection FrameSection(const QWidget* frame);

// Where a fault of the whole check's section code leads: the section, and
// the host's sub-frame index (-1 for a plain section).
struct TCheckTarget {
  TSection Section;
  int SubIndex = -1;
};
std::optional<TCheckTarget> CheckTarget(uint16_t checkSection);
