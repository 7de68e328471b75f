#ifndef BANK_TESTS_SUPPORT_CONSOLE_CAPTURE_H
#define BANK_TESTS_SUPPORT_CONSOLE_CAPTURE_H

#include <iostream>
#include <sstream>
#include <string>

// For its lifetime std::cin reads input_ and std::cout fills output().
class ConsoleCapture {
 public:
  explicit ConsoleCapture(const std::string& input_ = "")
      : _input(input_), _oldIn(std::cin.rdbuf(_input.rdbuf())), _oldOut(std::cout.rdbuf(_output.rdbuf())) {}
  ~ConsoleCapture() {
    std::cout.rdbuf(_oldOut);
    std::cin.rdbuf(_oldIn);
    std::cin.clear();  // a test that read to the end leaves eof set
  }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::string output() const { return _output.str(); }
  void clear() { _output.str(""); }

 private:  // the streams come first: the saved buffers are initialised from them
  std::istringstream _input;
  std::ostringstream _output;
  std::streambuf* _oldIn;
  std::streambuf* _oldOut;
};

#endif  // BANK_TESTS_SUPPORT_CONSOLE_CAPTURE_H
