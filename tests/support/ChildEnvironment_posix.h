#ifndef BANK_TESTS_SUPPORT_CHILD_ENVIRONMENT_POSIX_H
#define BANK_TESTS_SUPPORT_CHILD_ENVIRONMENT_POSIX_H

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// POSIX systems only: the environment of a bank that a test starts, as NAME=value entries. Ours, with the account
// folder and the old place of the accounts both at folder_, then the test's own changes (nullopt unsets a name).
// Defined in BankProcess_posix.cpp.
std::vector<std::string> childEnvironment(const std::filesystem::path& folder_,
                                          const std::map<std::string, std::optional<std::string>>& changes_);

#endif  // BANK_TESTS_SUPPORT_CHILD_ENVIRONMENT_POSIX_H
