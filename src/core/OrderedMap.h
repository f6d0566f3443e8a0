// A small map that enumerates in insertion order, as the game's weighted tables and the save file's key/value map need.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

// Weighted draws and the serialised key/value lists depend on the order entries were added, so a
// hash or tree map will not do. The maps are small (a level's enemy weights, the save file's
// keys), so lookups are a linear scan of a vector of pairs; keys need only operator==.
template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;
    using iterator = typename std::vector<Entry>::iterator;

    OrderedMap() = default;
    // Later repeats of a key are dropped, as Add does.
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) Add(e.first, e.second);
    }

    // False, leaving the map unchanged, when the key is already present.
    bool Add(const K& key, V value) {
        if (Contains(key)) return false;
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    // Replaces the value of a present key in place (its position is kept), or appends.
    void Set(const K& key, V value) {
        if (V* v = Find(key)) *v = std::move(value);
        else entries_.emplace_back(key, std::move(value));
    }
    // The value of a present key, or a new default value appended under it.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        return entries_.emplace_back(key, V{}).second;
    }
    bool Remove(const K& key) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }

    const V* Find(const K& key) const {
        for (const Entry& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(std::size_t n) { entries_.reserve(n); }
    void clear() { entries_.clear(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> entries_;
};
