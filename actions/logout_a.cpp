/*
 * Defines the destructor that a logout deleted through its base needs.
 */
#include "actions/logout_a.h"

logout_a::~logout_a() = default;
