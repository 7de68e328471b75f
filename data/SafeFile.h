#ifndef BANK_DATA_SAFE_FILE_H
#define BANK_DATA_SAFE_FILE_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "data/NativeHandle.h"

// An open account file. Its folder may be one that every user of the machine can write to, so we never follow a
// link at the file's name, create it for its owner alone, and refuse anything but a regular file (on POSIX systems,
// also one of another user). An existing file that other users may read or write (copied, restored, rewritten by
// hand) is made its owner's alone as we open it, on the handle we checked, and we say so. We are the one place that
// calls the system for it: every call is checked, an interrupted one is made again, and the first failure is kept as
// a reason the caller can tell. Once a call has failed, the others do nothing. SafeFile_posix.cpp and
// SafeFile_windows.cpp hold the calls of each system; this class's own file, what the two share.
class SafeFile {
 public:
  static SafeFile openForReading(const std::filesystem::path& path_);  // a missing file is no failure
  static SafeFile openForUpdate(const std::filesystem::path& path_);   // creates the file when it is missing
  // For update too, but only a file that is there: a missing one is no failure, and nothing is made.
  static SafeFile openToChange(const std::filesystem::path& path_);
  static SafeFile refused(const std::string& reason_);  // one we may not open, and why
  SafeFile(SafeFile&& other_) noexcept;
  SafeFile& operator=(SafeFile&&) = delete;
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;
  ~SafeFile();

  bool isOpen() const { return _handle != noHandle; }
  bool hasFailed() const { return !_failure.empty(); }
  const std::string& failure() const { return _failure; }  // why the first failed call failed; empty while none has
  // Other users could use the file until this open took their rights away.
  bool madePrivate() const { return _madePrivate; }

  // Held until the file is closed: shared by readers, exclusive for the one writer. Another program may hold the lock
  // for long (stopped at Ctrl-Z or in a debugger, or on a slow disk), and a wait in the system would not end at a
  // caught signal: so we try without waiting, and try again after a short sleep. After a second of it we call
  // tellWaiting_, once; where the session is told to end meanwhile (SessionEnd), we give up, and the wait has ended.
  bool lockShared(const std::function<void()>& tellWaiting_ = {});
  bool lockExclusive(const std::function<void()>& tellWaiting_ = {});
  bool isWaitEnded() const { return _waitEnded; }  // a lock was given up for the session's end: no failure to tell
  std::int64_t size();                             // 0 when it cannot be measured
  // Which file is open: from one open to the next, the name may lead to another file. The device (volume) and the
  // file's number on it; zeros when they cannot be found.
  struct Identity {
    std::uint64_t device;
    std::uint64_t inode;
  };
  Identity identity();
  // Reads up to count_ bytes at offset_; returns how many arrived (fewer only at the end of the file or a failure).
  std::size_t readAt(std::int64_t offset_, char* buffer_, std::size_t count_);
  bool writeAt(std::int64_t offset_, const char* buffer_, std::size_t count_);
  // Returns once what we wrote is on the disk and, when we created the file, its name in its folder too.
  bool sync();
  bool close();  // true when no call on the file has failed

 private:
  struct System;  // the calls that only one system has, defined in that system's file

  explicit SafeFile(std::filesystem::path path_);
  bool usable() const { return isOpen() && _failure.empty(); }
  bool fail(const std::string& reason_);  // keeps the first reason; always false
  bool failWithSystemError();
  bool lock(bool exclusive_, const std::function<void()>& tellWaiting_);
  // One try of the lock, without waiting: taken, held by another (busy), or failed, with the reason kept.
  enum class LockTry { taken, busy, failed };
  LockTry tryLock(bool exclusive_);
  // One call of the system each: how many bytes it moved, 0 at the end of the file, -1 when it failed.
  std::int64_t readOnce(std::int64_t offset_, char* buffer_, std::size_t count_);
  std::int64_t writeOnce(std::int64_t offset_, const char* buffer_, std::size_t count_);
  bool syncData();
  bool closeHandle();  // releases the handle, and with it the lock, whatever the result
  bool syncFolder();

  std::filesystem::path _path;
  NativeHandle _handle;
  bool _created;  // by us, in this open
  bool _locked;   // by us, until the handle goes
  bool _waitEnded;
  bool _madePrivate;
  std::string _failure;
};

#endif  // BANK_DATA_SAFE_FILE_H
