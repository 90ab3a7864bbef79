#pragma once
// The body of FileOut with its two questions to the user behind a seam, so a
// test can answer them.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

struct kTFileOutPrompts {
  // The directory for the file; nullopt when the user cancelled.
  std::function<std::optional<QString>(QWidget* owner)> chooseDirectory;
  // Shows the outcome, captioned "Фиснар".
  std::function<void(QWidget* owner, const QString& message)> showMessage;
};

// The real dialogs: the folder chooser titled "Фиснар" and a message box.
kTFileOutPrompts QtFileOutPrompts();

bool RunFileOut(QWidget* owner, const uint8_t* block, uint32_t size,
                const kTFileOutPrompts& prompts);
