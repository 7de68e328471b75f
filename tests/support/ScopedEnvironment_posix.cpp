/*
 * Reads and changes the environment through the C library, keeping a variable set to an empty
 * string apart from one that is unset.
 */
#include "tests/support/ScopedEnvironment.h"

#include <stdlib.h>

std::optional<std::string> ScopedEnvironment::get(const std::string& name_) {
  const char* value = ::getenv(name_.c_str());
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

void ScopedEnvironment::set(const std::string& name_, const std::optional<std::string>& value_) {
  if (value_) {
    ::setenv(name_.c_str(), value_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}
