#ifndef BANK_DATA_SESSION_END_H
#define BANK_DATA_SESSION_END_H

#include <functional>

// Whether the session has been told to end: a caught Ctrl-C, kill or closed terminal (on Windows, Ctrl-C, Ctrl-Break
// or a closed console window). The console knows its signals; while a SessionEnd lives, the question it was given is
// the one we ask below the console, so that a wait there (for another program's lock) ends as the console's own wait
// for input does, and whatever waited does nothing more. Only one may live at a time.
class SessionEnd {
 public:
  explicit SessionEnd(std::function<bool()> isToldToEnd_);
  ~SessionEnd();
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

  static bool isToldToEnd();  // false while no SessionEnd lives
};

#endif  // BANK_DATA_SESSION_END_H
