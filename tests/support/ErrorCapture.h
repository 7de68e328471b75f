#ifndef BANK_TESTS_SUPPORT_ERROR_CAPTURE_H
#define BANK_TESTS_SUPPORT_ERROR_CAPTURE_H

#include <iostream>
#include <sstream>
#include <string>

// For its lifetime std::cerr fills text().
class ErrorCapture {
 public:
  ErrorCapture() : _oldErrors(std::cerr.rdbuf(_errors.rdbuf())) {}
  ~ErrorCapture() { std::cerr.rdbuf(_oldErrors); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  std::string text() const { return _errors.str(); }
  void clear() { _errors.str(""); }

 private:  // the stream comes first: the saved buffer is initialised from it
  std::ostringstream _errors;
  std::streambuf* _oldErrors;
};

#endif  // BANK_TESTS_SUPPORT_ERROR_CAPTURE_H
