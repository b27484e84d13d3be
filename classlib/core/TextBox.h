#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "TextSource.h"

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

  // The same with the text made by `text`: what SetText with the whole text would do. A box
  // may take the parts as they come instead of the text in one piece.
  virtual void SetText(const TextSource& text);

  // Adds `piece` at the end: the text is read, the piece appended and the result set again.
  // A box may do the same in place, giving the very same text and the very same refusals.
  virtual void Append(std::string_view piece);

  // How many more characters the box is sure to take by Append, a line feed counted as the
  // carriage return and line feed it is stored as: text without carriage returns within that
  // room is taken whole by one Append, just as it would be piece by piece. 0 when the box may
  // refuse any piece, or takes pieces only one at a time.
  virtual std::size_t AppendRoom() const { return 0; }

 protected:
  TextBox() = default;
  TextBox(const TextBox&) = default;
  TextBox& operator=(const TextBox&) = default;
};
