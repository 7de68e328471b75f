/*
 * Defines the virtual destructor out of line; it has nothing to release.
 */
#include "configuration/ConfigurationFactory.h"

ConfigurationFactory::~ConfigurationFactory() = default;
