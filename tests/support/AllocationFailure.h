#ifndef BANK_TESTS_SUPPORT_ALLOCATION_FAILURE_H
#define BANK_TESTS_SUPPORT_ALLOCATION_FAILURE_H

#include <cstddef>
#include <optional>

// This program's own operator new, which fails on purpose where a test asks, as an allocation does when memory has
// run out (single-threaded). It replaces the global one, so a test that links it makes a program of its own.
class AllocationFailure {
 public:
  // From now on: allocations are counted from 0, and the one numbered failing_ throws std::bad_alloc, and so does
  // every one after it when andAfter_ says so, as where no memory comes back; none fails without failing_.
  static void plan(std::optional<std::size_t> failing_, bool andAfter_ = false);
  static std::size_t count();  // allocations since the plan, the failed one among them
  static bool failed();        // the planned one has come
};

#endif  // BANK_TESTS_SUPPORT_ALLOCATION_FAILURE_H
