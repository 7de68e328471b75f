#ifndef BANK_UI_SIGNAL_WATCH_H
#define BANK_UI_SIGNAL_WATCH_H

#include <memory>
#include <string>

#include "data/NativeHandle.h"

// The signals that end a session. On POSIX systems: Ctrl-C (SIGINT), kill (SIGTERM) and a closed terminal (SIGHUP);
// their handler only notes the signal and writes a byte into a pipe. On Windows: Ctrl-C, Ctrl-Break and a closed
// console window, whose handler notes the event and sets a Windows event. Whoever waits for input on handle() as well
// never misses one, however close before the wait it came. Only one may exist at a time: the handler has nowhere else
// to look. SignalWatch_posix.cpp and SignalWatch_windows.cpp each watch in their system's way.
//
// On POSIX systems we also watch the program continue after a stop (Ctrl-Z, then fg: SIGCONT) where the session reads
// a terminal, for the shell has written below the prompt meanwhile. A continue wakes a wait on handle() in the same
// way, yet ends nothing: it is never caught.
class SignalWatch {
 public:
  // input_ is what the session reads: a continue is watched where it is a terminal. A signal that was ignored when we
  // started (nohup, a background job) stays ignored.
  explicit SignalWatch(NativeHandle input_ = noHandle);
  ~SignalWatch();  // puts back what we found
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  bool isWatching() const;
  const std::string& error() const { return _error; }  // why we are not watching
  // Ready (a readable pipe, a set event) once a signal has been caught; noHandle while we are not watching.
  NativeHandle handle() const;
  // The first signal caught, 0 while there is none. On Windows: SIGINT for Ctrl-C, SIGBREAK for Ctrl-Break and
  // SIGTERM for a closed console window.
  int caught() const;
  // How many continues have come so far; always 0 where we do not watch them.
  int continues() const;
  // Whether a continue has come since seen_ (a number that continues() gave), which it then moves on to what has come.
  // It also takes back from handle() what the continues left there, so that a wait wakes again only for a signal or a
  // continue still to come; once a signal is caught, handle() stays ready.
  bool continuedSince(int& seen_) const;
  // What `bank --help` tells of what ends a session here.
  static std::string helpSentences();

  // Ends the program as the signal caught ends it by default, so that the parent sees it: on Windows with the status
  // of a Ctrl-C (STATUS_CONTROL_C_EXIT). Returns at once when no signal was caught.
  void endByCaughtSignal();

 private:
  struct Watch;  // what each system needs to watch, defined in its own file

  std::unique_ptr<Watch> _watch;
  std::string _error;
};

#endif  // BANK_UI_SIGNAL_WATCH_H
