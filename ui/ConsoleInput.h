#ifndef BANK_UI_CONSOLE_INPUT_H
#define BANK_UI_CONSOLE_INPUT_H

#include <array>
#include <cstddef>
#include <functional>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <utility>

#include "data/NativeHandle.h"

class SignalWatch;

// Standard input of the console, read from the system by us, so that every wait for input is also a wait for the
// signals of a SignalWatch. While it lives, it is what stream_ reads. We take the bytes as they come, on every system:
// a line may end in CR LF, which the line reader takes as it takes LF.
//
// Once a signal is caught, the input fails: we end it and mark the stream bad, even in the middle of a line that
// has already arrived, so that a line cut short is never taken for the last line of the input.
// ConsoleInput_posix.cpp and ConsoleInput_windows.cpp wait and read in their system's way; this class's own file
// holds what the two share.
class ConsoleInput : public std::streambuf {
 public:
  ConsoleInput(std::istream& stream_, NativeHandle input_, const SignalWatch& signals_);
  ~ConsoleInput() override;  // gives stream_ back its own buffer
  ConsoleInput(const ConsoleInput&) = delete;
  ConsoleInput& operator=(const ConsoleInput&) = delete;

  static NativeHandle standardInput();
  NativeHandle handle() const;  // what we read
  // What we do when the program continues after a stop (Ctrl-Z, then fg) that came while we waited for a line, as the
  // SignalWatch tells where it watches continues (a terminal): show the prompt again; then we wait on. Only POSIX
  // systems stop a program so.
  void setContinuedAction(std::function<void()> action_) { _continued = std::move(action_); }

 protected:
  // We keep no get area, so every character comes through here and the signal is looked at each time.
  int_type underflow() override;
  int_type uflow() override;

 private:
  // Standard input as each system reads it. That system's file defines it, makes it and lets it go, so that the
  // constructor and the destructor, which the two systems share, can live in this class's own file.
  struct Source;
  struct SourceDeleter {
    void operator()(Source* source_) const;
  };
  static Source* makeSource(NativeHandle input_);

  bool fill();  // true when a character is waiting in _buffer
  // Waits until bytes arrive, which it puts in _buffer, the input ends, or a signal is caught; for a console we can
  // no longer read, it says so on standard error and ends the input.
  void receive();
  // A console we can no longer read ends the session as the end of input does; we tell why on standard error.
  void endUnreadable(const std::string& reason_);

  std::istream& _stream;
  std::streambuf* const _previous;
  const SignalWatch& _signals;
  std::unique_ptr<Source, SourceDeleter> _source;
  std::array<char, 4096> _buffer;
  std::size_t _next;
  std::size_t _end;
  bool _ended;
  std::function<void()> _continued;
};

#endif  // BANK_UI_CONSOLE_INPUT_H
