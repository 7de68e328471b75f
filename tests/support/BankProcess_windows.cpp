#include "tests/support/BankProcess.h"

#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cwchar>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "data/SystemText.h"

namespace {

// The exit code that kill() gives, which the program never exits with: it ends with 0, 1 or STATUS_CONTROL_C_EXIT.
constexpr UINT kKilled = ERROR_PROCESS_ABORTED;
// Room in the pipe of its input for all that a test types at once, so that two programs given their whole input one
// after the other run at the same time.
constexpr DWORD kInputRoom = 1 << 20;

void check(bool ok_, const char* what_) {
  if (!ok_) throw std::runtime_error(std::string(what_) + ": " + lastSystemError());
}

void closeQuietly(HANDLE& handle_) {
  if (handle_ != nullptr) ::CloseHandle(handle_);
  handle_ = nullptr;
}

// Windows compares the names of variables without regard to case, and sorts them so in an environment block.
struct NameLess {
  bool operator()(const std::wstring& a_, const std::wstring& b_) const {
    return ::CompareStringOrdinal(a_.data(), static_cast<int>(a_.size()), b_.data(), static_cast<int>(b_.size()),
                                  TRUE) == CSTR_LESS_THAN;
  }
};

// Ours, with the account folder at folder_, then the test's own changes, as CreateProcessW takes them: each
// NAME=value ended by a NUL, in the order of their names, and one more NUL at the end. No TMPDIR: a Windows program
// looks for no accounts of older versions there, and wine finds its server through it.
std::wstring environmentBlock(const std::filesystem::path& folder_,
                              const std::map<std::string, std::optional<std::string>>& changes_) {
  std::map<std::wstring, std::optional<std::wstring>, NameLess> changes{{L"BANK_DIR", folder_.native()}};
  for (const auto& [name, value] : changes_) {
    changes[pathOf(name).native()] = value ? std::optional<std::wstring>(pathOf(*value).native()) : std::nullopt;
  }
  std::map<std::wstring, std::wstring, NameLess> entries;  // by name
  wchar_t* const ours = ::GetEnvironmentStringsW();
  check(ours != nullptr, "GetEnvironmentStringsW");
  for (const wchar_t* entry = ours; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
    const std::wstring_view text(entry);
    const std::wstring name(text.substr(0, text.find(L'=', 1)));  // the hidden "=C:=C:\x" start with their =
    if (changes.count(name) == 0) entries.emplace(name, text);
  }
  ::FreeEnvironmentStringsW(ours);
  for (const auto& [name, value] : changes) {
    if (value) entries[name] = name + L"=" + *value;
  }
  std::wstring block;
  for (const auto& [name, entry] : entries) block += entry + L'\0';
  if (entries.empty()) block += L'\0';
  return block + L'\0';
}

// One argument as the C runtime of the child splits its command line again: in quotes where it holds a space, a tab
// or a quote, each quote and the backslashes before it escaped, and those before the closing quote doubled.
std::wstring quoted(const std::wstring& argument_) {
  if (!argument_.empty() && argument_.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument_;
  std::wstring result = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument_) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    result.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    result += c;
    backslashes = 0;
  }
  result.append(2 * backslashes, L'\\');
  return result + L'"';
}

// Appends what came to text_ with each CR LF as LF. A CR that ends what came waits in pendingReturn_ for what
// follows it.
void appendText(std::string& text_, std::string_view came_, bool& pendingReturn_) {
  for (const char c : came_) {
    if (pendingReturn_ && c != '\n') text_ += '\r';
    pendingReturn_ = c == '\r';
    if (!pendingReturn_) text_ += c;
  }
}

}  // namespace

// A read of a pipe cannot wait for a time-out, nor for two pipes at once: a thread for each of its output pipes reads
// it to its end, so the program never waits for us to read, and we wait for what the threads bring.
struct BankProcess::Child {
  struct Stream {
    HANDLE pipe = nullptr;
    std::string came;            // read by the thread, not yet taken into output() or errors()
    bool ended = false;          // the thread has reached the end of the pipe
    bool closed = false;         // and we have taken everything before it
    bool pendingReturn = false;  // the last byte we took was a CR
    std::thread reader;
  };

  ~Child() {
    if (process != nullptr) {
      if (!ending) {
        ::TerminateProcess(process, kKilled);
        ::WaitForSingleObject(process, INFINITE);
      }
      ::CloseHandle(process);
    }
    closeQuietly(input);
    for (Stream& stream : streams) {
      if (stream.reader.joinable()) stream.reader.join();  // the program has gone, and with it the pipe's last writer
      closeQuietly(stream.pipe);
    }
  }

