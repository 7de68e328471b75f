#ifndef BANK_UI_SIGNAL_PIPE_H
#define BANK_UI_SIGNAL_PIPE_H

#include <signal.h>

#include <array>
#include <string>

// The signals that end a session: Ctrl-C (SIGINT), kill (SIGTERM) and a closed terminal (SIGHUP). Their handler only
// notes the signal and writes a byte into a pipe, so whoever waits for input on the pipe as well never misses one,
// however close before the wait it came. Only one may exist at a time: the handler has nowhere else to look.
class SignalPipe {
 public:
  SignalPipe();   // a signal that was ignored when we started (nohup, a background job) stays ignored
  ~SignalPipe();  // puts back the actions we found
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  bool isWatching() const { return _readEnd >= 0; }
  const std::string& error() const { return _error; }  // why we are not watching
  int descriptor() const { return _readEnd; }          // readable once a signal has been caught; -1 if none
  int caught() const;                                  // the first signal caught, 0 while there is none

  // Ends the program by the signal caught, as its default action does, so that the parent sees it. Returns at
  // once when no signal was caught.
  void endByCaughtSignal();

 private:
  static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};

  int _readEnd;
  int _writeEnd;
  std::array<struct sigaction, kSignals.size()> _previous;
  std::array<bool, kSignals.size()> _installed;
  std::string _error;
};

#endif
