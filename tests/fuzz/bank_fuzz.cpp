// Whole sessions of the real console, on input files given as arguments and on random input made from a seed.
// A session passes when it returns by itself, prints a bounded amount, ends logged out, and leaves the
// configuration consistent; the sanitizer build adds memory errors, leaks and int overflow to what fails it.
//
//   bank_fuzz [-s SEED] [-n SESSIONS] [-t SECONDS] [FILE...]
//
// Files are replayed first; then random sessions run until SESSIONS have run or SECONDS have passed.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "core/Account.h"
#include "core/ConfigurationIds.h"
#include "ui/UserInterface.h"

namespace {

// A loop without end shows as output past this limit or, when it prints nothing, as a session past this time.
constexpr std::size_t kOutputLimit = 20 * 1000 * 1000;
constexpr unsigned kSessionSeconds = 20;
constexpr int kSessionsPerFolder = 4;  // later sessions find the accounts of earlier ones

// Counts what the console prints and keeps its start; past the limit it stops the session.
class BoundedSink : public std::streambuf {
 public:
  const std::string& head() const { return _head; }

 protected:
  int_type overflow(int_type c_) override {
    if (traits_type::eq_int_type(c_, traits_type::eof())) return traits_type::not_eof(c_);
    if (_head.size() < 256) _head.push_back(traits_type::to_char_type(c_));
    if (++_size > kOutputLimit) throw std::runtime_error("output without end");
    return c_;
  }

 private:
  std::size_t _size = 0;
  std::string _head;
};

// For its lifetime std::cin reads input_ and std::cout goes to sink_.
class Redirect {
 public:
  Redirect(std::istringstream& input_, BoundedSink& sink_)
      : _oldIn(std::cin.rdbuf(input_.rdbuf())), _oldOut(std::cout.rdbuf(&sink_)) {}
  ~Redirect() {
    std::cout.rdbuf(_oldOut);
    std::cin.rdbuf(_oldIn);
    std::cin.clear();
    std::cout.clear();
  }
  Redirect(const Redirect&) = delete;
  Redirect& operator=(const Redirect&) = delete;

 private:
  std::streambuf* _oldIn;
  std::streambuf* _oldOut;
};

std::string checkSession(const std::string& input_) {
  std::istringstream input(input_);
  BoundedSink sink;
  UserInterface ui;
  try {
    const Redirect redirect(input, sink);
    ui.startProgram();
  } catch (const std::exception& error) {
    return error.what();
  }
  if (sink.head().rfind("      BANK ACCOUNT PROGRAM\n", 0) != 0) return "no title";
  if (!ui.getEndSession() && !ui.getInputEnded()) return "returned before the session ended";
  if (!ui.getShowRootMenu()) return "still logged in at the end";
  const std::vector<int>& mix = ui.getCurrentMixConfigurations();
  if (mix.size() != 22) return "MIX entries lost";
  const int configuration = ui.getCurrentConfiguration();
  for (const int entry : mix) {
    if (entry != ConfigurationIds::firstConfiguration && entry != ConfigurationIds::secondConfiguration) {
      return "MIX entry out of range";
    }
    if (configuration != ConfigurationIds::mixConfiguration && entry != configuration) {
      return "a whole configuration with a mixed entry";
    }
  }
  const Account* account = ui.getAccount();
  const bool first[] = {mix[0] == ConfigurationIds::firstConfiguration, mix[1] == ConfigurationIds::firstConfiguration,
                        mix[2] == ConfigurationIds::firstConfiguration};
  if (account->getMaxAttempts() != (first[0] ? 3 : 5) || account->getMinBalance() != (first[1] ? 0 : 100) ||
      account->getOverdrawPenalty() != (first[2] ? 25 : 5)) {
    return "numbers differ from the MIX entries";
  }
  return "";
}

// Random input with enough structure to reach the dialogues and the account menu.
class SessionMaker {
 public:
  explicit SessionMaker(std::uint64_t seed_) : _random(seed_) {}

  std::string make() {
    std::string session;
    std::vector<int> opened;  // logins mostly go to these users
    const int steps = pick(1, 30);
    for (int step = 0; step < steps; ++step) {
      switch (step == 0 ? 0 : pick(0, 9)) {
        case 0:
        case 1: {
          const int user = pick(0, 3);
          opened.push_back(user);
          session += "2\n" + id(user) + "\n" + pin(user) + "\n" + amount() + "\n";  // open an account
          break;
        }
        case 2:
        case 3:
        case 4: {
          const bool known = !opened.empty() && pick(0, 9) != 0;
          const int user =
              known ? opened[static_cast<std::size_t>(pick(0, static_cast<int>(opened.size()) - 1))] : pick(0, 3);
          session += "1\n" + id(user) + "\n" + pin(user) + "\n";  // log in, mostly with the right pin
          for (int choice = pick(0, 15); choice > 0; --choice) session += accountChoice(user);
          if (pick(0, 3) != 0) session += "6\n";
          break;
        }
        case 5:
          session += "3\n" + configurationChoices() + "b\n";
          break;
        default:
          session += word() + "\n";
      }
    }
    switch (pick(0, 3)) {
      case 0:
        session += "4\n";
        break;
      case 1:
        session += word();  // a last line without its line end
        break;
      default:
        break;  // the input just ends
    }
    return session;
  }

 private:
  int pick(int low_, int high_) { return std::uniform_int_distribution<int>(low_, high_)(_random); }

