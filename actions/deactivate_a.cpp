/*
 * Defines the base destructor, which runs after that of the derived action.
 */
#include "actions/deactivate_a.h"

deactivate_a::~deactivate_a() = default;
