#include "tests/data/SystemCalls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <map>
#include <mutex>
#include <utility>

namespace {

struct Planned {
  int error;
  int times;
  int after;  // calls to let pass first
};

struct Cut {
  off_t offset;
  std::size_t count;
};

struct Recorder {
  std::mutex mutex;
  bool recording = false;
  std::vector<SystemCalls::Call> calls;
  std::map<std::string, Planned> failures;
  std::map<std::string, Cut> cuts;
  std::map<std::filesystem::path, std::function<void()>> afterOpens;
};

// Never destroyed: descriptors are still closed while the program exits.
Recorder& recorder() {
  static Recorder* const made = new Recorder;
  return *made;
}

// The definition that ours hides: the C library's, or a sanitizer's that leads to it. We build with 64-bit offsets,
// for which glibc's headers name open, fstat, pread and pwrite open64, fstat64, pread64 and pwrite64, ours too; on a
// 32-bit system the calls without the suffix take 32-bit offsets, so we look up the real ones by those names.
template <typename Function>
Function* next(const char* name_) {
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name_));
}

// The system's fstat, which we also ask ourselves, to learn what a descriptor is open on.
int realFstat(int fd_, struct stat* status_) {
  static auto* const real = next<int(int, struct stat*)>("fstat64");
  return real(fd_, status_);
}

// True when this call of name_ is to fail, with errno set to the planned error. The caller holds the mutex.
bool dueToFail(Recorder& recorded_, const char* name_) {
  const auto planned = recorded_.failures.find(name_);
  if (planned == recorded_.failures.end() || planned->second.times == 0) return false;
  if (planned->second.after > 0) {
    --planned->second.after;
    return false;
  }
  --planned->second.times;
  errno = planned->second.error;
  return true;
}

// Records a call; true when it is to fail, with errno set to the planned error.
bool record(const char* name_, int fd_, int argument_, off_t offset_ = 0) {
  const int callersErrno = errno;
  Recorder& recorded = recorder();
  const std::lock_guard<std::mutex> guard(recorded.mutex);
  if (!recorded.recording) return false;
  struct stat status {};
  const bool known = realFstat(fd_, &status) == 0;
  recorded.calls.push_back(
      {name_, argument_, known ? status.st_ino : 0, known && S_ISDIR(status.st_mode), offset_, fd_});
  errno = callersErrno;
  return dueToFail(recorded, name_);
}

// As record, for a call that we do not record.
bool failsUnrecorded(const char* name_) {
  Recorder& recorded = recorder();
  const std::lock_guard<std::mutex> guard(recorded.mutex);
  return recorded.recording && dueToFail(recorded, name_);
}

// The action planned after an open of path_, taken out of the plan; none when there is none. It runs once we have let
// go of the mutex, as it may open files itself.
std::function<void()> takeAfterOpen(const char* path_) {
  Recorder& recorded = recorder();
  const std::lock_guard<std::mutex> guard(recorded.mutex);
  if (!recorded.recording || recorded.afterOpens.empty()) return {};
  const auto planned = recorded.afterOpens.find(std::filesystem::path(path_));
  if (planned == recorded.afterOpens.end()) return {};
  std::function<void()> action = std::move(planned->second);
  recorded.afterOpens.erase(planned);
  return action;
}

// How many of count_ bytes a call at offset_ may move: fewer once, where a test has planned a cut.
std::size_t allowed(const char* name_, off_t offset_, std::size_t count_) {
  Recorder& recorded = recorder();
  const std::lock_guard<std::mutex> guard(recorded.mutex);
  const auto planned = recorded.cuts.find(name_);
  if (!recorded.recording || planned == recorded.cuts.end() || planned->second.offset != offset_ ||
      planned->second.count >= count_) {
    return count_;
  }
  const std::size_t count = planned->second.count;
  recorded.cuts.erase(planned);
  return count;
}

}  // namespace

SystemCalls::Recording::Recording() {
  const std::lock_guard<std::mutex> guard(recorder().mutex);
  recorder().calls.clear();
  recorder().failures.clear();
  recorder().cuts.clear();
  recorder().afterOpens.clear();
  recorder().recording = true;
}