  // A few users, each with a pin of its own, so that logins find the accounts opened before them.
  std::string id(int user_) { return pick(0, 9) == 0 ? word() : std::to_string(user_); }
  std::string pin(int user_) { return pick(0, 4) == 0 ? word() : std::to_string(user_ * 11); }

  std::string amount() {
    static const char* const amounts[] = {"0",          "1",          "25",         "99",         "100",
                                          "150",        "1000",       "2147483647", "2147483648", "2147483622",
                                          "2147483623", "1073741824", "-1",         "-2147483648"};
    return pick(0, 5) == 0 ? word() : amounts[pick(0, static_cast<int>(std::size(amounts)) - 1)];
  }

  std::string configurationChoices() {
    std::string choices;
    for (int count = pick(0, 5); count > 0; --count) {
      const int choice = pick(0, 6);
      if (choice == 3) {
        choices += "3\n";
        for (int item = pick(0, 6); item > 0; --item) {
          choices += std::to_string(pick(0, 23)) + "\n" + std::to_string(pick(0, 3)) + "\n";
        }
        choices += pick(0, 1) == 0 ? "b\n" : "B\n";
      } else {
        choices += (choice == 6 ? word() : std::to_string(choice)) + "\n";
      }
    }
    return choices;
  }

  std::string accountChoice(int user_) {
    const int choice = pick(0, 7);
    std::string lines = std::to_string(choice) + "\n";
    if (choice == 2 || choice == 3) lines += amount() + "\n";
    if (choice == 4) lines += pin(user_) + "\n";  // the pin that activating and deactivating ask for
    return lines;
  }

  std::string word() {
    // Odd entries and a few plain ones; 4, +4 and 004 are left out, as at the root menu they end the session.
    static const char* const words[] = {"",
                                        " ",
                                        "abc",
                                        "4 ",
                                        " 4",
                                        "1.5",
                                        "-",
                                        "+",
                                        "b ",
                                        "1\r",
                                        "\r\r",
                                        "\t",
                                        "B",
                                        "b",
                                        "-0",
                                        "+0",
                                        "5",
                                        "6",
                                        "23",
                                        "0",
                                        "99999999999999999999",
                                        "-2147483649",
                                        "2147483648",
                                        "1e3",
                                        "\xff\xfe"};
    const int kind = pick(0, 40);
    if (kind == 0) return std::string(static_cast<std::size_t>(pick(990, 3000)), pick(0, 1) == 0 ? '9' : 'x');
    if (kind == 1) return std::string("12") + '\0' + "3";
    return words[pick(0, static_cast<int>(std::size(words)) - 1)];
  }

  std::mt19937_64 _random;
};

std::string readFile(const std::string& path_) {
  std::ifstream file(path_, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path_);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

std::filesystem::path makeFolder(const std::filesystem::path& parent_, const std::string& name_) {
  std::string pattern = (parent_ / (name_ + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void onAlarm(int /*signal_*/) {
  static const char message[] =
      "bank_fuzz: a session did not end in time; its input is last-session.in in the scratch\n";
  // Only calls that are safe in a signal handler: write and _exit.
  [[maybe_unused]] const ssize_t written = write(2, message, sizeof message - 1);
  _exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  long sessions = -1;
  long seconds = -1;
  std::vector<std::string> files;
  for (int arg = 1; arg < argc; ++arg) {
    const std::string option = argv[arg];
    if ((option == "-s" || option == "-n" || option == "-t") && arg + 1 < argc) {
      const long value = std::strtol(argv[++arg], nullptr, 10);
      if (option == "-s") seed = static_cast<std::uint64_t>(value);
      if (option == "-n") sessions = value;
      if (option == "-t") seconds = value;
    } else {
      files.push_back(option);
    }
  }
  if (files.empty() && sessions < 0 && seconds < 0) sessions = 1000;

  // Our own folder: the account files live under it, and so does the input of the session being run,
  // for the case that a sanitizer stops the process in the middle of it.
  const std::filesystem::path root = makeFolder(std::filesystem::temp_directory_path(), "bank-fuzz");
  const std::filesystem::path lastSession = root / "last-session.in";
  std::cerr << "bank_fuzz: seed " << seed << ", scratch " << root << std::endl;
  signal(SIGALRM, onAlarm);

  std::filesystem::path folder;
  long ran = 0;
  auto run = [&](const std::string& input_, const std::string& name_) {
    if (ran % kSessionsPerFolder == 0) {
      folder = makeFolder(root, "accounts");
      setenv("BANK_DIR", folder.c_str(), 1);
      setenv("TMPDIR", folder.c_str(), 1);  // no accounts of older versions to tell of
    }
    ++ran;
    std::ofstream(lastSession, std::ios::binary | std::ios::trunc) << input_;
    alarm(kSessionSeconds);
    const std::string failure = checkSession(input_);
    alarm(0);
    if (failure.empty()) return true;
    std::cerr << "bank_fuzz: " << name_ << ": " << failure << "; its input is " << lastSession << std::endl;
    return false;
  };

  for (const std::string& file : files) {
    if (!run(readFile(file), file)) return 1;
  }
  SessionMaker maker(seed);
  const auto start = std::chrono::steady_clock::now();
  long made = 0;
  while ((sessions < 0 || made < sessions) &&
         (seconds < 0 || std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds))) {
    ++made;
    if (!run(maker.make(), "session " + std::to_string(made))) return 1;
  }
  std::cerr << "bank_fuzz: " << ran << " sessions, no failure" << std::endl;
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return 0;
}
