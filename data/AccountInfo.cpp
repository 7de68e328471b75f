#include "data/AccountInfo.h"

AccountInfo::AccountInfo(int p_, int y_, int a_)
    : _pn(p_),
      _id(y_),
      _b(a_),
      _isActive(true),
      _isOverdrawn(false),
      _hasFileBase(false),
      _metAnotherProgram(false),
      _fileBase{} {}

// The heap hands out no block of fewer than 24 bytes: with its base, a record takes no more room than without.
static_assert(sizeof(AccountInfo) <= 24);
