/*
 * Holds the system-independent half of SafeFile: loops that turn single reads and writes into
 * whole transfers, the sync order, and the handle's release. Each step first checks usable(), so
 * the first failure stops later transfers and its reason is the one kept.
 */
#include "data/SafeFile.h"

#include <utility>

#include "data/SafeFolder.h"
#include "data/SystemText.h"

SafeFile::SafeFile(std::filesystem::path path_)
    : _path(std::move(path_)), _handle(noHandle), _created(false), _locked(false) {}

SafeFile::SafeFile(SafeFile&& other_) noexcept
    : _path(std::move(other_._path)),
      _handle(std::exchange(other_._handle, noHandle)),
      _created(other_._created),
      _locked(other_._locked),
      _failure(std::move(other_._failure)) {}

SafeFile::~SafeFile() {
  close();  // a failure here has nobody left to hear it: a reader's, or one after a failure already kept
}

SafeFile SafeFile::refused(const std::string& reason_) {
  SafeFile file({});
  file.fail(reason_);
  return file;
}

bool SafeFile::fail(const std::string& reason_) {
  if (_failure.empty()) _failure = reason_;
  return false;
}

bool SafeFile::failWithSystemError() {
  return fail(lastSystemError());
}

bool SafeFile::lockShared() {
  _locked = lock(false);
  return _locked;
}

bool SafeFile::lockExclusive() {
  _locked = lock(true);
  return _locked;
}

std::size_t SafeFile::readAt(std::int64_t offset_, char* buffer_, std::size_t count_) {
  std::size_t done = 0;
  while (usable() && done < count_) {
    const std::int64_t got = readOnce(offset_ + static_cast<std::int64_t>(done), buffer_ + done, count_ - done);
    // Zero is the end of the file and a negative count a failure; both end the loop with what has
    // arrived.
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool SafeFile::writeAt(std::int64_t offset_, const char* buffer_, std::size_t count_) {
  std::size_t done = 0;
  while (usable() && done < count_) {
    const std::int64_t put = writeOnce(offset_ + static_cast<std::int64_t>(done), buffer_ + done, count_ - done);
    if (put < 0) return false;
    // Without this, a write that moves nothing would repeat forever.
    if (put == 0) return fail("no byte was written");
    done += static_cast<std::size_t>(put);
  }
  return usable();
}

bool SafeFile::sync() {
  // The data goes first, and the folder only when this open created the file.
  return usable() && syncData() && (!_created || syncFolder());
}

// A name we made is on the disk only once its folder is.
bool SafeFile::syncFolder() {
  SafeFolder folder =
      SafeFolder::openToSync(_path.has_parent_path() ? _path.parent_path() : std::filesystem::path("."));
  return (folder.sync() && folder.close()) || fail("syncing its " + folder.failure());
}

bool SafeFile::close() {
  // Tests isOpen(), not usable(), so a handle is released even after a failure.
  if (isOpen() && !closeHandle()) failWithSystemError();
  _handle = noHandle;
  _locked = false;
  return !hasFailed();
}
