#pragma once

#include <string>
#include <string_view>

#include "maze/FindPath.h"

// The steps of one search, a character each, as the replay page reads them: '0' to '7' for a
// cell entered by that direction from the cell the search stood on, 'b' for a way back to the
// entry taken off the trail, 'x' for the exit reached. Where each step leads follows from the
// steps before it, so nothing more is kept.
class SearchRecording final : public SearchObserver {
 public:
  static constexpr char kCameBack = 'b';
  static constexpr char kReachedExit = 'x';

  void Entered(std::int32_t, std::int32_t, std::int32_t dir) override {
    steps_ += static_cast<char>('0' + dir);
  }
  void CameBack(const PathEntry&) override { steps_ += kCameBack; }
  void ReachedExit(std::int32_t, std::int32_t, std::int32_t) override { steps_ += kReachedExit; }

  std::string_view Steps() const noexcept { return steps_; }

 private:
  std::string steps_;
};
