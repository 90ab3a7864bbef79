// fisnar: the program. Everything but start-up lives in fis_app and fis_entry.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/form_main.h"
#include "app/qt_translations.h"
#include "app/settings.h"
#include "app/start_splash.h"
#include "base/heap_tuning.h"
#include "fisnar/fisblank_library.h"

namespace {

bool HasDisplay() {
  return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
         qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

// Saves pictures of the main window and of the section it shows, for
// documentation and for checking the screens without a person at them.
int Grab(TFormMain& window, const QString& dir) {
  QDir().mkpath(dir);
  const bool ok =
      window.grab().save(QDir(dir).filePath(QStringLiteral("main-window.png"))) &&
      window.PnlFormContainer->grab().save(QDir(dir).filePath(QStringLiteral("initial-data.png")));
  return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char* argv[]) {
  heap_tuning::KeepFreedMemory();
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const TCommandLine command = ParseCommandLine(arguments);
  switch (command.Action) {
    case TCommandLine::TAction::Help:
      std::fputs(UsageText().toLocal8Bit().constData(), stdout);
      return EXIT_SUCCESS;
    case TCommandLine::TAction::Version:
      std::fputs(VersionText().toLocal8Bit().constData(), stdout);
      return EXIT_SUCCESS;
    case TCommandLine::TAction::Error:
      std::fputs(command.Error.toLocal8Bit().constData(), stderr);
      return 2;
    case TCommandLine::TAction::Run:
      break;
  }
  if (!HasDisplay()) {
    std::fputs(
        "fisnar: no display to show the window on (DISPLAY is not set).\n"
        "To preview, print or export a declaration without one, use fisblank.\n",
        stderr);
    return EXIT_FAILURE;
  }

  QApplication app(argc, argv);
  // No display name: the platform would append " — Фиснар" to every window
  // title, and each window already carries the caption it is designed with.
  QApplication::setApplicationName(QStringLiteral("Фиснар"));
  QApplication::setOrganizationName(QStringLiteral("Вектран ТАРК России"));
  if (!InstallRussianQtTranslations(app))
    std::fputs(
        "fisnar: Qt's Russian translations (qtbase_ru.qm, package qt6-translations-l10n) "
        "are missing; Qt's own dialogs will read English.\n",
        stderr);

  const bool grabbing = !command.GrabDir.isEmpty();
  const bool showSplash =
      !grabbing && TSettings().ReadBool(setting_name::kShowSplash).value_or(true);
  TfmStart splash(showSplash ? 3000 : 0);
  if (showSplash) {
    splash.show();
    splash.activateWindow();
    splash.repaint();
    QApplication::processEvents();
  }

  TFisblankLibrary library;
  TFormMain window(command.Arguments, &library);
  // The splash stays at least its three seconds, and until the window
  // exists, unless a key or a click sent it away.
  splash.WaitUntilElapsed();
  splash.hide();
  window.show();
  // The splash had the focus: the window takes it over, so that typing can
  // start at once (a display without a window manager gives it to no one).
  window.activateWindow();
  if (grabbing) {
    QApplication::processEvents();
    return Grab(window, command.GrabDir);
  }
  // After a crash or a kill, the unsaved changes of the last session.
  window.OfferRecovery();
  return app.exec();
}
