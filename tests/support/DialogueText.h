#ifndef BANK_TESTS_SUPPORT_DIALOGUE_TEXT_H
#define BANK_TESTS_SUPPORT_DIALOGUE_TEXT_H

#include <string>

// Texts of the dialogue that many tests expect, after an event of the machine, an action or a whole session. The test
// of each output spells out the text of that output itself.

// The account menu with fourth_ as its fourth choice ("4) Deactivate Account").
inline std::string accountMenuWith(const std::string& fourth_) {
  return "\n"
         "==================================\n"
         "          MENU SELECTIONS\n"
         "==================================\n"
         "1) Balance\n"
         "2) Deposit\n"
         "3) Withdraw\n" +
         fourth_ +
         "\n"
         "5) Current State\n"
         "6) Logout\n"
         "\n";
}

// The account menu of configuration #1, whose fourth choice shows the account's active flag as the menu runs.
inline std::string accountMenu(bool active_) {
  return accountMenuWith(active_ ? "4) Deactivate Account" : "4) Activate Account");
}

// The account menu of configuration #2, whose fourth choice is the same either way.
inline std::string accountMenu2() {
  return accountMenuWith("4) Activate / Deactivate Account");
}

// The line of a logout, and the empty line after it.
inline std::string loggedOutLines(int id_) {
  return "The user was \"logged out\" - id: " + std::to_string(id_) + "\n\n";
}

// Lines of configuration #1.
inline const std::string kBadIdLine = "The user id was invalid.\n";
inline const std::string kBadPinLine = "The user pin that was entered was not found.\n";
inline const std::string kTooManyAttemptsLine = "The user exceeded the max number of \"pin attempts\".\n";
inline const std::string kBelowMinimumLine =
    "The \"withdraw\" operation could not be performed.  The current user account balance is overdrawn.\n";
inline const std::string kInactiveLine =
    "The transaction operation was not performed.  The current user account is inactive.\n";
inline std::string deactivatedLine(int id_) {
  return "The user account is deactivated. - id: " + std::to_string(id_) + "\n";
}
inline std::string activatedLine(int id_) {
  return "The user account is activated. - id: " + std::to_string(id_) + "\n";
}

#endif  // BANK_TESTS_SUPPORT_DIALOGUE_TEXT_H
