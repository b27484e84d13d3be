#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// A box of text that a command writes its results into: a memo on the window, or a box in
// memory when the command runs without one.
class TextBox {
 public:
  virtual ~TextBox() = default;

  virtual void Clear() = 0;
  // The whole text, exactly as the box holds it.
  virtual std::string Text() const = 0;
  // Replaces the whole text; the box may store line breaks in its own form, and may refuse a
  // text that is too long for it.
  virtual void SetText(std::string_view text) = 0;

  // Adds `piece` at the end: the text is read, the piece appended and the result set again.
  // A box may do the same in place, giving the very same text and the very same refusals.
  virtual void Append(std::string_view piece);

  // Adds the pieces of `joined`, which end at `pieceEnds`, one after another, exactly as one
  // Append for each would: the same text, and a refusal at the same piece with the pieces
  // before it kept. A box may take them in fewer steps where that gives the same.
  virtual void AppendPieces(std::string_view joined, std::span<const std::size_t> pieceEnds);

 protected:
  TextBox() = default;
  TextBox(const TextBox&) = default;
  TextBox& operator=(const TextBox&) = default;
};
