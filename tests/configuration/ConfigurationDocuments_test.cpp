// The README and the manual page show the two configurations side by side: the three numbers, and what one prints
// where the other prints nothing. These tests hold both tables against the table of settings and against what the
// program prints.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "configuration/ConfigurationSettings.h"
#include "tests/support/BankProcess.h"
#include "tests/support/Files.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Text.h"

namespace {

// A cell as plain text, and the part of it that the program prints (in code font), if any.
struct TableCell {
  std::string text;
  std::string printed;
  bool operator==(const TableCell&) const = default;
};

struct TableRow {
  std::string label;   // "17) penalty msg": the MIX item and the setting's name
  TableCell cells[2];  // Configuration #1, Configuration #2
  bool operator==(const TableRow&) const = default;
};

const std::string kHeader = "Setting (MIX item)";
const std::string kNothing = "nothing";

std::vector<std::string> documentLines(const std::string& text_) {
  std::vector<std::string> lines;
  std::istringstream in(text_);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void replaceAll(std::string& text_, const std::string& from_, const std::string& to_) {
  for (std::size_t at = text_.find(from_); at != std::string::npos; at = text_.find(from_, at + to_.size())) {
    text_.replace(at, from_.size(), to_);
  }
}

// The text between open_ and close_ becomes the printed part; both marks go.
TableCell cellOf(std::string text_, const std::string& open_, const std::string& close_) {
  TableCell cell;
  const std::size_t start = text_.find(open_);
  const std::size_t end = start == std::string::npos ? start : text_.find(close_, start + open_.size());
  if (end != std::string::npos) {
    cell.printed = text_.substr(start + open_.size(), end - start - open_.size());
    text_ = text_.substr(0, start) + cell.printed + text_.substr(end + close_.size());
  }
  cell.text = trimmed(text_);
  return cell;
}

// The README's table: a Markdown table whose first heading is kHeader; the printed part is in backticks.
std::vector<TableRow> readmeTable(const std::string& readme_, std::vector<std::string>& problems_) {
  std::vector<TableRow> rows;
  const std::vector<std::string> lines = documentLines(readme_);
  std::size_t at = 0;
  while (at < lines.size() && lines[at].rfind("| " + kHeader + " |", 0) != 0) ++at;
  if (at == lines.size()) {
    problems_.push_back("the README holds no table that starts \"| " + kHeader + " |\"");
    return rows;
  }
  for (at += 2; at < lines.size() && lines[at].rfind("|", 0) == 0; ++at) {
    std::vector<std::string> cells;
    std::istringstream in(lines[at].substr(1));
    for (std::string cell; std::getline(in, cell, '|');) cells.push_back(cell);
    if (cells.size() != 3) {
      problems_.push_back("the README: a row of " + std::to_string(cells.size()) + " cells: " + lines[at]);
      continue;
    }
    rows.push_back({trimmed(cells[0]), {cellOf(cells[1], "`", "`"), cellOf(cells[2], "`", "`")}});
  }
  return rows;
}

// The manual page's table: tbl's, cells parted by @, a long one in a text block (T{ to T}); the printed part is in
// bold (\fB to \fR). We read it as plain text, without roff's escapes.
std::vector<TableRow> manualTable(const std::string& page_, std::vector<std::string>& problems_) {
  std::vector<TableRow> rows;
  const std::vector<std::string> lines = documentLines(page_);
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != ".TS") ++at;
  while (at < lines.size() && (lines[at].empty() || lines[at].back() != '.')) ++at;  // the options and the format
  if (at == lines.size()) {
    problems_.push_back("the manual page holds no table (.TS)");
    return rows;
  }
  bool headerSeen = false;
  for (++at; at < lines.size() && lines[at] != ".TE"; ++at) {
    std::string line = lines[at];
    if (line.ends_with("T{")) {
      line.resize(line.size() - 2);
      for (++at; at < lines.size() && lines[at].rfind("T}", 0) != 0; ++at) line += lines[at] + " ";
    }
    for (const auto& [escape, text] : std::map<std::string, std::string>{{"\\(dq", "\""}, {"\\-", "-"}, {"\\&", ""}}) {
      replaceAll(line, escape, text);
    }
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, '@');) cells.push_back(cell);
    if (!headerSeen) {
      headerSeen = true;
      if (cells.empty() || trimmed(cells[0]) != kHeader) problems_.push_back("the manual page's table starts " + line);
      continue;
    }
    if (cells.size() != 3) {
      problems_.push_back("the manual page: a row of " + std::to_string(cells.size()) + " cells: " + line);
      continue;
    }
    rows.push_back({trimmed(cells[0]), {cellOf(cells[1], "\\fB", "\\fR"), cellOf(cells[2], "\\fB", "\\fR")}});
  }
  return rows;
}

