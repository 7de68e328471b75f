#include "ui/SignalWatch.h"

#include <windows.h>

#include <csignal>

#include "data/SystemText.h"

namespace {

volatile LONG caughtSignal = 0;
HANDLE caughtEvent = nullptr;

// Windows runs the handler on a thread of its own, which may wait; the main thread sees the event, as it sees the
// pipe on POSIX systems, and ends the session.
BOOL WINAPI noteControl(DWORD event_) {
  const LONG signal = event_ == CTRL_C_EVENT ? SIGINT : event_ == CTRL_BREAK_EVENT ? SIGBREAK : SIGTERM;
  ::InterlockedCompareExchange(&caughtSignal, signal, 0);
  ::SetEvent(caughtEvent);
  if (event_ != CTRL_C_EVENT && event_ != CTRL_BREAK_EVENT) {
    // Windows ends the process once we return from a closed window, a logoff or a shutdown: the main thread logs the
    // user out first, and ends the process itself (endByCaughtSignal) before Windows' own time is up.
    ::Sleep(INFINITE);
  }
  return TRUE;
}

}  // namespace

struct SignalWatch::Watch {
  HANDLE event = nullptr;
  bool installed = false;
};

// Windows stops no program to continue it later: there is no continue to watch.
SignalWatch::SignalWatch(NativeHandle /*input_*/) : _watch(std::make_unique<Watch>()) {
  // Manual reset: once set it stays set, as the pipe stays readable.
  _watch->event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (_watch->event == nullptr) {
    _error = lastSystemError();
    return;
  }
  caughtSignal = 0;
  caughtEvent = _watch->event;
  // A process started with Ctrl-C ignored never has the handler called for it: it stays ignored.
  _watch->installed = ::SetConsoleCtrlHandler(noteControl, TRUE);
  if (!_watch->installed) {
    _error = lastSystemError();
    ::CloseHandle(_watch->event);
    _watch->event = nullptr;
    caughtEvent = nullptr;
  }
}

SignalWatch::~SignalWatch() {
  if (_watch->installed) ::SetConsoleCtrlHandler(noteControl, FALSE);
  caughtEvent = nullptr;
  if (_watch->event != nullptr) ::CloseHandle(_watch->event);
}

bool SignalWatch::isWatching() const {
  return _watch->event != nullptr;
}

NativeHandle SignalWatch::handle() const {
  return _watch->event;
}

int SignalWatch::caught() const {
  return static_cast<int>(caughtSignal);
}

int SignalWatch::continues() const {
  return 0;
}

bool SignalWatch::continuedSince(int& /*seen_*/) const {
  return false;
}

std::string SignalWatch::helpSentences() {
  return "Ctrl-C, Ctrl-Break and closing the console window log out a logged-in user and end the program. Every "
         "change is saved the moment it is made.";
}

void SignalWatch::endByCaughtSignal() {
  if (caughtSignal != 0) ::ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}
