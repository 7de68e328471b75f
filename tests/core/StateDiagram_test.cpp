// The README draws the machine as a state diagram; these tests hold that picture against the machine itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/MDA_EFSM.h"
#include "core/State.h"
#include "data/AccountInfo.h"
#include "data/Data.h"
#include "output/OutputProcessor.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/Files.h"
#include "tests/support/Text.h"

namespace {

// An event of the machine and the names of its bool arguments, in order.
struct Event {
  // Must match the word used in the diagram letter for letter, since findEvent compares it with
  // the label's text and describe prints it.
  const char* name;
  // Holds at most two names: raise takes two bools and a step's flags are read as two bits. The
  // size also decides how many argument values are tried.
  std::vector<std::string> flags;
  // Takes two bools whatever the event needs, so that one loop can raise them all; an event with
  // fewer arguments ignores the rest.
  bool (*raise)(MDA_EFSM&, bool, bool);
};

// A step points into this array, and both findEvent and machine() hand out addresses of these
// elements, so equal pointers mean the same event. An event left out here is not raised, and a
// diagram that names it is reported as wrong.
const Event kEvents[] = {
    {"open_account", {}, [](MDA_EFSM& m, bool, bool) { return m.open_account(); }},
    {"correct_login", {}, [](MDA_EFSM& m, bool, bool) { return m.correct_login(); }},
    {"incorrect_login", {}, [](MDA_EFSM& m, bool, bool) { return m.incorrect_login(); }},
    {"logout", {}, [](MDA_EFSM& m, bool, bool) { return m.logout(); }},
    {"correct_pin",
     {"isAboveMinBalance_", "isActive_"},
     [](MDA_EFSM& m, bool a, bool b) { return m.correct_pin(a, b); }},
    {"incorrect_pin", {"attemptsRemain_"}, [](MDA_EFSM& m, bool a, bool) { return m.incorrect_pin(a); }},
    {"activate", {"isPinCorrect_", "isAboveMinBalance_"}, [](MDA_EFSM& m, bool a, bool b) { return m.activate(a, b); }},
    {"deactivate", {"isPinCorrect_"}, [](MDA_EFSM& m, bool a, bool) { return m.deactivate(a); }},
    {"balance", {}, [](MDA_EFSM& m, bool, bool) { return m.balance(); }},
    {"withdraw", {"isLessThanMinBalance_"}, [](MDA_EFSM& m, bool a, bool) { return m.withdraw(a); }},
    {"deposit", {"isLessThanMinBalance_"}, [](MDA_EFSM& m, bool a, bool) { return m.deposit(a); }},
    {"account_changed",
     {"isAboveMinBalance_", "isActive_"},
     [](MDA_EFSM& m, bool a, bool b) { return m.account_changed(a, b); }},
};

// The words a diagram may put in brackets after an event, and the values of its arguments (first, second) they mean.
struct Guard {
  const char* event;
  const char* text;
  // Gets the arguments in the same order as Event::raise does, so a guard and an event must agree
  // on which one comes first.
  bool (*holds)(bool, bool);
};

// The same words can belong to several events, so a guard is looked up by event and text together.
// The three guards of correct_pin split its four combinations without overlap: flags 3 is active
// and not overdrawn, 2 is active and overdrawn, 0 and 1 are inactive.
const Guard kGuards[] = {
    {"correct_pin", "active, not overdrawn", [](bool above, bool active) { return active && above; }},
    {"correct_pin", "active, overdrawn", [](bool above, bool active) { return active && !above; }},
    {"correct_pin", "inactive", [](bool, bool active) { return !active; }},
    {"incorrect_pin", "attempts remain", [](bool remain, bool) { return remain; }},
    {"incorrect_pin", "no attempts left", [](bool remain, bool) { return !remain; }},
    {"activate", "correct pin, at or above min balance", [](bool pin, bool above) { return pin && above; }},
    {"activate", "correct pin, below min balance", [](bool pin, bool above) { return pin && !above; }},
    {"activate", "wrong pin", [](bool pin, bool) { return !pin; }},
    {"deactivate", "correct pin", [](bool pin, bool) { return pin; }},
    {"deactivate", "wrong pin", [](bool pin, bool) { return !pin; }},
    {"withdraw", "below min balance", [](bool less, bool) { return less; }},
    {"withdraw", "not below min balance", [](bool less, bool) { return !less; }},
    {"deposit", "below min balance", [](bool less, bool) { return less; }},
    {"deposit", "not below min balance", [](bool less, bool) { return !less; }},
    {"deposit", "reaches min balance", [](bool less, bool) { return !less; }},
    {"account_changed", "active, not overdrawn", [](bool above, bool active) { return active && above; }},
    {"account_changed", "active, overdrawn", [](bool above, bool active) { return active && !above; }},
    {"account_changed", "inactive", [](bool, bool active) { return !active; }},
};

// One event with one set of argument values, in one state.
struct Step {
  std::string from;
  const Event* event;
  int flags;  // bit 0 holds the first argument, bit 1 the second

