#include "ui/ConsoleOutput.h"

#include <unistd.h>

// A terminal takes the same bytes as a pipe: the streams keep their own buffers, and we only note that it is one.
struct ConsoleOutput::Console {};

ConsoleOutput::ConsoleOutput(std::ostream& /*stream_*/, NativeHandle output_) {
  if (::isatty(output_) == 1) _console = std::make_unique<Console>();
}

ConsoleOutput::~ConsoleOutput() = default;

NativeHandle ConsoleOutput::standardOutput() {
  return STDOUT_FILENO;
}

NativeHandle ConsoleOutput::standardError() {
  return STDERR_FILENO;
}
