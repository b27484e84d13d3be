#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "TextBox.h"

// The longest text a memo takes: a length that fits a signed 32-bit count.
inline constexpr std::size_t kMemoCapacity = std::numeric_limits<std::int32_t>::max();

// `text` with every line feed that has no carriage return before it, and every carriage
// return that has no line feed after it, made a carriage return and line feed pair.
std::string WithPairedLineBreaks(std::string_view text);

// The length of WithPairedLineBreaks(text), worked out without making it.
std::size_t PairedLength(std::string_view text) noexcept;

// Raises EInvalidOperation "Text exceeds memo capacity", a memo's refusal of a text too long.
[[noreturn]] void RaiseBeyondMemoCapacity();

// The text a memo holds: 8-bit characters with line breaks as CR LF pairs. Setting it pairs
// the breaks, does nothing when the text stays the same, and refuses a text longer than the
// capacity with EInvalidOperation, keeping the old one.
class MemoText final : public TextBox {
 public:
  explicit MemoText(std::string text = {}, std::size_t capacity = kMemoCapacity);

  void Clear() override;
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override;
  void SetText(const TextSource& text) override;
  void Append(std::string_view piece) override;
  std::size_t AppendRoom() const override;

  // Replaces the text as it stands, with no pairing of breaks and no capacity check; nothing
  // happens when it is the same.
  void Replace(std::string text);

  // Puts `bytes` in place of the `count` bytes at `offset`, as they stand: an edit the user
  // made, already fitted to the capacity. The bytes taken out hold whole line breaks, and the
  // ones put in pair theirs, so text whose breaks were all pairs stays so. When there is no
  // memory for it, std::bad_alloc, and the text is as it was.
  void Splice(std::size_t offset, std::size_t count, std::string_view bytes);

  // Makes room for the text to grow to `size` bytes, so that splices up to that size take no
  // memory and cannot fail. std::bad_alloc when there is none, and nothing changes.
  void MakeRoom(std::size_t size);

  // The text without a copy.
  const std::string& View() const noexcept { return text_; }

  std::size_t Capacity() const noexcept { return capacity_; }
  // The longest text the box takes from now on.
  void SetCapacity(std::size_t capacity) noexcept { capacity_ = capacity; }

  // Called after every change of the text; pieces taken in one step are one change.
  void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

 private:
  void Store(std::string text);
  void Changed() const {
    if (onChange_) onChange_();
  }
  void RefuseBeyondCapacity(std::size_t length) const {
    if (length > capacity_) RaiseBeyondMemoCapacity();
  }

  std::string text_;
  std::size_t capacity_;
  // Whether every break in the text is a pair, so that pairing text appended at the end gives
  // what pairing the whole text again would.
  bool breaksPaired_;
  std::function<void()> onChange_;
};