SystemCalls::Recording::~Recording() {
  const std::lock_guard<std::mutex> guard(recorder().mutex);
  recorder().recording = false;
  recorder().failures.clear();
  recorder().cuts.clear();
  recorder().afterOpens.clear();
}

std::vector<SystemCalls::Call> SystemCalls::calls() {
  const std::lock_guard<std::mutex> guard(recorder().mutex);
  return recorder().calls;
}

void SystemCalls::note(const std::string& what_) {
  const std::lock_guard<std::mutex> guard(recorder().mutex);
  if (recorder().recording) recorder().calls.push_back({what_, 0, 0, false, 0, -1});
}

void SystemCalls::fail(const std::string& name_, int error_, int times_, int after_) {
  const std::lock_guard<std::mutex> guard(recorder().mutex);
  recorder().failures[name_] = {error_, times_, after_};
}

int SystemCalls::failuresLeft(const std::string& name_) {
  const std::lock_guard<std::mutex> guard(recorder().mutex);
  const auto planned = recorder().failures.find(name_);
  return planned == recorder().failures.end() ? 0 : planned->second.times;
}

void SystemCalls::afterOpen(const std::filesystem::path& path_, std::function<void()> action_) {
  const std::lock_guard<std::mutex> guard(recorder().mutex);
  recorder().afterOpens[path_] = std::move(action_);
}

void SystemCalls::cutShort(const std::string& name_, off_t offset_, std::size_t count_) {
  const std::lock_guard<std::mutex> guard(recorder().mutex);
  recorder().cuts[name_] = {offset_, count_};
}

extern "C" {

int fstat(int fd_, struct stat* status_) noexcept {
  return record("fstat", fd_, 0) ? -1 : realFstat(fd_, status_);
}

int flock(int fd_, int operation_) noexcept {
  static auto* const real = next<int(int, int)>("flock");
  return record("flock", fd_, operation_) ? -1 : real(fd_, operation_);
}

ssize_t pread(int fd_, void* buffer_, size_t count_, off_t offset_) {
  static auto* const real = next<ssize_t(int, void*, size_t, off_t)>("pread64");
  return record("pread", fd_, 0, offset_) ? -1 : real(fd_, buffer_, allowed("pread", offset_, count_), offset_);
}

ssize_t pwrite(int fd_, const void* buffer_, size_t count_, off_t offset_) {
  static auto* const real = next<ssize_t(int, const void*, size_t, off_t)>("pwrite64");
  return record("pwrite", fd_, 0, offset_) ? -1 : real(fd_, buffer_, allowed("pwrite", offset_, count_), offset_);
}

int open(const char* path_, int flags_, ...) {
  static auto* const real = next<int(const char*, int, ...)>("open64");
  mode_t mode = 0;
  if ((flags_ & O_CREAT) != 0 || (flags_ & O_TMPFILE) == O_TMPFILE) {
    std::va_list arguments;
    va_start(arguments, flags_);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  const int fd = real(path_, flags_, mode);
  const int error = errno;
  if (const std::function<void()> action = takeAfterOpen(path_)) {
    action();
    errno = error;
  }
  return fd;
}

ssize_t read(int fd_, void* buffer_, size_t count_) {
  static auto* const real = next<ssize_t(int, void*, size_t)>("read");
  return failsUnrecorded("read") ? -1 : real(fd_, buffer_, count_);
}

int fdatasync(int fd_) {
  static auto* const real = next<int(int)>("fdatasync");
  return record("fdatasync", fd_, 0) ? -1 : real(fd_);
}

int fsync(int fd_) {
  static auto* const real = next<int(int)>("fsync");
  return record("fsync", fd_, 0) ? -1 : real(fd_);
}

int close(int fd_) {
  static auto* const real = next<int(int)>("close");
  if (!record("close", fd_, 0)) return real(fd_);
  const int planned = errno;
  real(fd_);
  errno = planned;
  return -1;
}

}  // extern "C"
