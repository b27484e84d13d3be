#include "StandardStreams.h"

// Here a stream carries bytes as they are.
void UseBinaryStandardStreams() noexcept {}
