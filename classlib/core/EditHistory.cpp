#include "EditHistory.h"

#include <utility>

void EditHistory::Reserve(std::vector<EditStep>& steps) {
  if (steps.size() == steps.capacity()) steps.reserve(steps.size() * 2 + 8);
}

void EditHistory::Record(EditStep&& step) noexcept {
  done_.push_back(std::move(step));
  undone_.clear();
  open_ = true;
}

void EditHistory::Undone() noexcept {
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
  open_ = false;
}

void EditHistory::Redone() noexcept {
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  open_ = false;
}

void EditHistory::Clear() noexcept {
  // Swapped out rather than cleared, so that the memory of a large step goes too.
  std::vector<EditStep>().swap(done_);
  std::vector<EditStep>().swap(undone_);
  open_ = false;
}
