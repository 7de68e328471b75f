#ifndef BANK_TESTS_SUPPORT_SCOPED_ENVIRONMENT_H
#define BANK_TESTS_SUPPORT_SCOPED_ENVIRONMENT_H

#include <map>
#include <optional>
#include <string>

// For its lifetime the process's environment holds the given values (nullopt: unset); then the old ones return.
class ScopedEnvironment {
 public:
  using Values = std::map<std::string, std::optional<std::string>>;

  explicit ScopedEnvironment(const Values& values_);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Where each system keeps it: what std::getenv reads, on Windows the wide environment too.
  static std::optional<std::string> get(const std::string& name_);
  static void set(const std::string& name_, const std::optional<std::string>& value_);

  Values _old;
};

#endif  // BANK_TESTS_SUPPORT_SCOPED_ENVIRONMENT_H
