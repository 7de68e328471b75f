#ifndef BANK_DATA_ID_MAP_H
#define BANK_DATA_ID_MAP_H

#include <cstddef>
#include <cstdint>
#include <vector>

// A map from user ids to numbers that are never negative (a position in the account list, a page of the account
// file), at 8 bytes a slot: open addressing with linear probing, at most three slots in four taken. A lookup, an
// insertion and an erasure cost the same whether it holds a thousand ids or a million.
class IdMap {
 public:
  int find(int id_) const;           // -1 when the id is not here
  bool insert(int id_, int value_);  // false, and nothing changes, when the id is here already
  void assign(int id_, int value_);  // inserts, or replaces the value of an id that is here
  bool erase(int id_);
  // Every value above removed_ moves down by one, as the positions after an entry removed from a list do.
  void closeGap(int removed_);
  std::size_t size() const { return _size; }
  // Hands visit_ each id and its value, in no particular order.
  template <typename Visit>
  void forEach(Visit visit_) const {
    for (const Slot& slot : _slots) {
      if (slot.value >= 0) visit_(slot.id, slot.value);
    }
  }

 private:
  struct Slot {
    int id;
    int value;  // -1: the slot is free
  };

  std::size_t home(int id_) const;
  std::size_t slotOf(int id_) const;  // the id's slot, or the free slot where its probe ends
  void grow();

  std::vector<Slot> _slots;  // a power of two of them, or none
  std::size_t _size = 0;
  int _shift = 64;  // the hash keeps the top 64 - _shift bits
};

#endif  // BANK_DATA_ID_MAP_H
