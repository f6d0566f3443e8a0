// A small map that enumerates in insertion order, as the game's weighted tables and the save file's key/value map need.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

// Weighted draws and the serialised key/value lists depend on the order entries were added, so
// entries live in a vector of pairs. Keys need only operator==; keys that can be hashed (strings:
// the save file's keys, which a damaged or edited file may hold by the hundred thousand) are also
// indexed, so a lookup does not scan the entries.
template <class K, class V>
class OrderedMap {
    static constexpr bool kIndexed = requires(const K& k) {
        { std::hash<K>{}(k) } -> std::convertible_to<std::size_t>;
    };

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
        Append(key, std::move(value));
        return true;
    }
    // Replaces the value of a present key in place (its position is kept), or appends.
    void Set(const K& key, V value) {
        if (V* v = Find(key)) *v = std::move(value);
        else Append(key, std::move(value));
    }
    // The value of a present key, or a new default value appended under it.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        return Append(key, V{});
    }
    bool Remove(const K& key) {
        const std::size_t at = IndexOf(key);
        if (at == entries_.size()) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        if constexpr (kIndexed) {
            index_.erase(key);
            for (std::size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        }
        return true;
    }

    const V* Find(const K& key) const {
        const std::size_t at = IndexOf(key);
        return at == entries_.size() ? nullptr : &entries_[at].second;
    }
    V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(std::size_t n) {
        entries_.reserve(n);
        if constexpr (kIndexed) index_.reserve(n);
    }
    void clear() {
        entries_.clear();
        if constexpr (kIndexed) index_.clear();
    }

    // Values may be changed through these; keys must not (the index would no longer find them).
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    struct NoIndex {};

    // The position of `key`, or size() when absent.
    std::size_t IndexOf(const K& key) const {
        if constexpr (kIndexed) {
            const auto it = index_.find(key);
            return it == index_.end() ? entries_.size() : it->second;
        } else {
            const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
            return static_cast<std::size_t>(it - entries_.begin());
        }
    }
    V& Append(const K& key, V value) {
        if constexpr (kIndexed) index_.emplace(key, entries_.size());
        return entries_.emplace_back(key, std::move(value)).second;
    }

    std::vector<Entry> entries_;
    [[no_unique_address]] std::conditional_t<kIndexed, std::unordered_map<K, std::size_t>, NoIndex> index_;
};