  // By hand: libc++ 14 has no <=> for std::string.
  bool operator<(const Step& other_) const {
    return std::tie(from, event, flags) < std::tie(other_.from, other_.event, other_.flags);
  }
  bool operator==(const Step& other_) const {
    return from == other_.from && event == other_.event && flags == other_.flags;
  }
};

bool first(int flags_) {
  return (flags_ & 1) != 0;
}
bool second(int flags_) {
  return (flags_ & 2) != 0;
}
// Two values for each argument: 1 for an event without arguments, which is still raised once with
// flags 0, then 2 for one argument and 4 for two.
int combinations(const Event& event_) {
  return 1 << event_.flags.size();
}

// Where each step leads.
using Transitions = std::map<Step, std::string>;

// Step {CHECKPIN, correct_pin, 3} to READY gives "CHECKPIN --> READY on
// correct_pin(isAboveMinBalance_=true, isActive_=true)". The cases of the last test search for
// pieces of this text, so a new format means new cases.
std::string describe(const Step& step_, const std::string& to_) {
  std::string call = std::string(step_.event->name) + "(";
  for (std::size_t i = 0; i < step_.event->flags.size(); ++i) {
    const bool value = i == 0 ? first(step_.flags) : second(step_.flags);
    call += (i == 0 ? "" : ", ") + step_.event->flags[i] + (value ? "=true" : "=false");
  }
  return step_.from + " --> " + to_ + " on " + call + ")";
}

// A line of the README without the white space around it, a line end of Windows' too.
std::string trim(const std::string& text_) {
  return trimmed(text_, " \t\r");
}

// A label lists events, each with a guard of its own or none: "balance, withdraw [below min balance]". The commas
// inside a guard's brackets are the guard's.
std::vector<std::string> labelEntries(const std::string& label_) {
  // Starts with one empty entry so that back() is valid at once. An empty label therefore gives
  // one empty entry, not none.
  std::vector<std::string> entries{""};
  int depth = 0;
  for (const char c : label_) {
    if (c == '[') ++depth;
    if (c == ']') --depth;
    // Only a comma outside brackets splits: "correct_pin [active, overdrawn], balance" gives two
    // entries. After a bracket left open, depth stays at 1 and the rest of the label falls into
    // one entry, which readDiagram then cannot read.
    if (c == ',' && depth == 0) {
      entries.emplace_back();
    } else {
      entries.back() += c;
    }
  }
  for (std::string& entry : entries) entry = trim(entry);
  return entries;
}

const Event* findEvent(const std::string& name_) {
  for (const Event& event : kEvents) {
    if (name_ == event.name) return &event;
  }
  return nullptr;
}

const Guard* findGuard(const Event& event_, const std::string& text_) {
  for (const Guard& guard : kGuards) {
    // One side is made a std::string so that the characters are compared and not the addresses of
    // two literals.
    if (event_.name == std::string(guard.event) && text_ == guard.text) return &guard;
  }
  return nullptr;
}

// The one ```mermaid block of the text that is a stateDiagram-v2, as the lines after that one; directives (%%{...}%%)
// may stand before it.
std::vector<std::string> diagramLines(const std::string& readme_, std::vector<std::string>& problems_) {
  std::vector<std::vector<std::string>> diagrams;
  std::istringstream in(readme_);
  for (std::string line; std::getline(in, line);) {
    if (trim(line) != "```mermaid") continue;
    std::vector<std::string> block;
    // Reads on from the same stream, so the outer loop continues after the closing fence. A block
    // that is not closed runs to the end of the text.
    while (std::getline(in, line) && trim(line) != "```") {
      if (!trim(line).empty()) block.push_back(trim(line));
    }
    const auto type =
        std::find_if(block.begin(), block.end(), [](const std::string& kept) { return !kept.starts_with("%%"); });
    // Blocks of another diagram type are passed over without a problem, as are those that hold
    // nothing but directives.
    if (type != block.end() && *type == "stateDiagram-v2") diagrams.emplace_back(type + 1, block.end());
  }
  // With no diagram or several there is none to choose, so no lines are returned; readDiagram then
  // reports a missing start as well.
  if (diagrams.size() != 1) {
    problems_.push_back("the README holds " + std::to_string(diagrams.size()) +
                        " ```mermaid blocks of stateDiagram-v2, not one");
    return {};
  }
  return diagrams.front();
}

// Reads the diagram's edges into where each step leads, and into start_ the state that [*] points to; problems_
// gets every line or event we cannot read, every step that two edges claim, and every pair of states joined twice.
Transitions readDiagram(const std::string& readme_, const std::set<std::string>& states_, std::string& start_,
                        std::vector<std::string>& problems_) {
  // Group 1 is the source, 2 the target and 4 the label. The label is optional here so that an
  // edge without one gets its own message below. [*] fits only as a source.
  static const std::regex edge(R"((\[\*\]|\w+)\s*-->\s*(\w+)\s*(:\s*(.*))?)");
  // Group 2 is the guard with its brackets and 3 the text inside. Brackets that are nested or left
  // open do not match.
  static const std::regex entry(R"((\w+)(\s*\[([^\[\]]*)\])?)");
  Transitions steps;
  std::set<std::string> edges;
  for (const std::string& line : diagramLines(readme_, problems_)) {
    std::smatch parts;
    if (line.starts_with("%%") || line.starts_with("direction ")) continue;
    if (!std::regex_match(line, parts, edge)) {
      problems_.push_back("cannot read the line \"" + line + "\"");
      continue;
    }
    const std::string from = parts[1], to = parts[2], label = trim(parts[4]);
    // The names come from the machine's own states, so a misspelt state is reported here and its
    // events are not read.
    if ((from != "[*]" && !states_.contains(from)) || !states_.contains(to)) {
      problems_.push_back("unknown state in \"" + line + "\"");
      continue;
    }
    // A wrong start is still recorded, the last one winning, so that differences can compare it
    // with the machine's.
    if (from == "[*]") {
      if (!start_.empty() || !label.empty()) problems_.push_back("a second or labelled start: \"" + line + "\"");
      start_ = to;
      continue;
    }
    // A state's arrows to itself are drawn over one another, labels and all; so one edge for each pair of states
    // lists all the events between them.
    if (!edges.insert(from + " --> " + to).second) {
      problems_.push_back("a second edge " + from + " --> " + to +
                          ": one edge lists all the events between two states");
    }
    if (label.empty()) problems_.push_back("an edge without an event: \"" + line + "\"");
    std::set<std::string> eventsOfEdge;
    // An empty label has been reported already; labelEntries would turn it into one empty entry
    // and add a second, misleading problem.
    for (const std::string& text : label.empty() ? std::vector<std::string>{} : labelEntries(label)) {
      std::smatch entryParts;
      if (!std::regex_match(text, entryParts, entry)) {
        problems_.push_back("cannot read the event \"" + text + "\" in \"" + line + "\"");
        continue;
      }
      const std::string name = entryParts[1];
      const Event* event = findEvent(name);
      if (event == nullptr) {
        problems_.push_back("unknown event " + name + " in \"" + line + "\"");
        continue;
      }
      // Tells an event without brackets, which holds for all its argument values, from one with
      // empty brackets, whose empty text is looked up as a guard and not found.
      const bool guarded = entryParts[2].matched;
      const std::string guardText = trim(entryParts[3]);
      const Guard* guard = guarded ? findGuard(*event, guardText) : nullptr;
      if (guarded && guard == nullptr) {
        problems_.push_back("unknown guard [" + guardText + "] for " + name + " in \"" + line + "\"");
        continue;
      }
      // Two guards on one edge may share no step, as with withdraw [below min balance] and
      // withdraw [not below min balance], so the check for steps claimed twice would miss them.
      if (!eventsOfEdge.insert(name).second) {
        problems_.push_back(name + " twice on " + from + " --> " + to + ": one guard says when it is taken");
      }
      // Spreads one entry over the argument values it covers: withdraw alone claims flags 0 and 1,
      // withdraw [below min balance] only flags 1.
      for (int flags = 0; flags < combinations(*event); ++flags) {
        if (guard != nullptr && !guard->holds(first(flags), second(flags))) continue;
        const Step step{from, event, flags};
        // The first edge to claim a step keeps it; emplace leaves the map unchanged for a later
        // one, which is reported even if it leads to the same state.
        if (!steps.emplace(step, to).second) problems_.push_back("claimed twice: " + describe(step, to));
      }
    }
  }
  if (start_.empty()) problems_.push_back("no start ([*] --> STATE)");
  return steps;
}

// A real output processor on a store with one current account, and the machine on them.
class StateDiagramTest : public ::testing::Test {
 protected:
  // This body runs after all the members are initialised, so the machine exists and _start is
  // already read when the store is filled.
  StateDiagramTest() : _account(new AccountInfo(1234, 7, 100)) {
    _data.setMaxAttempts(3);
    _data.setMinBalance(0);
    _data.setOverdrawPenalty(25);
    _data.setW(30);
    _data.setD(30);
    _data.addAccountInfo(_account);
    _data.setCurrentAccountInfo(_account);
  }

