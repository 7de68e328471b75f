#include "tests/support/ScopedEnvironment.h"

#include <stdlib.h>

#include <filesystem>

#include "data/SystemText.h"

// The program reads the wide environment (AccountFolder::ofThisProcess), and a child starts with it: we set that one,
// which the C runtime's narrow copy follows. Values are UTF-8, as the program hands them on.
std::optional<std::string> ScopedEnvironment::get(const std::string& name_) {
  const wchar_t* value = ::_wgetenv(pathOf(name_).c_str());
  return value == nullptr ? std::nullopt : std::optional<std::string>(pathText(value));
}

void ScopedEnvironment::set(const std::string& name_, const std::optional<std::string>& value_) {
  // An empty value removes the variable here: the nearest an empty one can come is a value Windows takes for unset.
  ::_wputenv_s(pathOf(name_).c_str(), value_ ? pathOf(*value_).c_str() : L"");
}
