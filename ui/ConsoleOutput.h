#ifndef BANK_UI_CONSOLE_OUTPUT_H
#define BANK_UI_CONSOLE_OUTPUT_H

#include <memory>
#include <ostream>

#include "data/NativeHandle.h"

// Standard output or standard error as a console shows it. Our text is UTF-8 inside. A Windows console shows bytes in
// its code page, so while we live, what stream_ writes reaches a console there as UTF-16, through WriteConsoleW, and
// every letter shows as it is. A pipe or a file, and every stream on POSIX systems, gets the same bytes as ever.
// ConsoleOutput_posix.cpp and ConsoleOutput_windows.cpp each write in their system's way.
class ConsoleOutput {
 public:
  ConsoleOutput(std::ostream& stream_, NativeHandle output_);
  ~ConsoleOutput();  // writes what is left, and gives stream_ back its own buffer
  ConsoleOutput(const ConsoleOutput&) = delete;
  ConsoleOutput& operator=(const ConsoleOutput&) = delete;

  static NativeHandle standardOutput();
  static NativeHandle standardError();

  // Whether output_ is a terminal or a console, which shows our text to the user as we write it.
  bool isTerminal() const { return _console != nullptr; }

 private:
  struct Console;  // what a terminal or a console needs of us, defined in each system's file

  std::unique_ptr<Console> _console;  // none where output_ is no terminal or console
};

#endif  // BANK_UI_CONSOLE_OUTPUT_H
