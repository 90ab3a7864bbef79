#pragma once
// The exception family of the document storage and the document layer.
//
// ErrorCode names the place that raised the error; ContextCode is 0 when
// raised and set by the document layer to the record and direction involved.
// The codes are diagnostic; users see only what(), a UTF-8 Russian message.

#include <cstdint>
#include <stdexcept>
#include <string>

class mEPrivBase : public std::runtime_error {
 public:
  mEPrivBase(const std::string& message, uint16_t errorCode)
      : std::runtime_error(message), ErrorCode(errorCode) {}
  uint16_t ErrorCode = 0;
  uint16_t ContextCode = 0;
};

#define FIS_STORAGE_ERROR(Name)                                                              \
  class Name : public mEPrivBase {                                                           \
   public:                                                                                   \
    Name(const std::string& message, uint16_t errorCode) : mEPrivBase(message, errorCode) {} \
  };

FIS_STORAGE_ERROR(mEMemoryAllocate)  // a buffer or the backing block cannot be obtained
FIS_STORAGE_ERROR(mEWriteStorage)    // a write on a read-only block
FIS_STORAGE_ERROR(mEBadStorage)      // the file cannot be opened or is not a document
FIS_STORAGE_ERROR(mEAlreadyCreated)  // a header written or read twice
FIS_STORAGE_ERROR(mEObjectAccess)    // a field operation before any header
FIS_STORAGE_ERROR(mEOpenStream)      // a stream name was not found
#undef FIS_STORAGE_ERROR

// The messages, exactly as the user sees them.
namespace storage_msg {
inline constexpr const char* kNoMemoryGiven = "Не выделена память.";
inline constexpr const char* kOutOfMemory = "Недостаточно свободной памяти.";
inline constexpr const char* kReadOnly = "Попытка записи в память только для чтения";
inline constexpr const char* kBadFormat =
    "Неправильный формат файла декларации, возможно, он поврежден.";
inline constexpr const char* kAlreadyCreated = "Объект уже был создан.";
inline constexpr const char* kNotInitialised = "Попытка доступа к неинициализированным данным.";
inline constexpr const char* kNoStream = "Попытка открытия несуществующего потока";
inline constexpr const char* kZeroLength =
    "Создаваемый файл отображения не может быть нулевой длины.";
inline constexpr const char* kNoMapping = "Не удается создать отображение файла.";
inline constexpr const char* kFieldTooLong =
    "Значение поля слишком длинное для записи в документ.";
// "Ошибка чтения файла: <name>\rВозможно, он занят или недоступен для чтения"
std::string CannotOpenFile(const std::string& fileName);
inline constexpr const char* kAmountRange =
    "Сумма вне диапазона, допустимого для расчета декларации.";
inline constexpr const char* kDateRange = "Дата вне диапазона, который может хранить документ.";
inline constexpr const char* kUnfinishedSave =
    "Сохранение этого документа было прервано, и файл остался недописанным.";
// "Сохранение файла <name> было прервано, и он остался недописанным.", then,
// when there is one, "\rКопия документа до этого сохранения: <copy>"
std::string UnfinishedSave(const std::string& fileName, const std::string& copy);
// "Недостаточно места на диске для сохранения файла: <name>"
std::string NoSpace(const std::string& fileName);
}  // namespace storage_msg

// The first four bytes of a document being written in place, "DLSG" once it
// is complete: a reader that finds them knows that the save was interrupted.
inline constexpr char kUnfinishedMagic[] = "DLS~";

// Codes this program adds to the documented ones: the block's bounds.
namespace storage_code {
inline constexpr uint16_t kWritePastEnd = 230;  // mEMemoryAllocate
inline constexpr uint16_t kReadPastEnd = 231;   // mEBadStorage (truncated or lying prefix)
inline constexpr uint16_t kFieldTooLong = 232;  // mEBadStorage (value over 9999 bytes)
inline constexpr uint16_t kNoSpace = 233;       // mEBadStorage: the disk is full while saving
inline constexpr uint16_t kAmountRange = 234;   // mEBadStorage: an amount no declaration can hold
inline constexpr uint16_t kShadowedStream = 235;  // mEBadStorage: a text would hide a stream
inline constexpr uint16_t kDateRange = 236;  // mEBadStorage: a date its stored form cannot hold
inline constexpr uint16_t kUnfinishedSave = 237;  // mEBadStorage: a save in place was interrupted
}  // namespace storage_code
