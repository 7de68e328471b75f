#include "tests/support/AllocationFailure.h"

#include <cstdlib>
#include <new>

namespace {

std::size_t allocations = 0;
std::optional<std::size_t> failing;
bool failingAfter = false;
bool hasFailed = false;

}  // namespace

void AllocationFailure::plan(std::optional<std::size_t> failing_, bool andAfter_) {
  allocations = 0;
  failing = failing_;
  failingAfter = andAfter_;
  hasFailed = false;
}

std::size_t AllocationFailure::count() {
  return allocations;
}

bool AllocationFailure::failed() {
  return hasFailed;
}

// In a module of their own, so that the compiler sees no caller's allocation through them. The other forms of new
// (arrays, nothrow) come here too; those with an alignment of their own do not, and nothing of ours asks for one.
void* operator new(std::size_t size_) {
  const std::size_t number = allocations++;
  if (failing && (number == *failing || (failingAfter && number > *failing))) {
    hasFailed = true;
    throw std::bad_alloc();
  }
  if (void* const block = std::malloc(size_ == 0 ? 1 : size_)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block_) noexcept {
  std::free(block_);
}

void operator delete(void* block_, std::size_t /*size_*/) noexcept {
  std::free(block_);
}
