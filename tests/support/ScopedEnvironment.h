#ifndef BANK_TESTS_SUPPORT_SCOPED_ENVIRONMENT_H
#define BANK_TESTS_SUPPORT_SCOPED_ENVIRONMENT_H

#include <stdlib.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// For its lifetime the process's environment holds the given values (nullopt: unset); then the old ones return.
class ScopedEnvironment {
 public:
  using Values = std::map<std::string, std::optional<std::string>>;

  explicit ScopedEnvironment(const Values& values_) {
    for (const auto& [name, value] : values_) {
      const char* old = std::getenv(name.c_str());
      _old[name] = old == nullptr ? std::nullopt : std::optional<std::string>(old);
      set(name, value);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : _old) set(name, value);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  static void set(const std::string& name_, const std::optional<std::string>& value_) {
    if (value_) {
      ::setenv(name_.c_str(), value_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }

  Values _old;
};

#endif