  // Raises every event with every value of its arguments in every state. An event that answers true, prints
  // anything or moves the machine is handled there; otherwise the state ignores it, and there is no transition.
  Transitions machine() {
    Transitions steps;
    for (const State* state : *_M.getStates()) {
      for (const Event& event : kEvents) {
        for (int flags = 0; flags < combinations(event); ++flags) {
          // The account and the attempts are put back before each event, so that what an earlier
          // one left in them cannot change the result of this one.
          _account->setB(100);
          _account->setIsActive(true);
          _account->setIsOverdrawn(false);
          _data.setAttempts(0);
          // Puts the machine straight into the state, without the events that normally lead there.
          // This comes before the capture, so that only output of the event itself counts.
          _M.changeState(state->getID());
          const ConsoleCapture console;
          const bool result = event.raise(_M, first(flags), second(flags));
          const std::string to = _M.getCurrentState()->getDescription();
          // The state alone is not enough: an event handled without leaving the state shows only
          // by its answer or its output, and it must appear as an arrow from the state to itself.
          if (result || !console.output().empty() || to != state->getDescription()) {
            steps.emplace(Step{state->getDescription(), &event, flags}, to);
          }
        }
      }
    }
    return steps;
  }

  // Every way in which the diagram in readme_ and the machine differ.
  std::vector<std::string> differences(const std::string& readme_, const Transitions& machine_) const {
    std::set<std::string> states;
    for (const State* state : *_M.getStates()) states.insert(state->getDescription());
    std::vector<std::string> problems;
    std::string start;
    const Transitions diagram = readDiagram(readme_, states, start, problems);
    // An empty start has already been reported by readDiagram.
    if (!start.empty() && start != _start) problems.push_back("the diagram starts in " + start + ", not " + _start);
    for (const auto& [step, to] : machine_) {
      const auto drawn = diagram.find(step);
      if (drawn == diagram.end() || drawn->second != to) {
        problems.push_back("the diagram does not show " + describe(step, to));
      }
    }
    for (const auto& [step, to] : diagram) {
      const auto taken = machine_.find(step);
      if (taken == machine_.end() || taken->second != to) {
        problems.push_back("the machine does not take " + describe(step, to));
      }
    }
    return problems;
  }

