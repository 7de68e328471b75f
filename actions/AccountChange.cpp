#include "actions/AccountChange.h"

#include <iostream>
#include <string>

#include "actions/Action_Utilities.h"
#include "data/Data.h"
#include "data/SessionEnd.h"

AccountChange::AccountChange(Data* data_, MDA_EFSM* M_)
    : _data(data_),
      _isOutermost(!data_->isChanging()),
      _ended(false),
      _moved(false),
      _shown(nullptr),
      _shownState(std::ios::goodbit) {
  begin(M_);
}

AccountChange::AccountChange(Data* data_) : AccountChange(data_, nullptr) {}

void AccountChange::begin(MDA_EFSM* M_) {
  if (_isOutermost) {
    // Held from before the lock: a terminal stopped at Ctrl-S, or a pipe that nobody reads, must not keep it.
    _shownState = std::cout.rdstate();
    _shown = std::cout.rdbuf(&_held);
    _data->beginChange();
  }
  // Told before the lock was free, or while we waited for it: the session ends, as at a prompt.
  _ended = SessionEnd::isToldToEnd();
  if (!_isOutermost || _ended) return;
  if (M_ != nullptr) {
    _moved = followCurrentAccount(_data, M_);
  } else {
    _data->refreshCurrentAccountInfo();
  }
}

AccountChange::~AccountChange() {
  if (!_isOutermost) return;
  _data->endChange();  // a failed write is told on standard error here, before the text that followed the change
  std::cout.rdbuf(_shown);
  std::cout.setstate(_shownState);  // rdbuf cleared it: a stream that had failed stays failed
  const std::string text = _held.str();
  if (!text.empty()) std::cout << text << std::flush;
}
