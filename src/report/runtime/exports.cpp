// The exports of libfisblank.so. Each call prepares everything from the
// block it is given and leaves nothing behind.

#include <QApplication>
#include <cstring>
#include <memory>

#include "report/model/summary_text.h"
#include "report/runtime/file_out.h"
#include "report/runtime/fisblank_api.h"
#include "report/runtime/form_preview.h"
#include "report/runtime/print_form.h"
#include "report/runtime/report_session.h"

namespace {

// The program calls with its QApplication running. A caller without one (a
// tool, a test) gets one for the duration of the call only.
class kTApplicationGuard {
 public:
  kTApplicationGuard() {
    if (QApplication::instance() == nullptr) own_ = std::make_unique<QApplication>(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[9] = "fisblank";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> own_;
};

}  // namespace

extern "C" bool Report(const uint8_t* Block, uint32_t Size, int32_t Mode) {
  const bool printAllowed = (Mode & 0xFF) == 1;
  kTApplicationGuard app;
  // The whole preparation comes first: a damaged block fails before any window.
  const kTReportSession session(Block, Size);
  TMyFormPreview preview(session, printAllowed);
  preview.StartPreview();
  preview.exec();
  preview.RethrowFailure();
  return true;
}

extern "C" bool PrintReport(const uint8_t* Block, uint32_t Size) {
  kTApplicationGuard app;
  const kTReportSession session(Block, Size);
  RunPrintRoutine(session, nullptr);
  return true;
}

extern "C" bool FileOut(void* Owner, const uint8_t* Block, uint32_t Size) {
  kTApplicationGuard app;
  return RunFileOut(static_cast<QWidget*>(Owner), Block, Size, QtFileOutPrompts());
}

extern "C" uint32_t SummaryLines(const uint8_t* Block, uint32_t Size, char* Text,
                                 uint32_t Capacity) {
  // The same preparation as the form's: the summaries the bar shows are the
  // ones the printed form and the export carry.
  const kTReportSession session(Block, Size);
  const std::string text = SummaryText(session.Log(), session.Sums());
  const auto length = static_cast<uint32_t>(text.size());
  if (Text != nullptr && length < Capacity) std::memcpy(Text, text.c_str(), text.size() + 1);
  return length;
}
