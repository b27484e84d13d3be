#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "classlib/core/TextSource.h"
#include "maze/PathStack.h"

// The path report of a way out: the trail stack's text form and one more line end, made part
// by part as a box takes it, for a trail of millions of entries.
class PathReport final : public TextSource {
 public:
  explicit PathReport(const PathStack& trail) noexcept : trail_(trail) {}

  std::size_t PairedLength() const override;
  bool PairedLengthAtMost(std::size_t length) const override;
  void WriteParts(const std::function<void(std::string_view)>& take) const override;

  // The whole report as one text.
  std::string Text() const;

 private:
  const PathStack& trail_;
};
