#ifndef BANK_DATA_LOCAL_MEMORY_WINDOWS_H
#define BANK_DATA_LOCAL_MEMORY_WINDOWS_H

#include <windows.h>

#include <cassert>

// A buffer that Windows allocates for us with LocalAlloc and leaves us to give back (the text of FormatMessageW, the
// security descriptor of GetSecurityInfo): we give it back with LocalFree when we go, whatever happens in between. The
// system writes its address straight into us, through out(). The one place that calls LocalFree.
template <typename T>
class LocalMemory {
 public:
  LocalMemory() = default;
  ~LocalMemory() {
    if (_address != nullptr) ::LocalFree(_address);
  }
  LocalMemory(const LocalMemory&) = delete;
  LocalMemory& operator=(const LocalMemory&) = delete;

  T* get() const { return _address; }
  // Where a system call writes the address of the buffer it makes; only while we hold none, which we would lose.
  T** out() {
    assert(_address == nullptr);
    return &_address;
  }

 private:
  T* _address = nullptr;
};

#endif  // BANK_DATA_LOCAL_MEMORY_WINDOWS_H
