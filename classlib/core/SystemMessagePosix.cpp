/*
 * Gives the C library's strerror words for an errno value.
 */
#include <cstring>

#include "SystemMessage.h"

std::string SystemMessage(unsigned long error) { return std::strerror(static_cast<int>(error)); }
