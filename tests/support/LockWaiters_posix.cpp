#include "tests/support/LockWaiters.h"

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <thread>

namespace {

// How many programs wait for a lock on the file of inode_, as the system's table of locks tells.
std::size_t waitingForLock(ino_t inode_) {
  std::ifstream locks("/proc/locks");
  const std::string file = ":" + std::to_string(inode_) + " ";
  std::size_t waiting = 0;
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") != std::string::npos && line.find(file) != std::string::npos) ++waiting;
  }
  return waiting;
}

}  // namespace

bool waitForLockWaiters(const std::filesystem::path& path_, std::size_t count_, std::chrono::milliseconds timeout_) {
  struct stat status {};
  if (::stat(path_.c_str(), &status) != 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + timeout_;
  while (waitingForLock(status.st_ino) < count_ && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return waitingForLock(status.st_ino) == count_;
}
