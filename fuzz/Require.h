#pragma once

#include <cstdio>
#include <cstdlib>

// A property that does not hold is a finding: say which one, and stop, so that libFuzzer keeps
// the input that broke it.
inline void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property does not hold: %s\n", property);
  std::abort();
}
