#pragma once
// Which help page belongs to which screen. F1 opens the page of the screen or
// dialog that holds the keyboard focus: a section frame carries its page
// (from the section table, set when the frame is made), a dialog is found by
// its class in the dialog table below, and anything else takes the page of
// the window around it. The pages are the files of the help folder, compiled
// into Fisnar.chm.

#include <QString>
#include <vector>

class QWidget;

namespace help_topic {
// The start page: the help's contents, shown by "Справка" and where no
// screen has a page of its own.
inline const QString kStart = QStringLiteral("runprogramm.htm");
inline const QString kIndex = QStringLiteral("index.htm");
}  // namespace help_topic

// A dialog's page, by the dialog's class name.
struct TDialogHelp {
  const char* ClassName;
  QString Topic;
};
const std::vector<TDialogHelp>& DialogHelpTopics();

// Gives widget (a frame, a dialog) its own page.
void SetHelpTopic(QWidget* widget, const QString& topic);

// The page of the screen widget belongs to: its own, or that of the nearest
// widget around it that has one, up to its window (a dialog's page by its
// class); empty when none has.
QString HelpTopicOf(const QWidget* widget);
