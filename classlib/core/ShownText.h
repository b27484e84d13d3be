#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a memo's text, as the memo holds it (8-bit characters, line breaks as CR LF pairs or lone
// CR or LF), is shown by a text widget that keeps its text in paragraphs of 16-bit units, and
// how an edit made in the widget becomes an edit of the held text.
//
// Every byte is one unit, and every line break (a pair or a lone CR or LF) is one unit: a line
// separator inside a paragraph or a paragraph separator between two. A widget lays out a whole
// paragraph whenever it shows or edits any of it, so paragraphs are kept short: short lines are
// gathered into one paragraph, and a line longer than a paragraph is cut into several at soft
// ends, paragraph separators that stand for no byte of the held text.

inline constexpr char16_t kLineSeparator = u'\u2028';
inline constexpr char16_t kParagraphSeparator = u'\u2029';

// The most units a paragraph is given before its end, when it is laid out.
inline constexpr std::size_t kParagraphUnits = 4096;

// An edit of the held text, and what the widget must show instead of what was typed when the
// two differ: a character the code page lacks shows as "?", text beyond the memo's capacity is
// left out, and a long line typed or pasted is cut into paragraphs.
struct HeldEdit {
  std::size_t offset = 0;
  std::size_t removed = 0;
  std::string inserted;
  std::optional<std::u16string> shownInstead;
};

class ShownText {
 public:
  // Lays `held` out afresh: lines gathered into paragraphs of at most kParagraphUnits units,
  // ended at a line break, and longer lines cut at soft ends, after a blank where one is near.
  void Layout(std::string_view held);

  // The number of units shown, not counting the end of the last paragraph.
  std::size_t Length() const noexcept { return length_; }
  std::size_t ParagraphCount() const noexcept { return paragraphs_.size(); }
  // Whether the paragraph ends at a break of the layout's own, which stands for no byte.
  bool EndsSoftly(std::size_t paragraph) const;

  // Writes the shown text of `held`, laid out by the last Layout and the edits taken since, to
  // `out`, which has room for Length() units.
  void Write(std::string_view held, char16_t* out) const;

  // Where writing the shown text in pieces has got to.
  struct WritePlace {
    std::size_t paragraph = 0;
    std::size_t held = 0;
  };

  // Writes whole paragraphs from `place` on, as many as fit in `room` units but at least one,
  // to `out`, and moves `place` past them; gives the units written. All are written once
  // `place.paragraph` is ParagraphCount(). A room of LongestParagraph() + 1 units takes any
  // paragraph.
  std::size_t WriteSome(std::string_view held, WritePlace& place, char16_t* out,
                        std::size_t room) const;
  std::size_t LongestParagraph() const noexcept;

  // The offset in `held` where the shown position `position` (0 to Length()) stands.
  std::size_t HeldOffset(std::string_view held, std::size_t position) const;

  // Takes an edit made in the widget: the `removed` units at `position` were replaced by
  // `inserted`, in which a paragraph separator ends a paragraph. Gives the edit to apply to
  // `held`, which keeps it at most `capacity` bytes long where the edit lengthens it.
  HeldEdit TakeEdit(std::string_view held, std::size_t position, std::size_t removed,
                    std::u16string_view inserted, std::size_t capacity);

 private:
  struct Paragraph {
    std::size_t contentBytes = 0;  // held bytes before its end, inner line breaks included
    std::size_t contentUnits = 0;  // shown units before its end
    std::size_t endBytes = 0;      // held bytes of its end: a break's 1 or 2, 0 for a soft end
  };

  struct Place {
    std::size_t paragraph;      // index of the paragraph the position lies in
    std::size_t unit;           // units from the paragraph's start
    std::size_t paragraphHeld;  // offset of the paragraph's start in the held text
    std::size_t held;           // offset of the position in the held text
  };

  Place Locate(std::string_view held, std::size_t position) const;

  std::vector<Paragraph> paragraphs_{Paragraph{}};
  std::size_t length_ = 0;
};
