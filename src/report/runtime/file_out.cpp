/*
 * Connects the declaration export to Qt dialogs. QtFileOutPrompts supplies a folder chooser and a
 * plain notice box. RunFileOut gives ExportDeclaration a callback that asks for the folder only
 * when the export calls it, and turns the chosen QString into a filesystem path.
 */
#include "report/runtime/file_out.h"

#include <QFileDialog>
#include <QMessageBox>
#include <filesystem>

#include "report/export/declaration_export.h"

kTFileOutPrompts QtFileOutPrompts() {
  kTFileOutPrompts p;
  p.chooseDirectory = [](QWidget* owner) -> std::optional<QString> {
    const QString dir = QFileDialog::getExistingDirectory(owner, QStringLiteral("Фиснар"));
    // A cancelled dialog returns an empty string, which reaches the export as nullopt.
    if (dir.isEmpty()) return std::nullopt;
    return dir;
  };
  p.showMessage = [](QWidget* owner, const QString& message) {
    // A plain notice with an OK button: no icon, as for every non-error message.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Фиснар"), message, QMessageBox::Ok,
                    owner);
    box.exec();
  };
  return p;
}

bool RunFileOut(QWidget* owner, const uint8_t* block, uint32_t size,
                const kTFileOutPrompts& prompts) {
  const std::string message = ExportDeclaration(
      block, size, [&]() -> std::optional<std::filesystem::path> {
        std::optional<QString> dir = prompts.chooseDirectory(owner);
        if (!dir) return std::nullopt;
        return std::filesystem::path(dir->toStdString());
      });
  // A non-empty message from the export is shown and counts as success. An empty one is reported
  // as no directory chosen, and the call returns false.
  if (!message.empty()) {
    prompts.showMessage(owner, QString::fromStdString(message));
    return true;
  }
  prompts.showMessage(owner, QStringLiteral("Директория не выбрана. "));
  return false;
}
