#include "actions/AccountChange.h"

#include <exception>

#include "actions/Action_Utilities.h"
#include "data/Data.h"
#include "data/SessionEnd.h"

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
    _output->holdErrors();  // once the lock is ours: a wait for it is told as it happens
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
  _output->releaseErrors();
  _data->endChange();  // a failed write is told on standard error here, before the text that followed the change
  _output->show();
}
