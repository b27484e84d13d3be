#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

// A text made part by part when it is wanted, for texts too long to be held twice.
class TextSource {
 public:
  virtual ~TextSource() = default;

  // How long the text is once every lone line break in it is a CR LF pair, as a memo holds it.
  virtual std::size_t PairedLength() const = 0;

  // Whether PairedLength() is at most `length`; a source may tell that sooner than the length.
  virtual bool PairedLengthAtMost(std::size_t length) const { return PairedLength() <= length; }

  // Hands the text to `take` in parts, in order; no part ends between a carriage return and a
  // line feed.
  virtual void WriteParts(const std::function<void(std::string_view)>& take) const = 0;

 protected:
  TextSource() = default;
  TextSource(const TextSource&) = default;
  TextSource& operator=(const TextSource&) = default;
};
