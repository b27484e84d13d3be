#pragma once

#include <cstdint>

// A small random number generator of our own, so that a seed gives the same maze on every
// machine and with every standard library: their distributions are free to differ.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) noexcept : state_(seed) {}

  std::uint64_t Next() noexcept {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }

  // A number from 0 to count - 1. The remainder's bias is below 2^-60 for the small counts
  // used here, far below anything a maze shows.
  std::uint32_t Below(std::uint32_t count) noexcept {
    return static_cast<std::uint32_t>(Next() % count);
  }

  // True with the given probability: the top 53 bits make a fraction in [0, 1), exactly as
  // on every IEEE machine.
  bool Chance(double probability) noexcept {
    return static_cast<double>(Next() >> 11) * 0x1.0p-53 < probability;
  }

 private:
  std::uint64_t state_;
};