  void read(Stream& stream_) {
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(stream_.pipe, buffer, sizeof buffer, &got, nullptr)) {
      const std::lock_guard<std::mutex> lock(mutex);
      stream_.came.append(buffer, got);
      arrival.notify_all();
    }
    const std::lock_guard<std::mutex> lock(mutex);  // a broken pipe: every writer has gone
    stream_.ended = true;
    arrival.notify_all();
  }

  HANDLE process = nullptr;
  HANDLE input = nullptr;
  std::optional<Ending> ending;
  std::mutex mutex;
  std::condition_variable arrival;
  Stream streams[2];  // its output, then its errors
};

bool BankProcess::Ending::exitedWith(int code_) const {
  return static_cast<DWORD>(_native) == static_cast<DWORD>(code_) && !wasKilled();
}

bool BankProcess::Ending::wasKilled() const {
  return static_cast<DWORD>(_native) == kKilled;
}

std::string BankProcess::Ending::text() const {
  if (wasKilled()) return "killed";
  char code[32];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(static_cast<DWORD>(_native)));
  return "exit code " + std::to_string(static_cast<DWORD>(_native)) + " (" + code + ")";
}

BankProcess::BankProcess(const std::filesystem::path& folder_, const Options& options_)
    : _child(std::make_unique<Child>()) {
  if (options_.user || options_.group || !options_.closedStreams.empty() || options_.errorsWithOutput) {
    throw std::logic_error("another user, or a closed standard stream, is for POSIX systems only");
  }
  const std::filesystem::path program = options_.program.value_or(executable());
  std::wstring commandLine = quoted(program.native());
  for (const std::string& argument : options_.arguments) commandLine += L" " + quoted(pathOf(argument).native());
  std::wstring environment = environmentBlock(folder_, options_.environment);

  // Only the child's ends of the pipes are inherited, and only by this child: we close them once it has started, and
  // we start one child at a time. A child of another BankProcess that held an end of these would keep the pipe open
  // after this program has ended.
  HANDLE theirs[3] = {};  // its input, output and errors
  bool ok = ::CreatePipe(&theirs[0], &_child->input, nullptr, kInputRoom) &&
            ::CreatePipe(&_child->streams[0].pipe, &theirs[1], nullptr, 0) &&
            ::CreatePipe(&_child->streams[1].pipe, &theirs[2], nullptr, 0);
  for (const HANDLE end : theirs) ok = ok && ::SetHandleInformation(end, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  PROCESS_INFORMATION started{};
  if (ok) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = theirs[0];
    startup.hStdOutput = theirs[1];
    startup.hStdError = theirs[2];
    ok = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                          environment.data(), nullptr, &startup, &started);
  }
  const DWORD error = ::GetLastError();
  for (HANDLE& end : theirs) closeQuietly(end);
  ::SetLastError(error);
  check(ok, "CreateProcessW");
  ::CloseHandle(started.hThread);
  _child->process = started.hProcess;
  for (Child::Stream& stream : _child->streams) {
    stream.reader = std::thread(&Child::read, _child.get(), std::ref(stream));
  }
}

BankProcess::~BankProcess() = default;

void BankProcess::send(const std::string& input_) {
  std::size_t done = 0;
  while (done < input_.size() && _child->input != nullptr) {
    DWORD put = 0;
    const DWORD count = static_cast<DWORD>(std::min<std::size_t>(input_.size() - done, 1 << 16));
    if (!::WriteFile(_child->input, input_.data() + done, count, &put, nullptr)) return;  // it has ended
    done += put;
  }
}

void BankProcess::closeInput() {
  closeQuietly(_child->input);
}

void BankProcess::kill() {
  // Windows refuses to end a process that has ended already, as a POSIX system does not.
  check(::TerminateProcess(_child->process, kKilled) || ::WaitForSingleObject(_child->process, 0) == WAIT_OBJECT_0,
        "TerminateProcess");
}

std::optional<BankProcess::Ending> BankProcess::ended() {
  if (!_child->ending && ::WaitForSingleObject(_child->process, 0) == WAIT_OBJECT_0) {
    DWORD code = 0;
    check(::GetExitCodeProcess(_child->process, &code), "GetExitCodeProcess");
    _child->ending.emplace(static_cast<int>(code));
  }
  return _child->ending;
}

bool BankProcess::reading() const {
  return !_child->streams[0].closed || !_child->streams[1].closed;
}

void BankProcess::readAvailable(std::chrono::milliseconds timeout_) {
  Child& child = *_child;
  std::unique_lock<std::mutex> lock(child.mutex);
  child.arrival.wait_for(lock, timeout_, [&child] {
    for (const Child::Stream& stream : child.streams) {
      if (!stream.closed && (!stream.came.empty() || stream.ended)) return true;
    }
    return false;
  });
  std::string* const texts[] = {&_output, &_errors};
  for (std::size_t i = 0; i < 2; ++i) {
    Child::Stream& stream = child.streams[i];
    if (stream.closed) continue;
    appendText(*texts[i], stream.came, stream.pendingReturn);
    stream.came.clear();
    if (stream.ended) {
      if (stream.pendingReturn) *texts[i] += '\r';
      stream.closed = true;
    }
  }
}
