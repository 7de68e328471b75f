#ifndef BANK_TESTS_SUPPORT_HEAP_COUNT_H
#define BANK_TESTS_SUPPORT_HEAP_COUNT_H

#include <cstddef>

// The heap that this program holds, in bytes, as its own operator new and delete count it (single-threaded).
class HeapCount {
 public:
  static std::size_t inUse();
  static std::size_t peak();  // the most held at once since the last resetPeak()
  static void resetPeak();
};

#endif  // BANK_TESTS_SUPPORT_HEAP_COUNT_H
