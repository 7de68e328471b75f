// What the real bank makes of its command line: --help and --version answer and end, --trace writes the machine's
// events to standard error, each may be shortened while no other option begins the same way, and anything else is
// refused before any session.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/SystemText.h"
#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string kOpenAndLogIn = "2\n7\n1234\n500\n1\n7\n1234\n6\n4\n";

BankProcess::Run runWith(const TempFolder& folder_, const std::vector<std::string>& arguments_) {
  BankProcess::Options options;
  options.arguments = arguments_;
  return BankProcess::run(folder_.path(), kOpenAndLogIn, options);
}

}  // namespace

TEST(ArgumentsTest, OnlyTraceWritesToStandardErrorAndStandardOutputNeverChanges) {
  const std::string trace =
      "open_account(): IDLE -> IDLE\ncorrect_login(): IDLE -> CHECKPIN\n"
      "correct_pin(isAboveMinBalance=true, isActive=true): CHECKPIN -> READY\nlogout(): READY -> IDLE\n";
  const TempFolder plainFolder;
  const BankProcess::Run plain = BankProcess::run(plainFolder.path(), kOpenAndLogIn);
  ASSERT_TRUE(plain.ending.exitedWith(0)) << plain.ending;
  EXPECT_EQ("", plain.errors);
  struct Case {
    std::vector<std::string> arguments;
    std::string errors;
  };
  const Case cases[] = {
      {{"--trace"}, trace},         {{"--trac"}, trace},        {{"--t"}, trace},
      {{"--trace", "--tr"}, trace}, {{"--trace", "--"}, trace}, {{"--"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const TempFolder folder;
    const BankProcess::Run run = runWith(folder, c.arguments);
    EXPECT_TRUE(run.ending.exitedWith(0)) << run.ending;
    EXPECT_EQ(plain.output, run.output);
    EXPECT_EQ(c.errors, run.errors);
  }
}

TEST(ArgumentsTest, HelpAndVersionAnswerAndEndWithoutASessionOrTheAccountFile) {
  const std::string help = "bank: a bank account machine at the console.";
  const std::string version = std::string("bank ") + BANK_VERSION;
  struct Case {
    std::vector<std::string> arguments;
    std::string firstLine;
  };
  const Case cases[] = {
      {{"--help"}, help},
      {{"--version"}, version},
      {{"--he"}, help},
      {{"--v"}, version},
      {{"--trace", "--help", "--version"}, help},
      {{"--vers", "--h"}, version},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const TempFolder folder;
    const BankProcess::Run run = runWith(folder, c.arguments);
    EXPECT_TRUE(run.ending.exitedWith(0)) << run.ending;
    EXPECT_EQ(c.firstLine, run.output.substr(0, run.output.find('\n')));
    EXPECT_EQ("", run.errors);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    if (c.firstLine == help) {
      for (const std::string& told : {std::string("--trace"), pathText(folder.path()) + ".", std::string("BANK_DIR"),
                                      std::string("Ctrl-C"), std::string("bank(1)")}) {
        EXPECT_NE(std::string::npos, run.output.find(told)) << told;
      }
    }
  }
}

// Every argument that is not one of the three options, or a beginning of one, is told with the way to the help, and
// the program ends with status 2 before it prints or reads anything: the account that the input would open stays
// unopened, even where --help or --version comes first.
TEST(ArgumentsTest, AnythingElseIsRefusedBeforeAnySession) {
  struct Case {
    std::vector<std::string> arguments;
    std::string told;
  };
  const Case cases[] = {
      {{"--bogus"}, "bank: unknown option '--bogus'"},
      {{"-h"}, "bank: unknown option '-h'"},
      {{"-"}, "bank: unexpected argument '-'"},
      {{"stray"}, "bank: unexpected argument 'stray'"},
      {{""}, "bank: unexpected argument ''"},
      {{"--tracex"}, "bank: unknown option '--tracex'"},
      {{"---trace"}, "bank: unknown option '---trace'"},
      {{"--TRACE"}, "bank: unknown option '--TRACE'"},
      {{"--trace=yes"}, "bank: option '--trace' takes no argument: '--trace=yes'"},
      {{"--he=1"}, "bank: option '--help' takes no argument: '--he=1'"},
      {{"--trace", "stray", "--bogus"}, "bank: unexpected argument 'stray'"},
      {{"--help", "--bogus"}, "bank: unknown option '--bogus'"},
      {{"--version", "stray"}, "bank: unexpected argument 'stray'"},
      {{"--", "--help"}, "bank: unexpected argument '--help'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const TempFolder folder;
    const BankProcess::Run run = runWith(folder, c.arguments);
    EXPECT_TRUE(run.ending.exitedWith(2)) << run.ending;
    EXPECT_EQ("", run.output);
    EXPECT_EQ(c.told + "\nTry 'bank --help'.\n", run.errors);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  }
}

// The help fits a terminal of 80 columns whatever the account folder's path: a path that does not fit where its
// sentence has come goes on the next line, whole, and one wider than a line stands on a line of its own.
TEST(ArgumentsTest, HelpFitsEightyColumnsWhateverTheFolder) {
  const TempFolder folder;
  struct Case {
    const char* what;
    std::map<std::string, std::optional<std::string>> environment;
    std::string path;  // as the help shows it, with its full stop; empty for none
  };
  const std::filesystem::path wide = folder.path() / std::string(90, 'w');
  const std::size_t base = pathText(folder.path()).size() + 1;  // with its separator
  const std::filesystem::path narrower = folder.path() / std::string(base < 59 ? 59 - base : 1, 'n');
  const Case cases[] = {
      {"no folder", {{"BANK_DIR", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}, {"HOME", std::nullopt}}, ""},
      {"a folder of 60 columns", {{"BANK_DIR", pathText(narrower)}}, pathText(narrower) + "."},
      {"a folder wider than a line", {{"BANK_DIR", pathText(wide)}}, pathText(wide) + "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BankProcess::Options options;
    options.arguments = {"--help"};
    options.environment = c.environment;
    const BankProcess::Run run = BankProcess::run(folder.path(), "", options);
    ASSERT_TRUE(run.ending.exitedWith(0)) << run.ending;
    std::vector<std::string> lines;
    std::istringstream text(run.output);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    bool pathShown = c.path.empty();
    for (const std::string& line : lines) {
      const std::size_t at = c.path.empty() ? std::string::npos : line.find(c.path);
      if (at != std::string::npos) pathShown = true;
      // Words stand one space apart; only the options' column lines its words up.
      if (!line.starts_with("  --")) {
        EXPECT_EQ(std::string::npos, line.find("  ")) << line;
      }
      EXPECT_FALSE(line.ends_with(" ")) << line;
      if (at != std::string::npos && c.path.size() > 80) {
        EXPECT_EQ(c.path, line) << "a path wider than a line stands alone";
      } else {
        EXPECT_LE(line.size(), 80u) << line;
      }
    }
    EXPECT_TRUE(pathShown) << run.output;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("See bank(1) for the configurations and the account file.", lines.back());
    std::string joined;  // the sentences, wherever their lines break them
    for (const std::string& line : lines) joined += line + " ";
    for (const char* told : {"The menus lead the way", "are chosen at the root menu's choice 3"}) {
      EXPECT_NE(std::string::npos, joined.find(told)) << told << " in:\n" << run.output;
    }
  }
}
