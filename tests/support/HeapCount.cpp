#include "tests/support/HeapCount.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

std::size_t heapInUse = 0;
std::size_t heapPeak = 0;

}  // namespace

std::size_t HeapCount::inUse() {
  return heapInUse;
}

std::size_t HeapCount::peak() {
  return heapPeak;
}

void HeapCount::resetPeak() {
  heapPeak = heapInUse;
}

// In a module of their own, so that the compiler sees no caller's allocation through them.
void* operator new(std::size_t size_) {
  void* const block = std::malloc(size_);
  if (block == nullptr) throw std::bad_alloc();
  heapInUse += malloc_usable_size(block);
  if (heapInUse > heapPeak) heapPeak = heapInUse;
  return block;
}

void operator delete(void* block_) noexcept {
  heapInUse -= malloc_usable_size(block_);  // 0 for no block
  std::free(block_);
}

void operator delete(void* block_, std::size_t /*size_*/) noexcept {
  operator delete(block_);
}
