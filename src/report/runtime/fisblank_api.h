#pragma once
// The report library's interface to the program: preview, print and export a
// declaration handed over as a document block in memory, and its summary
// lines for the program's running result.
//
// The block belongs to the caller and must stay valid for the whole call; the
// library reads only the Size bytes from Block, only during the call, and
// keeps nothing of it (nor any other state) after the call returns. Every call
// builds the report model and all summaries from the block anew.
//
// Calls are blocking and must come from the thread that runs the program's
// QApplication; any window the call opens is closed before it returns.
//
// Errors are C++ exceptions that leave the call (program and library are
// built with the same compiler); catch std::exception and show what():
//   mEPrivBase and its family (storage/storage_errors.h) for a block that is
//     not a document or is damaged, e.g. ErrorCode 71 when the block does not
//     start with "DLSG" (raised before any window is shown);
//   EConvertError for a malformed number in the block;
//   std::runtime_error for a summary outside the supported range, a printer
//     that cannot be started, or an export file that cannot be written.

#include <stdint.h>

#if defined(FISBLANK_BUILDING)
#define FISBLANK_API __attribute__((visibility("default")))
#else
#define FISBLANK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Preview of the printed form; printing from the preview only when Mode is 1
// (its low 8 bits). Returns true after the preview window was closed.
FISBLANK_API bool Report(const uint8_t* Block, uint32_t Size, int32_t Mode);

// The print dialog (pages 1 to the total page count) and printing of the
// chosen pages, without a preview. The result carries no meaning.
FISBLANK_API bool PrintReport(const uint8_t* Block, uint32_t Size);

// Writes the electronic declaration into a directory the user chooses and
// reports the outcome in a message box owned by Owner (a QWidget*, may be
// null). False when the user chose no directory.
FISBLANK_API bool FileOut(void* Owner, const uint8_t* Block, uint32_t Size);

// Every summary line of the declaration, as the text `fisblank summary`
// prints: one "<key> <value>" a line, UTF-8, money with four decimals and
// ".". Shows nothing and needs no QApplication, so the program can follow
// each edit with it. Copies the text and a closing NUL into Text when
// Capacity holds both (Text may be null when Capacity is 0) and returns the
// text's length without the NUL either way: a result of Capacity or more
// means "call again with a larger buffer".
FISBLANK_API uint32_t SummaryLines(const uint8_t* Block, uint32_t Size, char* Text,
                                   uint32_t Capacity);

#ifdef __cplusplus
}
#endif
