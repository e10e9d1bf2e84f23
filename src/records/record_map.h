// The two collections of shared records. Neither holds a null.
#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace fk {

template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;

// Records by id, walked as (id, record) pairs in the order in which they were added. Catalogues hold tens of entries,
// so a search is a plain scan.
template <class T, class Key = int>
class RecordMap {
 public:
  using key_type = Key;
  using mapped_type = std::shared_ptr<T>;
  using value_type = std::pair<Key, mapped_type>;

  // Null when there is no such record.
  mapped_type Find(const Key& key) const {
    const auto entry = Locate(entries_, key);
    return entry == entries_.end() ? nullptr : entry->second;
  }

  // Changes nothing and returns false when the key is taken.
  bool Add(const Key& key, mapped_type record) {
    if (contains(key)) return false;
    entries_.emplace_back(key, std::move(record));
    return true;
  }

  // As in the standard maps.
  const mapped_type& at(const Key& key) const {
    const auto entry = Locate(entries_, key);
    if (entry == entries_.end()) throw std::out_of_range("no record has this id");
    return entry->second;
  }
  void insert_or_assign(const Key& key, mapped_type record) {
    if (!Add(key, record)) Locate(entries_, key)->second = std::move(record);
  }
  void erase(const Key& key) {
    if (contains(key)) entries_.erase(Locate(entries_, key));
  }
  bool contains(const Key& key) const { return Locate(entries_, key) != entries_.end(); }
  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  static auto Locate(auto& entries, const Key& key) {
    return std::find_if(entries.begin(), entries.end(), [&](const value_type& entry) { return entry.first == key; });
  }

  std::vector<value_type> entries_;
};

}  // namespace fk
