#ifndef BANK_TESTS_SUPPORT_LOCK_WAITERS_H
#define BANK_TESTS_SUPPORT_LOCK_WAITERS_H

#include <chrono>
#include <cstddef>
#include <filesystem>

// Waits until count_ programs wait for a lock on the file at path_, which we hold; false when another number of them
// waits once timeout_ has passed. Linux lists every waiter in /proc/locks (LockWaiters_posix.cpp). Windows, macOS and
// the BSDs show no one who waits for a lock: there we give programs that have just asked for it a second to reach it,
// and take it that they wait (LockWaiters_unlisted.cpp).
bool waitForLockWaiters(const std::filesystem::path& path_, std::size_t count_, std::chrono::milliseconds timeout_);

#endif
