#include "data/AccountInfo.h"

AccountInfo::AccountInfo(int p_, int y_, int a_)
    : _pn(p_), _id(y_), _b(a_), _isActive(true), _isOverdrawn(false), _metAnotherProgram(false), _fileBase{} {}

std::optional<AccountBlock> AccountInfo::getFileBase() const {
  if (!_fileBase.isSet) return std::nullopt;
  return AccountBlock{_id, _pn, _fileBase.b, _fileBase.isActive, _fileBase.isOverdrawn};
}

void AccountInfo::setFileBase(const AccountBlock& fileBase_) {
  _fileBase = {fileBase_.balance, fileBase_.active, fileBase_.overdrawn, true};
}

// The heap hands out no block of fewer than 24 bytes: with its base, a record takes no more room than without.
static_assert(sizeof(AccountInfo) <= 24);
