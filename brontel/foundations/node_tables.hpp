// Hash tables keyed by one or two node addresses, for walks that must take a shared node once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Brontel::Node_Tables {

// A key of one address, and of a pair of them.
struct One_Node {
  const void* A;
  bool operator==(const One_Node&) const = default;
  std::uint64_t Hash() const { return reinterpret_cast<std::uintptr_t>(A) * 0x9E3779B97F4A7C15u; }
};
struct Two_Nodes {
  const void* A;
  const void* B;
  bool operator==(const Two_Nodes&) const = default;
  std::uint64_t Hash() const {
    return (reinterpret_cast<std::uintptr_t>(A) * 0xC2B2AE3D27D4EB4Fu + reinterpret_cast<std::uintptr_t>(B)) *
           0x9E3779B97F4A7C15u;
  }
};

// Open addressing over a power-of-two array, grown at half load. The first
// entries live in the table itself, so a walk over a small type allocates
// nothing. An entry whose first address is null is free: a key's first
// address must never be null.
template <class Key, class Value>
class Table {
 public:
  Table() = default;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // The value stored under the key; null when there is none. The pointer is
  // good until the next Insert.
  Value* Find(const Key& key) {
    if (Count == 0) return nullptr;
    for (std::size_t i = Slot(key);; i = (i + 1) & (Capacity - 1)) {
      Entry& e = Slots[i];
      if (e.K.A == nullptr) return nullptr;
      if (e.K == key) return &e.V;
    }
  }

  // Stores the value under the key. Precondition: the key is not stored.
  void Insert(const Key& key, const Value& v) {
    if (Capacity == 0) {  // the inline entries are cleared only when first used
      Inline.fill(Entry{Key{}, Value()});
      Slots = Inline.data();
      Capacity = Inline.size();
    }
    if (2 * (Count + 1) > Capacity) Grow();
    Place(Entry{key, v});
    ++Count;
  }

  // Stores the key with a default value; false when it was already there.
  bool Insert_New(const Key& key) {
    if (Find(key) != nullptr) return false;
    Insert(key, Value());
    return true;
  }

 private:
  struct Entry {
    Key K;
    Value V;
  };

  // The product's high bits: its low ones depend only on the addresses' low
  // bits, which nodes of one size share.
  std::size_t Slot(const Key& key) const { return static_cast<std::size_t>(key.Hash() >> Shift); }

  void Place(const Entry& entry) {
    std::size_t i = Slot(entry.K);
    while (Slots[i].K.A != nullptr) i = (i + 1) & (Capacity - 1);
    Slots[i] = entry;
  }

  void Grow() {
    const Entry* old = Slots;
    const std::size_t old_capacity = Capacity;
    std::unique_ptr<Entry[]> bigger(new Entry[2 * old_capacity]());
    std::unique_ptr<Entry[]> previous = std::move(Heap);
    Heap = std::move(bigger);
    Slots = Heap.get();
    Capacity = 2 * old_capacity;
    --Shift;
    for (std::size_t i = 0; i < old_capacity; ++i)
      if (old[i].K.A != nullptr) Place(old[i]);
  }

  std::array<Entry, 32> Inline;  // 2^5 slots
  std::unique_ptr<Entry[]> Heap;
  Entry* Slots = nullptr;
  std::size_t Capacity = 0;
  std::size_t Count = 0;
  int Shift = 64 - 5;  // 2^(64 - Shift) slots
};

}  // namespace Brontel::Node_Tables
