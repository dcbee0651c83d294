// A map that enumerates in insertion order, as tables and record caches must (rows keep file order).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <utility>

// Entries live in a deque, so references to stored values stay valid while more are added;
// replacing the value of a key keeps the key's place and its value's address.
template <typename TKey, typename TValue>
class OrderedMap {
 public:
  using value_type = std::pair<const TKey, TValue>;
  using const_iterator = typename std::deque<value_type>::const_iterator;

  // Adds the entry unless the key is taken; returns whether it was added.
  bool TryAdd(const TKey& key, TValue value) {
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (!added) return false;
    entries_.emplace_back(key, std::move(value));
    return true;
  }

  // Adds the entry, or replaces the value already stored under the key (keeping its place).
  TValue& InsertOrAssign(const TKey& key, TValue value) {
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) return entries_.emplace_back(key, std::move(value)).second;
    TValue& slot = entries_[it->second].second;
    slot = std::move(value);
    return slot;
  }

  template <typename K>
  const TValue* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  template <typename K>
  bool Contains(const K& key) const {
    return index_.find(key) != index_.end();
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

 private:
  std::deque<value_type> entries_;
  std::map<TKey, std::size_t, std::less<>> index_;
};
