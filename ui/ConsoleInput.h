#ifndef BANK_UI_CONSOLE_INPUT_H
#define BANK_UI_CONSOLE_INPUT_H

#include <array>
#include <cstddef>
#include <istream>
#include <streambuf>

class SignalPipe;

// Standard input of the console, read from its descriptor by us, so that every wait for input is also a wait for
// the signals of a SignalPipe. While it lives, it is what stream_ reads.
//
// Once a signal is caught, the input fails: we end it and mark the stream bad, even in the middle of a line that
// has already arrived, so that a line cut short is never taken for the last line of the input.
class ConsoleInput : public std::streambuf {
 public:
  ConsoleInput(std::istream& stream_, int fd_, const SignalPipe& signals_);
  ~ConsoleInput() override;  // gives stream_ back its own buffer
  ConsoleInput(const ConsoleInput&) = delete;
  ConsoleInput& operator=(const ConsoleInput&) = delete;

 protected:
  // We keep no get area, so every character comes through here and the signal is looked at each time.
  int_type underflow() override;
  int_type uflow() override;

 private:
  bool fill();  // true when a character is waiting in _buffer

  std::istream& _stream;
  std::streambuf* const _previous;
  const int _fd;
  const SignalPipe& _signals;
  std::array<char, 4096> _buffer;
  std::size_t _next;
  std::size_t _end;
  bool _ended;
};

#endif
