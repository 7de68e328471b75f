/*
 * Saves each variable's old value before overwriting it, so the destructor can restore or unset
 * it.
 */
#include "tests/support/ScopedEnvironment.h"

ScopedEnvironment::ScopedEnvironment(const Values& values_) {
  for (const auto& [name, value] : values_) {
    _old[name] = get(name);
    set(name, value);
  }
}

ScopedEnvironment::~ScopedEnvironment() {
  for (const auto& [name, value] : _old) set(name, value);
}
