#ifndef BANK_TESTS_SUPPORT_REPLACED_CALL_WINDOWS_H
#define BANK_TESTS_SUPPORT_REPLACED_CALL_WINDOWS_H

#include <windows.h>

// Windows only: for its lifetime, every call that this test program makes to name_, a function of kernel32, goes to
// replacement_ instead, so that a test can give the code under test, linked into this program, an answer that the
// system gives only where wine cannot show it. We swap the entry of the program's import table that the loader bound
// to the function; what the system's own DLLs call is left alone. The tests' own calls of name_ come here too, so a
// replacement gives the system's answer (original) wherever it is not asked for another.
class ReplacedCall {
 public:
  template <typename Function>
  ReplacedCall(const char* name_, Function* replacement_)
      : ReplacedCall(name_, reinterpret_cast<ULONG_PTR>(replacement_)) {}
  ~ReplacedCall();
  ReplacedCall(const ReplacedCall&) = delete;
  ReplacedCall& operator=(const ReplacedCall&) = delete;

  // The system's own name_, of the type of the function that a replacement stands for (decltype(::ReadFile)).
  template <typename Function>
  static Function* original(const char* name_) {
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(systemFunction(name_)));
  }

 private:
  ReplacedCall(const char* name_, ULONG_PTR replacement_);
  static FARPROC systemFunction(const char* name_);

  ULONG_PTR* _entry;
  ULONG_PTR _bound;  // what the loader put there
};

#endif  // BANK_TESTS_SUPPORT_REPLACED_CALL_WINDOWS_H
