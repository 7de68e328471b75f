#include "data/IdMap.h"

#include <bit>
#include <utility>

namespace {

constexpr std::size_t firstSlots = 16;

}  // namespace

// Multiplying by 2^64 divided by the golden ratio spreads ids that come in order, or in any other pattern, over the
// top bits.
std::size_t IdMap::home(int id_) const {
  return static_cast<std::size_t>(
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id_)) * UINT64_C(0x9E3779B97F4A7C15)) >> _shift);
}

std::size_t IdMap::slotOf(int id_) const {
  const std::size_t mask = _slots.size() - 1;
  std::size_t at = home(id_);
  while (_slots[at].value >= 0 && _slots[at].id != id_) at = (at + 1) & mask;
  return at;
}

int IdMap::find(int id_) const {
  if (_slots.empty()) return -1;
  const Slot& slot = _slots[slotOf(id_)];
  return slot.value >= 0 ? slot.value : -1;
}

bool IdMap::insert(int id_, int value_) {
  if (find(id_) >= 0) return false;
  assign(id_, value_);
  return true;
}

void IdMap::assign(int id_, int value_) {
  if (4 * (_size + 1) > 3 * _slots.size()) grow();
  Slot& slot = _slots[slotOf(id_)];
  if (slot.value < 0) ++_size;
  slot = {id_, value_};
}

// The ids after the freed slot that probed past it move back into it, so that every probe still ends at a free slot
// only after it has passed its id.
bool IdMap::erase(int id_) {
  if (_slots.empty()) return false;
  const std::size_t mask = _slots.size() - 1;
  std::size_t freed = slotOf(id_);
  if (_slots[freed].value < 0) return false;
  _slots[freed].value = -1;
  --_size;
  for (std::size_t at = (freed + 1) & mask; _slots[at].value >= 0; at = (at + 1) & mask) {
    const std::size_t wanted = home(_slots[at].id);
    // The slot stays where it is when its home lies cyclically after the freed slot, up to the slot itself.
    const bool staysPut = freed <= at ? (freed < wanted && wanted <= at) : (freed < wanted || wanted <= at);
    if (staysPut) continue;
    _slots[freed] = _slots[at];
    _slots[at].value = -1;
    freed = at;
  }
  return true;
}

void IdMap::closeGap(int removed_) {
  for (Slot& slot : _slots) {
    if (slot.value > removed_) --slot.value;
  }
}

void IdMap::grow() {
  const std::size_t slots = _slots.empty() ? firstSlots : 2 * _slots.size();
  std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(slots, Slot{0, -1}));
  _shift = 64 - std::countr_zero(slots);
  _size = 0;
  for (const Slot& slot : old) {
    if (slot.value >= 0) assign(slot.id, slot.value);
  }
}
