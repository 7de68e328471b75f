#ifndef BANK_TESTS_DATA_SYSTEM_CALLS_H
#define BANK_TESTS_DATA_SYSTEM_CALLS_H

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The calls to the system that the account file makes (fstat, flock, pread, pwrite, fdatasync, fsync, close),
// recorded in order, and failed or cut short on purpose when a test asks. Two more are never recorded, as other code
// makes them as well: read, which a test may fail like the others (the console reads its input with it), and open,
// after which a test may act as another program would at that very moment. The program that links this module
// defines those functions itself, so the calls of the statically linked code under test come here first and go on to
// the real ones.
class SystemCalls {
 public:
  struct Call {
    std::string name;
    int argument;  // flock's operation; 0 for the others
    ino_t inode;   // of the file or folder the descriptor is open on
    bool onFolder;
    off_t offset;    // pread's and pwrite's; 0 for the others
    int descriptor;  // the one the call was made on; -1 for a note
  };

  // While a recording lives, every call is recorded; at its end, recording and any planned failure, cut or action
  // stop.
  class Recording {
   public:
    Recording();
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
  };

  // What syncs a file's data here: fdatasync where the system declares it, else fsync.
  static std::string dataSync() { return BANK_DATA_SYNC; }

  static std::vector<Call> calls();
  // Records something of the test's own among the calls, named what_: text shown on standard output, say.
  static void note(const std::string& what_);
  // The next times_ calls of name_, once after_ more of them have passed, fail with error_. An interrupted call has
  // done nothing; a failed close has still closed the descriptor, as on this system.
  static void fail(const std::string& name_, int error_, int times_ = 1, int after_ = 0);
  // How many of the failures planned for name_ have not come yet.
  static int failuresLeft(const std::string& name_);
  // The next call of name_ (pread or pwrite) at offset_ that asks for more than count_ bytes moves only count_, as
  // the system may when a signal comes mid-way or the disk fills up; the caller has to ask again for the rest.
  static void cutShort(const std::string& name_, off_t offset_, std::size_t count_);
  // Once the next open of path_ has returned, whether it opened anything or not, action_ runs, once; the open's
  // result and errno reach the caller as the system gave them.
  static void afterOpen(const std::filesystem::path& path_, std::function<void()> action_);
};

#endif  // BANK_TESTS_DATA_SYSTEM_CALLS_H
