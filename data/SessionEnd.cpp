#include "data/SessionEnd.h"

#include <cassert>
#include <utility>

namespace {

std::function<bool()>& question() {
  static std::function<bool()> asked;
  return asked;
}

}  // namespace

SessionEnd::SessionEnd(std::function<bool()> isToldToEnd_) {
  assert(!question());  // the one before us would lose its question at our end
  question() = std::move(isToldToEnd_);
}

SessionEnd::~SessionEnd() {
  question() = nullptr;
}

bool SessionEnd::isToldToEnd() {
  const std::function<bool()>& asked = question();
  return asked && asked();
}
