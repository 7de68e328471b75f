#ifndef BANK_OUTPUT_OUTPUT_UTILITIES_H
#define BANK_OUTPUT_OUTPUT_UTILITIES_H

#include <cstddef>
#include <string>

class Data;

// Whose pin the configuration #2 pin messages name: the id of the login in progress while one waits for its pin,
// else the current account (a pin re-entered to activate or deactivate), else the temporary id as it stands.
int pinAccountId(const Data* data_);

// The heading of a menu: an empty line, then title_ between two rules of width_ equals signs; every menu but the MIX
// menu has rules of the default width.
void printBanner(const std::string& title_, std::size_t width_ = 34);

#endif  // BANK_OUTPUT_OUTPUT_UTILITIES_H
