// Hash tables keyed by one or two node addresses, for walks that must take a shared node once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brontel::Node_Tables {

// Open addressing over a power-of-two array, grown at half load, so a walk
// pays one allocation per doubling and none for a lookup. A key is one
// address, or two for a pair; an entry with a null first address is free,
// so the first address of a key must never be null.
template <class Value>
class Table {
 public:
  // The value stored under the key; null when there is none. The pointer is
  // good until the next Insert.
  Value* Find(const void* a, const void* b = nullptr) {
    if (Entries.empty()) return nullptr;
    for (std::size_t i = Slot(a, b);; i = (i + 1) & Mask()) {
      Entry& e = Entries[i];
      if (e.A == nullptr) return nullptr;
      if (e.A == a && e.B == b) return &e.V;
    }
  }

  // Stores the value under the key. Precondition: the key is not stored.
  void Insert(const void* a, const void* b, const Value& v) {
    if (2 * (Count + 1) > Entries.size()) Grow();
    Place(Entry{a, b, v});
    ++Count;
  }

  // Stores the key with a default value; false when it was already there.
  bool Insert_New(const void* a, const void* b = nullptr) {
    if (Find(a, b) != nullptr) return false;
    Insert(a, b, Value());
    return true;
  }

 private:
  struct Entry {
    const void* A;
    const void* B;
    Value V;
  };

  std::size_t Mask() const { return Entries.size() - 1; }

  std::size_t Slot(const void* a, const void* b) const {
    std::uint64_t h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(a)) * 0x9E3779B97F4A7C15u;
    h ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(b)) * 0xC2B2AE3D27D4EB4Fu;
    h ^= h >> 31;
    return static_cast<std::size_t>(h) & Mask();
  }

  void Place(const Entry& entry) {
    std::size_t i = Slot(entry.A, entry.B);
    while (Entries[i].A != nullptr) i = (i + 1) & Mask();
    Entries[i] = entry;
  }

  void Grow() {
    std::vector<Entry> old(Entries.empty() ? 32 : 2 * Entries.size(), Entry{nullptr, nullptr, Value()});
    old.swap(Entries);
    for (const Entry& e : old)
      if (e.A != nullptr) Place(e);
  }

  std::vector<Entry> Entries;
  std::size_t Count = 0;
};

}  // namespace Brontel::Node_Tables
