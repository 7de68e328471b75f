#include "ui/ConsoleInput.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <memory>

#include "data/SystemText.h"
#include "ui/ConsoleRead_windows.h"
#include "ui/SignalWatch.h"

namespace {

constexpr char kEndOfConsoleInput = 0x1A;  // Ctrl-Z, typed at the start of a line of a console
// How long Windows may take to start the handler of a Ctrl-C that left a console's read with no byte.
constexpr DWORD kCtrlCMilliseconds = 250;

}  // namespace

ReadMeaning meaningOfRead(bool console_, unsigned long got_, unsigned long error_, bool signalCaught_) {
  if (error_ == ERROR_SUCCESS && got_ > 0) return ReadMeaning::bytes;
  if (console_ && error_ == ERROR_SUCCESS) return signalCaught_ ? ReadMeaning::again : ReadMeaning::ended;
  if (console_ && error_ == ERROR_OPERATION_ABORTED) return ReadMeaning::again;
  // The end of a file, or of a pipe whose writer has gone.
  const bool ended = error_ == ERROR_SUCCESS || error_ == ERROR_HANDLE_EOF || error_ == ERROR_BROKEN_PIPE;
  return ended ? ReadMeaning::ended : ReadMeaning::failed;
}

struct ConsoleInput::Source {
  // What we and the thread that reads for us share. A read of a console or a pipe cannot wait for the signal event as
  // well, so the thread makes it, one read each time we ask, and we wait for its answer and the signal together. It
  // lives until both of us have let go: a read that never ends keeps only this.
  struct Reading {
    HANDLE input = nullptr;
    bool console = false;
    HANDLE asked = nullptr;     // set by us: make the next read
    HANDLE answered = nullptr;  // set by the thread: the read is done
    volatile LONG stopping = 0;
    std::array<char, 4096> bytes{};
    DWORD got = 0;
    DWORD error = ERROR_SUCCESS;

    ~Reading() {
      for (const HANDLE event : {asked, answered}) {
        if (event != nullptr) ::CloseHandle(event);
      }
    }
  };

  static DWORD WINAPI readWhenAsked(void* reading_) {
    const std::unique_ptr<std::shared_ptr<Reading>> given(static_cast<std::shared_ptr<Reading>*>(reading_));
    Reading& reading = **given;
    while (::WaitForSingleObject(reading.asked, INFINITE) == WAIT_OBJECT_0 && reading.stopping == 0) {
      DWORD got = 0;
      const bool read =
          ::ReadFile(reading.input, reading.bytes.data(), static_cast<DWORD>(reading.bytes.size()), &got, nullptr);
      reading.got = read ? got : 0;
      reading.error = read ? ERROR_SUCCESS : ::GetLastError();
      ::SetEvent(reading.answered);
    }
    return 0;
  }

  std::shared_ptr<Reading> reading = std::make_shared<Reading>();
  HANDLE thread = nullptr;
  DWORD startError = ERROR_SUCCESS;  // why there is no thread
  bool waiting = false;              // for the answer to a read we asked for
};

ConsoleInput::Source* ConsoleInput::makeSource(NativeHandle input_) {
  auto source = std::make_unique<Source>();
  Source::Reading& reading = *source->reading;
  reading.input = input_;
  DWORD mode = 0;
  reading.console = ::GetConsoleMode(input_, &mode);
  reading.asked = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  reading.answered = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  auto given = std::make_unique<std::shared_ptr<Source::Reading>>(source->reading);
  if (reading.asked != nullptr && reading.answered != nullptr) {
    source->thread = ::CreateThread(nullptr, 0, Source::readWhenAsked, given.get(), 0, nullptr);
  }
  if (source->thread == nullptr) {
    source->startError = ::GetLastError();
  } else {
    given.release();  // the thread's now
  }
  return source.release();
}

// A read that we asked for and no longer want may wait for input that never comes: we cancel it. A read the system
// does not cancel is left to end with the process; the thread holds all it needs.
void ConsoleInput::SourceDeleter::operator()(Source* source_) const {
  const std::unique_ptr<Source> source(source_);
  if (source->thread == nullptr) return;
  ::InterlockedExchange(&source->reading->stopping, 1);
  ::SetEvent(source->reading->asked);
  for (int tries = 0; tries < 50 && ::WaitForSingleObject(source->thread, 10) == WAIT_TIMEOUT; ++tries) {
    ::CancelSynchronousIo(source->thread);
  }
  ::CloseHandle(source->thread);
}

NativeHandle ConsoleInput::standardInput() {
  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  return input == INVALID_HANDLE_VALUE ? noHandle : input;
}

NativeHandle ConsoleInput::handle() const {
  return _source->reading->input;
}

void ConsoleInput::receive() {
  Source& source = *_source;
  Source::Reading& reading = *source.reading;
  DWORD error = source.startError;
  bool answered = false;
  if (source.thread != nullptr) {
    if (!source.waiting) source.waiting = ::SetEvent(reading.asked);
    // The signal event is set the moment a signal is caught, so one that comes just before we wait still wakes us
    // at once.
    const HANDLE events[] = {reading.answered, _signals.handle()};
    const DWORD woken =
        source.waiting ? ::WaitForMultipleObjects(_signals.isWatching() ? 2 : 1, events, FALSE, INFINITE) : WAIT_FAILED;
    if (woken == WAIT_OBJECT_0 + 1) return;  // the signal: seen by the caller
    source.waiting = false;
    answered = woken == WAIT_OBJECT_0;
    error = answered ? reading.error : ::GetLastError();
  }
  if (answered && reading.console && error == ERROR_SUCCESS && reading.got == 0 && _signals.isWatching()) {
    ::WaitForSingleObject(_signals.handle(), kCtrlCMilliseconds);  // a Ctrl-C's handler may not have run yet
  }
  const ReadMeaning meaning =
      answered ? meaningOfRead(reading.console, reading.got, error, _signals.caught() != 0) : ReadMeaning::failed;
  if (meaning == ReadMeaning::bytes) {
    if (reading.console && reading.bytes[0] == kEndOfConsoleInput) {
      _ended = true;
      return;
    }
    std::copy_n(reading.bytes.begin(), reading.got, _buffer.begin());
    _next = 0;
    _end = reading.got;
    return;
  }
  if (meaning == ReadMeaning::again) return;  // the caller sees the signal, or we wait again
  if (meaning == ReadMeaning::ended) {
    _ended = true;
    return;
  }
  // We take the system's words before we write: a write may set the last error again.
  ::SetLastError(error);
  endUnreadable(lastSystemError());
}