  // The order of these members matters: the output processor takes the address of the data, the
  // machine that of the processor, and _start asks the machine. Members are initialised in the
  // order they are declared.
  Data _data;
  OutputProcessor _OP{&_data};
  MDA_EFSM _M{&_OP};
  // Read before any event is raised or changeState is called, as machine() leaves _M in some other
  // state.
  const std::string _start = _M.getCurrentState()->getDescription();  // a new machine's
  AccountInfo* _account;                                              // the store's
};

TEST_F(StateDiagramTest, TheReadmeDiagramShowsEveryTransitionOfTheMachineAndNoOther) {
  const std::vector<std::string> problems = differences(readDocument(BANK_README), machine());
  EXPECT_TRUE(problems.empty()) << joinedLines(problems);
}

// The diagram holds only when a wrong one fails: each change below, to the README as it is, must be caught.
TEST_F(StateDiagramTest, EveryChangeToTheDiagramThatTheMachineDoesNotMakeIsCaught) {
  const std::string readme = readDocument(BANK_README);
  const Transitions steps = machine();
  ASSERT_TRUE(differences(readme, steps).empty());
  struct Change {
    const char* what;
    const char* find;
    const char* replace;
    const char* problem;  // a part of the problem it must show
  };
  const Change changes[] = {
      {"an edge the machine lacks", "stateDiagram-v2\n", "stateDiagram-v2\n    IDLE --> READY: balance\n",
       "the machine does not take IDLE --> READY on balance()"},
      {"a missing edge", "    IDLE --> CHECKPIN: correct_login\n", "",
       "the diagram does not show IDLE --> CHECKPIN on correct_login()"},
      {"a missing event of a shared label", "READY --> IDLE: logout, open_account", "READY --> IDLE: logout",
       "the diagram does not show READY --> IDLE on open_account()"},
      {"an edge to the wrong state", "CHECKPIN --> IDLE: incorrect_pin", "CHECKPIN --> INACTIVE: incorrect_pin",
       "the machine does not take CHECKPIN --> INACTIVE on incorrect_pin(attemptsRemain_=false)"},
      {"a wrong guard", "correct_pin [active, not overdrawn]", "correct_pin [active, overdrawn]",
       "the diagram does not show CHECKPIN --> READY on correct_pin(isAboveMinBalance_=true, isActive_=true)"},
      {"an unknown guard", "[attempts remain]", "[tries remain]", "unknown guard [tries remain] for incorrect_pin"},
      {"a guard on an event without arguments", "READY --> READY: balance,",
       "READY --> READY: balance [below min balance],", "unknown guard [below min balance] for balance"},
      {"a wrong guard of one event of a combined label", "withdraw [not below min balance], deactivate [wrong pin]",
       "withdraw [not below min balance], deactivate [correct pin]",
       "the machine does not take READY --> READY on deactivate(isPinCorrect_=true)"},
      {"a guard narrower than the steps that take the edge", "INACTIVE --> INACTIVE: balance, deposit, withdraw,",
       "INACTIVE --> INACTIVE: balance, deposit, withdraw [below min balance],",
       "the diagram does not show INACTIVE --> INACTIVE on withdraw(isLessThanMinBalance_=false)"},
      {"an event twice in one label", "INACTIVE --> INACTIVE: balance, deposit, withdraw,",
       "INACTIVE --> INACTIVE: balance, deposit, withdraw [below min balance], withdraw [not below min balance],",
       "withdraw twice on INACTIVE --> INACTIVE"},
      {"a second arrow from a state to itself", "INACTIVE --> INACTIVE: balance, deposit, withdraw,",
       "INACTIVE --> INACTIVE: balance, deposit\n    INACTIVE --> INACTIVE: withdraw,",
       "a second edge INACTIVE --> INACTIVE"},
      {"a guard left open", ", activate [wrong pin]", ", activate [wrong pin",
       "cannot read the event \"activate [wrong pin"},
      {"an unknown event", "stateDiagram-v2\n", "stateDiagram-v2\n    IDLE --> IDLE: close_account\n",
       "unknown event close_account"},
      {"an unknown state", "stateDiagram-v2\n", "stateDiagram-v2\n    IDLE --> LOCKED: incorrect_login\n",
       "unknown state"},
      {"an arrow we cannot read", "stateDiagram-v2\n", "stateDiagram-v2\n    IDLE -> CHECKPIN: correct_login\n",
       "cannot read the line"},
      {"another start", "[*] --> IDLE", "[*] --> READY", "the diagram starts in READY, not IDLE"},
      {"no diagram", "```mermaid\n%%{init", "```text\n%%{init", "holds 0 ```mermaid blocks"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    std::string changed = readme;
    const std::size_t at = changed.find(change.find);
    ASSERT_NE(std::string::npos, at) << "the README no longer holds \"" << change.find << "\": update this case";
    changed.replace(at, std::string(change.find).size(), change.replace);
    const std::string problems = joinedLines(differences(changed, steps));
    EXPECT_NE(std::string::npos, problems.find(change.problem)) << problems;
  }
}

}  // namespace
