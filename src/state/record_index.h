// Keeps the store's maps in step with its lists.
#pragma once

#include <set>

#include "records/record_map.h"

namespace fk {

// The id under which the store files a record.
template <class T>
auto KeyOf(const T& record) {
  if constexpr (requires { record.monsterId(); }) {
    return record.monsterId();
  } else if constexpr (requires { record.itemId(); }) {
    return record.itemId();
  } else if constexpr (requires { record.companionId(); }) {
    return record.companionId();
  } else if constexpr (requires { record.offersListType; }) {
    return record.offersListType;
  } else {
    return record.id;
  }
}

template <class T>
bool HasRepeatedId(const RecordList<T>& list) {
  std::set<decltype(KeyOf(*list.front()))> seen;
  return std::ranges::any_of(list, [&](const auto& record) { return !seen.insert(KeyOf(*record)).second; });
}

// Refills the map in list order. Of records with one id only the first stays in the list; gives how many were dropped.
template <class T, class Key>
size_t Reindex(RecordList<T>& list, RecordMap<T, Key>& map) {
  map.clear();
  return std::erase_if(list, [&](const auto& record) { return !map.Add(KeyOf(*record), record); });
}

template <class T, class Key>
void ReplaceRecords(RecordList<T>& list, RecordMap<T, Key>& map, RecordList<T> records) {
  list = std::move(records);
  Reindex(list, map);
}

// At the end of the list. False, with nothing changed, when the id is taken.
template <class T, class Key>
bool AddRecord(RecordList<T>& list, RecordMap<T, Key>& map, const std::shared_ptr<T>& record) {
  if (!map.Add(KeyOf(*record), record)) return false;
  list.push_back(record);
  return true;
}

// False when there was no such record.
template <class T, class Key>
bool RemoveRecord(RecordList<T>& list, RecordMap<T, Key>& map, const Key& key) {
  map.erase(key);
  return std::erase_if(list, [&](const auto& record) { return KeyOf(*record) == key; }) > 0;
}

}  // namespace fk
