#pragma once
// mTRecordList: an ordered list of records the declaration owns. Records are
// held by pointer, so a reference from Get stays valid while other records are
// added or deleted.
//
// Limit: at most kMaxRecords records. Stored stream names number records with
// exactly three digits, and the size estimate counts three; a thousand-and-first
// record could not be stored. Add on a full list throws mEMemoryAllocate
// (model_code::kListFull) and leaves the list unchanged, so an entry form can
// show the message and carry on. Get and Delete with a bad index throw
// std::out_of_range (a program error, never the user's).

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/context_code.h"

inline constexpr int kMaxRecords = 1000;

namespace model_msg {
inline constexpr const char* kListFull = "В списке может быть не более 1000 записей.";
}

// Throws the list-full error when count records already fill a list.
inline void RequireRoomForRecord(size_t count) {
  if (count >= static_cast<size_t>(kMaxRecords))
    throw mEMemoryAllocate(model_msg::kListFull, model_code::kListFull);
}

template <class T>
class mTRecordList {
 public:
  int Add() {
    RequireRoomForRecord(items_.size());
    items_.push_back(std::make_unique<T>());
    return static_cast<int>(items_.size()) - 1;
  }
  T& Get(int index) { return *items_.at(Checked(index)); }
  const T& Get(int index) const { return *items_.at(Checked(index)); }
  void Delete(int index) { items_.erase(items_.begin() + static_cast<ptrdiff_t>(Checked(index))); }
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  size_t Checked(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= items_.size())
      throw std::out_of_range("record index " + std::to_string(index) + " out of range");
    return static_cast<size_t>(index);
  }
  std::vector<std::unique_ptr<T>> items_;
};

// A list the declaration has only while its section is on: the record at
// index, or nullptr when there is no list or no such record; and the count,
// 0 without a list.
template <class T>
T* RecordAt(mTRecordList<T>* list, int index) {
  return list && index >= 0 && index < list->Count() ? &list->Get(index) : nullptr;
}
template <class T>
int RecordCount(const mTRecordList<T>* list) {
  return list ? list->Count() : 0;
}
