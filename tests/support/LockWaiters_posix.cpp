#include "tests/support/LockWaiters.h"

#include <sys/stat.h>

#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

// The programs that wait for a lock on the file of inode_, each once. The system makes the list again for each read of
// the file, so when another program's lock changes the list between two reads, a lock and its waiters may come twice
// in one reading. A waiter's line without its position in the list ("12: -> FLOCK  ADVISORY  WRITE 4242
// fe:00:10953259 0 EOF") names the program and the file, and a repeat of it is the same line.
std::set<std::string> waitingForLock(ino_t inode_) {
  std::ifstream locks("/proc/locks");
  const std::string file = ":" + std::to_string(inode_) + " ";
  std::set<std::string> waiters;
  for (std::string line; std::getline(locks, line);) {
    const std::size_t arrow = line.find("->");
    if (arrow != std::string::npos && line.find(file) != std::string::npos) waiters.insert(line.substr(arrow));
  }
  return waiters;
}

}  // namespace

// A reading may also miss a lock that moved in the list meanwhile, so we read until enough wait, and decide on that
// reading.
bool waitForLockWaiters(const std::filesystem::path& path_, std::size_t count_, std::chrono::milliseconds timeout_) {
  struct stat status {};
  if (::stat(path_.c_str(), &status) != 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + timeout_;
  std::size_t waiting = waitingForLock(status.st_ino).size();
  while (waiting < count_ && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    waiting = waitingForLock(status.st_ino).size();
  }
  return waiting == count_;
}
