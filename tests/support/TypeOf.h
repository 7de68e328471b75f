#ifndef BANK_TESTS_SUPPORT_TYPE_OF_H
#define BANK_TESTS_SUPPORT_TYPE_OF_H

#include <typeinfo>

// The dynamic type of the object at object_. The call that gives us the pointer happens outside typeid, which would
// evaluate it all the same, as clang warns.
template <typename Object>
const std::type_info& typeOf(const Object* object_) {
  return typeid(*object_);
}

#endif  // BANK_TESTS_SUPPORT_TYPE_OF_H
