#ifndef BANK_DATA_SAFE_FILE_H
#define BANK_DATA_SAFE_FILE_H

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

// An open account file. Its folder may be one that every user of the machine can write to, so we never follow a
// link at the file's name, create it for its owner alone, and refuse anything but a regular file of our own.
// We are the one place that calls the system for it: every call is checked, an interrupted one is made again, and
// the first failure is kept as a reason the caller can tell. Once a call has failed, the others do nothing.
class SafeFile {
 public:
  static SafeFile openForReading(const std::filesystem::path& path_);  // a missing file is no failure
  static SafeFile openForUpdate(const std::filesystem::path& path_);   // creates the file when it is missing
  static SafeFile refused(const std::string& reason_);                 // one we may not open, and why
  SafeFile(SafeFile&& other_) noexcept;
  SafeFile& operator=(SafeFile&&) = delete;
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;
  ~SafeFile();

  bool isOpen() const { return _fd >= 0; }
  bool hasFailed() const { return !_failure.empty(); }
  const std::string& failure() const { return _failure; }  // why the first failed call failed; empty while none has

  // Held until the file is closed: shared by readers, exclusive for the one writer.
  bool lockShared();
  bool lockExclusive();
  off_t size();  // 0 when it cannot be measured
  // Which file is open: from one open to the next, the name may lead to another file.
  struct Identity {
    dev_t device;
    ino_t inode;
  };
  Identity identity();  // zeros when it cannot be found
  // Reads up to count_ bytes at offset_; returns how many arrived (fewer only at the end of the file or a failure).
  std::size_t readAt(off_t offset_, char* buffer_, std::size_t count_);
  bool writeAt(off_t offset_, const char* buffer_, std::size_t count_);
  // Returns once what we wrote is on the disk and, when we created the file, its name in its folder too.
  bool sync();
  bool close();  // true when no call on the file has failed

 private:
  explicit SafeFile(std::filesystem::path path_);
  bool usable() const { return _fd >= 0 && _failure.empty(); }
  bool fail(const std::string& reason_);  // keeps the first reason; always false
  bool failWithErrno();
  int openChecked(int flags_);
  bool lock(int operation_);
  bool syncFolder();

  std::filesystem::path _path;
  int _fd;
  bool _created;  // by us, in this open
  std::string _failure;
};

#endif
