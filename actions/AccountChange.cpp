#include "actions/AccountChange.h"

#include <exception>
#include <iostream>
#include <new>
#include <string>

#include "actions/Action_Utilities.h"
#include "data/Data.h"
#include "data/SessionEnd.h"

AccountChange::HeldOutput::HeldOutput() : _shown(std::cout.rdbuf()), _shownState(std::cout.rdstate()) {
  std::cout.rdbuf(&_held);
}

AccountChange::HeldOutput::~HeldOutput() {
  std::cout.rdbuf(_shown);
  std::cout.setstate(_shownState);  // rdbuf cleared it: a stream that had failed stays failed
}

void AccountChange::HeldOutput::show() {
  // Our buffer fails the stream when it cannot grow, instead of throwing: memory ran out, and part of the text is lost.
  const bool lost = std::cout.bad();
  std::cout.rdbuf(_shown);
  std::cout.setstate(_shownState);
  if (lost) throw std::bad_alloc();
  const std::string text = _held.str();
  if (!text.empty()) std::cout << text << std::flush;
}

AccountChange::AccountChange(Data* data_, MDA_EFSM* M_)
    : _data(data_),
      _isOutermost(!data_->isChanging()),
      _uncaughtBefore(std::uncaught_exceptions()),
      _ended(false),
      _moved(false) {
  begin(M_);
}

AccountChange::AccountChange(Data* data_) : AccountChange(data_, nullptr) {}

void AccountChange::begin(MDA_EFSM* M_) {
  if (_isOutermost) {
    // Held from before the lock: a terminal stopped at Ctrl-S, or a pipe that nobody reads, must not keep it.
    _output.emplace();
    _data->beginChange();
  }
  // Told before the lock was free, or while we waited for it: the session ends, as at a prompt.
  _ended = SessionEnd::isToldToEnd();
  if (!_isOutermost || _ended) return;
  try {
    if (M_ != nullptr) {
      _moved = followCurrentAccount(_data, M_);
    } else {
      _data->refreshCurrentAccountInfo();
    }
  } catch (...) {
    _data->abandonChange();  // our destructor will not run
    throw;
  }
}

AccountChange::~AccountChange() noexcept(false) {
  if (!_isOutermost) return;
  if (std::uncaught_exceptions() > _uncaughtBefore) {
    _data->abandonChange();
    return;
  }
  _data->endChange();  // a failed write is told on standard error here, before the text that followed the change
  _output->show();
}
