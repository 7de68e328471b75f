#include "data/AccountInfo.h"

AccountInfo::AccountInfo(int p_, int y_, int a_) : _pn(p_), _id(y_), _b(a_), _isActive(true), _isOverdrawn(false) {}
