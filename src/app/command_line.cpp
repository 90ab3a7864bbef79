/*
 * Turns the arguments into an action. ParseCommandLine strips the long options and leaves the rest
 * in Arguments, and DocumentArgument then reduces those to at most one document path. UsageText
 * and VersionText give the texts for --help and --version.
 */
#include "app/command_line.h"

std::optional<QString> DocumentArgument(const QStringList& arguments) {
  // A lone argument is the document even when it is "-p". For example, ["-P","a.dcl"] gives
  // "a.dcl" and ["x.dcl","y.dcl"] gives "x.dcl".
  if (arguments.size() == 1) return arguments[0];
  if (arguments.size() == 2)
    return arguments[0].toLower() == QLatin1String("-p") ? arguments[1] : arguments[0];
  return std::nullopt;
}

TCommandLine ParseCommandLine(const QStringList& arguments) {
  TCommandLine result;
  bool options = true;
  for (const QString& a : arguments) {
    // After "--", every later argument, even "--help", goes to Arguments.
    if (options && a == QLatin1String("--")) {
      options = false;
    } else if (options && a == QLatin1String("--help")) {
      // --help and --version return at once, so later arguments, even unknown options, go
      // unchecked.
      result.Action = TCommandLine::TAction::Help;
      return result;
    } else if (options && a == QLatin1String("--version")) {
      result.Action = TCommandLine::TAction::Version;
      return result;
    } else if (options && a.startsWith(QLatin1String("--grab="))) {
      // mid(7) drops the seven characters of "--grab=". A repeated option keeps the last
      // directory.
      result.GrabDir = a.mid(7);
    } else if (options && a.startsWith(QLatin1String("--"))) {
      result.Action = TCommandLine::TAction::Error;
      result.Error = QStringLiteral("fisnar: unrecognized option '%1'\n"
                                    "Try 'fisnar --help' for more information.\n").arg(a);
      return result;
    } else {
      // Single-dash arguments such as "-p" land here for DocumentArgument.
      result.Arguments << a;
    }
  }
  return result;
}

QString UsageText() {
  return QStringLiteral(
      "Usage: fisnar [-p] [FILE.dcl]\n"
      "Prepare the personal income tax declaration 3-NDFL for the year 2002.\n"
      "\n"
      "  -p FILE.dcl    open the declaration FILE.dcl at start (-p may be left out)\n"
      "      --grab=DIR save pictures of the main window and of its first section\n"
      "                 into DIR as PNG files, then quit\n"
      "      --help     display this help and exit\n"
      "      --version  output version information and exit\n"
      "\n"
      "Without a display, use fisblank to preview, print or export a declaration.\n");
}

QString VersionText() {
  return QStringLiteral("fisnar (Фиснар) 0.1.0\n");
}
