#ifndef BANK_DATA_SAFE_FILE_H
#define BANK_DATA_SAFE_FILE_H

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

// An open account file. Its folder may be one that every user of the machine can write to, so we never follow a
// link at the file's name, create it for its owner alone, and refuse anything but a regular file of our own.
class SafeFile {
 public:
  static SafeFile openForReading(const std::filesystem::path& path_);
  static SafeFile openForUpdate(const std::filesystem::path& path_);  // creates the file when it is missing
  SafeFile(SafeFile&& other_) noexcept;
  SafeFile& operator=(SafeFile&&) = delete;
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;
  ~SafeFile();

  bool isOpen() const { return _fd >= 0; }
  off_t size() const;
  // Reads up to count_ bytes at offset_; returns how many arrived (fewer only at the end of the file).
  std::size_t readAt(off_t offset_, char* buffer_, std::size_t count_) const;
  bool writeAt(off_t offset_, const char* buffer_, std::size_t count_);

 private:
  explicit SafeFile(int fd_) : _fd(fd_) {}
  static int openChecked(const std::filesystem::path& path_, int flags_);

  int _fd;
};

#endif
