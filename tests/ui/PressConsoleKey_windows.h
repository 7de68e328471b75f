#ifndef BANK_TESTS_UI_PRESS_CONSOLE_KEY_WINDOWS_H
#define BANK_TESTS_UI_PRESS_CONSOLE_KEY_WINDOWS_H

#include <gtest/gtest.h>
#include <windows.h>

// Windows only. Windows delivers a console's Ctrl-C or Ctrl-Break (event_) by starting a thread of the process at
// kernel32's CtrlRoutine, which calls the handlers in turn; with no console to press it in, we start that thread
// ourselves.
inline void pressConsoleKey(DWORD event_) {
  const FARPROC routine = ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine");
  ASSERT_NE(nullptr, routine);
  const auto start = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void (*)()>(routine));
  const HANDLE thread =
      ::CreateThread(nullptr, 0, start, reinterpret_cast<void*>(static_cast<ULONG_PTR>(event_)), 0, nullptr);
  ASSERT_NE(nullptr, thread);
  ::WaitForSingleObject(thread, INFINITE);
  ::CloseHandle(thread);
}

#endif  // BANK_TESTS_UI_PRESS_CONSOLE_KEY_WINDOWS_H
