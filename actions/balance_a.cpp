/*
 * Defines the destructor through which any balance action can be deleted.
 */
#include "actions/balance_a.h"

balance_a::~balance_a() = default;
