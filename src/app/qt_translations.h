#pragma once
// Qt's own texts (the buttons of message boxes, the file, folder and print
// dialogs, the calendar's tips) come from Qt's translation files. The program
// speaks only Russian, so it loads Qt's Russian texts whatever the user's
// locale: a save prompt reading "Yes/No/Cancel" under Russian captions would
// look broken.
#include <QString>

class QCoreApplication;

// Where Qt's translation files are looked for: Qt's own translations folder
// (Debian's qt6-translations-l10n installs them there).
QString QtTranslationsDir();

// Installs Qt's Russian translations into app; false when they are missing
// (Qt's dialogs then read English, nothing else changes).
bool InstallRussianQtTranslations(QCoreApplication& app, const QString& dir = QtTranslationsDir());
