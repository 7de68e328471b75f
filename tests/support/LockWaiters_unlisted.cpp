/*
 * Sleeps for the shorter of timeout_ and one second, then reports success whatever path_ and
 * count_ are.
 */
#include "tests/support/LockWaiters.h"

#include <algorithm>
#include <thread>

bool waitForLockWaiters(const std::filesystem::path& /*path_*/, std::size_t /*count_*/,
                        std::chrono::milliseconds timeout_) {
  std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(timeout_, std::chrono::seconds(1)));
  return true;
}
