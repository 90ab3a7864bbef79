#pragma once
// The program's command line: an optional "-p" (any case) and the document
// to open. GNU-style options are answered before any window exists.

#include <QString>
#include <QStringList>
#include <optional>

// The document named by the arguments (without the program name): with one
// or two arguments, the second when the first is "-p" in any case, else the
// first. No argument or more than two: none.
std::optional<QString> DocumentArgument(const QStringList& arguments);

struct TCommandLine {
  enum class TAction { Run, Help, Version, Error };
  TAction Action = TAction::Run;
  QStringList Arguments;  // what is left for DocumentArgument
  QString GrabDir;        // --grab=DIR
  QString Error;
};

// Takes out the long options: --help, --version, --grab=DIR. A lone "--"
// ends the options, so a document named "--help" can still be opened.
TCommandLine ParseCommandLine(const QStringList& arguments);

QString UsageText();
QString VersionText();