// "17) penalty msg", as the MIX menu numbers the setting and its listing names it.
std::string labelOf(const ConfigurationSetting& setting_) {
  const std::string before = setting_.texts.mixBefore;
  return std::to_string(setting_.index + 1) + ") " + trimmed(before.substr(0, before.find("(config #")));
}

// Whether output_ holds line_ as a line of its own, or as what follows a prompt ("...amount: ") on the prompt's line.
bool printsLine(const std::string& output_, const std::string& line_) {
  for (std::size_t at = output_.find(line_ + "\n"); at != std::string::npos; at = output_.find(line_ + "\n", at + 1)) {
    if (at == 0 || output_[at - 1] == '\n') return true;
    if (at >= 2 && output_[at - 1] == ' ' && (output_[at - 2] == ':' || output_[at - 2] == '>')) return true;
  }
  return false;
}

bool printsNothingMore(const char* listing_) {
  return std::string(listing_).ends_with("no extra output");
}

// One session in Configuration #2, and the same with one setting from Configuration #1: an opening, a login with a
// wrong pin first, a deposit, a withdrawal into the overdraft, a deposit that leaves it overdrawn, the balance.
class Sessions {
 public:
  Sessions() {
    _all = run("");
    for (const ConfigurationSetting& setting : configurationSettings()) {
      if (setting.strategy.install != nullptr && printsNothingMore(setting.texts.line1)) {
        _withOne[setting.index] = run("3\n" + std::to_string(setting.index + 1) + "\n1\n");
      }
    }
  }
  const std::string& all() const { return _all; }
  // The session with setting_ from Configuration #1: nothing for a setting whose listing has it print more in #1.
  const std::string* withOne(const ConfigurationSetting& setting_) const {
    const auto found = _withOne.find(setting_.index);
    return found == _withOne.end() ? nullptr : &found->second;
  }

 private:
  // All of Configuration #2, then mix_ in the configuration menu.
  static std::string run(const std::string& mix_) {
    const TempFolder folder;
    const std::string configure = "3\n2\n" + (mix_.empty() ? std::string("3\n") : mix_) + "b\nb\n";
    const std::string session = "2\n5\n1234\n200\n1\n5\n9999\n1234\n2\n40\n3\n300\n2\n10\n1\n6\n4\n";
    const BankProcess::Run run = BankProcess::run(folder.path(), configure + session);
    EXPECT_TRUE(run.ending.exitedWith(0)) << run.ending;
    // The session alone, after the configuration menu that the last "b" leaves: the MIX menus show the settings.
    const std::string lastMenu = "b) Back (previous menu)";
    return run.output.substr(run.output.rfind(lastMenu) + lastMenu.size());
  }

  std::string _all;
  std::map<int, std::string> _withOne;
};

// What is wrong with the two tables: each names the document and the setting.
std::vector<std::string> tableProblems(const std::string& readme_, const std::string& page_,
                                       const Sessions& sessions_) {
  std::vector<std::string> problems;
  const std::vector<TableRow> readme = readmeTable(readme_, problems);
  const std::vector<TableRow> page = manualTable(page_, problems);
  if (readme != page) problems.push_back("the manual page's table is not the README's");
  std::size_t next = 0;
  for (const ConfigurationSetting& setting : configurationSettings()) {
    const std::string label = labelOf(setting);
    const bool isNumber = setting.number.set != nullptr;
    const std::string* withOne = sessions_.withOne(setting);
    // A setting that prints more in Configuration #2: taking it from #1 takes lines out of the session.
    const bool printsMore = withOne != nullptr && *withOne != sessions_.all();
    const bool hasRow = next < readme.size() && readme[next].label == label;
    if (!isNumber && !printsMore) {
      if (hasRow) problems.push_back("the README: a row for " + label + ", which prints the same in both");
      if (hasRow) ++next;
      continue;
    }
    if (!hasRow) {
      problems.push_back("the README has no row for " + label + (next < readme.size() ? ", or not in its place" : ""));
      continue;
    }
    const TableRow& row = readme[next++];
    for (int configuration = 0; configuration < 2; ++configuration) {
      const TableCell& cell = row.cells[configuration];
      const std::string where = label + ", Configuration #" + std::to_string(configuration + 1);
      const char* listing = configuration == 0 ? setting.texts.line1 : setting.texts.line2;
      if (isNumber) {
        const std::string number = std::to_string(setting.number.numbers[configuration]);
        if (cell.text != number) problems.push_back(where + ": the README says " + cell.text + ", it is " + number);
      } else if (printsNothingMore(listing)) {
        if (cell.text != kNothing) problems.push_back(where + " prints nothing more; the README says " + cell.text);
      } else if (cell.printed.empty() || !printsLine(sessions_.all(), cell.printed) ||
                 printsLine(*withOne, cell.printed)) {
        problems.push_back(where + ": \"" + cell.printed + "\" is not a line that this setting prints");
      }
    }
  }
  for (; next < readme.size(); ++next) problems.push_back("the README: a row out of its place: " + readme[next].label);
  return problems;
}

class ConfigurationDocumentsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sessions = new Sessions(); }
  static void TearDownTestSuite() {
    delete sessions;
    sessions = nullptr;
  }
  static Sessions* sessions;  // eight runs of the program, shared by the tests
};

Sessions* ConfigurationDocumentsTest::sessions = nullptr;

TEST_F(ConfigurationDocumentsTest, TheTablesShowTheNumbersAndWhatEachConfigurationPrintsMore) {
  const std::vector<std::string> problems =
      tableProblems(readDocument(BANK_README), readDocument(BANK_MANUAL_PAGE), *sessions);
  EXPECT_TRUE(problems.empty()) << joinedLines(problems);
}

// The tables hold only when wrong ones fail: each change below, to the documents as they are, must be caught.
TEST_F(ConfigurationDocumentsTest, EveryChangeThatTheProgramDoesNotMakeIsCaught) {
  const std::string readme = readDocument(BANK_README);
  const std::string page = readDocument(BANK_MANUAL_PAGE);
  ASSERT_TRUE(tableProblems(readme, page, *sessions).empty());
  struct Change {
    const char* what;
    bool inReadme;  // else in the manual page
    const char* find;
    const char* replace;
    const char* problem;  // a part of the problem it must show
  };
  const Change changes[] = {
      {"a wrong number", true, "| 1) max # pin attempts | 3 | 5 |", "| 1) max # pin attempts | 3 | 4 |",
       "1) max # pin attempts, Configuration #2: the README says 4, it is 5"},
      {"a missing row", true, "| 17) penalty msg | nothing | with the penalty: `overdraw penalty charged: 5` |\n", "",
       "no row for 17) penalty msg"},
      {"a line the program does not print", true, "`overdraw penalty charged: 5`", "`penalty charged: 5`",
       "17) penalty msg, Configuration #2: \"penalty charged: 5\" is not a line"},
      {"a line of another setting", true, "`overdraw penalty charged: 5`",
       "`This \"withdraw\" transaction makes the account overdrawn.`", "17) penalty msg, Configuration #2"},
      {"something where Configuration #1 prints nothing more", true, "| 5) pin | nothing |",
       "| 5) pin | one more line |", "5) pin, Configuration #1 prints nothing more"},
      {"a row for a setting that prints the same in both", true, "| 8) deposit |",
       "| 7) balance | nothing | `Current account balance: 240` |\n| 8) deposit |", "a row for 7) balance"},
      {"rows out of order", true, "| 2) min account balance | 0 | 100 |\n| 3) overdraw penalty | 25 | 5 |",
       "| 3) overdraw penalty | 25 | 5 |\n| 2) min account balance | 0 | 100 |", "2) min account balance"},
      {"a manual page that differs", false, "5) pin@nothing@", "5) pin@none@", "not the README's"},
      {"no table in the manual page", false, ".TS\n", ".\\\" TS\n", "no table"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    std::string changedReadme = readme;
    std::string changedPage = page;
    std::string& changed = change.inReadme ? changedReadme : changedPage;
    const std::size_t at = changed.find(change.find);
    ASSERT_NE(std::string::npos, at) << "the document no longer holds \"" << change.find << "\": update this case";
    changed.replace(at, std::string(change.find).size(), change.replace);
    const std::string problems = joinedLines(tableProblems(changedReadme, changedPage, *sessions));
    EXPECT_NE(std::string::npos, problems.find(change.problem)) << problems;
  }
}

}  // namespace
