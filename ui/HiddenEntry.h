#ifndef BANK_UI_HIDDEN_ENTRY_H
#define BANK_UI_HIDDEN_ENTRY_H

#include <istream>
#include <memory>

// An entry that is never shown, as a terminal's password prompt reads one: while it lives, a terminal or console that
// stream_ reads through a ConsoleInput shows nothing of what is typed. Its echo comes back when it ends, whichever way
// the read ended. Input that is no terminal, and a stream that reads something else, stay as they are. Only one may
// exist at a time. HiddenEntry_posix.cpp and HiddenEntry_windows.cpp turn the echo off and on in their system's way;
// the POSIX form also gives a stopped program's shell a terminal that echoes, and turns the echo off again when the
// program continues.
class HiddenEntry {
 public:
  explicit HiddenEntry(std::istream& stream_);
  ~HiddenEntry();
  HiddenEntry(const HiddenEntry&) = delete;
  HiddenEntry& operator=(const HiddenEntry&) = delete;

  // Ends the entry's line on the terminal, which shows no Enter while its echo is off: where the echo would have
  // gone, never into a standard output that is not that terminal. Nothing where nothing is hidden.
  void endLine() const;

 private:
  struct Terminal;  // the terminal as each system holds it, defined in that system's file

  std::unique_ptr<Terminal> _terminal;
};

#endif  // BANK_UI_HIDDEN_ENTRY_H
