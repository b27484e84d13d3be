#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "classlib/core/MemoText.h"
#include "classlib/core/TextBox.h"

// maze-solve's text for people, written to `out` while the command runs instead of after it:
// the maze echo, the mark echo and the path report, each under its heading, in UTF-8 with
// plain line feeds and every other control character escaped. So a maze of millions of cells is
// never held as text.
//
// Its three boxes stand in for memos of `capacity` characters: they take what the command
// writes (appends, and one setting of an empty box) and refuse what such a memo would refuse,
// before writing any of it. They keep no text, so they can be neither read nor cleared once
// written.
class PlainOutput {
 public:
  explicit PlainOutput(std::ostream& out, std::size_t capacity = kMemoCapacity);
  PlainOutput(const PlainOutput&) = delete;
  PlainOutput& operator=(const PlainOutput&) = delete;

  TextBox& MazeBox() noexcept { return sections_[0]; }
  TextBox& MarkBox() noexcept { return sections_[1]; }
  TextBox& ReportBox() noexcept { return sections_[2]; }

  // Ends the text once the run is over. After a run without error all three sections show,
  // an empty echo as an empty section, and "No way out was found." stands for a report never
  // shown; after a failed run, the echoes as far as they got.
  void Finish(bool runFailed);

 private:
  // What a memo holds for a text, and whether the text is written as it stands: printable ASCII
  // and line feeds, as the echoes and the report are.
  struct Stored {
    std::size_t length;
    bool asItStands;
  };
  static Stored StoredForm(std::string_view text) noexcept;

  class Section final : public TextBox {
   public:
    Section(PlainOutput& output, std::string_view heading) noexcept
        : output_(output), heading_(heading) {}

    void Clear() override;
    std::string Text() const override;
    void SetText(std::string_view text) override;
    void SetText(const TextSource& text) override;
    void Append(std::string_view piece) override;
    std::size_t AppendRoom() const override;

    bool IsWritten() const noexcept { return stored_ > 0; }
    // Ends the section: its last line, and an empty line after it.
    void Close();

   private:
    void RefuseBeyondCapacity(std::size_t stored) const;
    void RefuseReplacing() const;
    // Writes `text`, of which StoredForm tells what a memo would hold.
    void Write(std::string_view text, const Stored& stored);

    PlainOutput& output_;
    std::string_view heading_;
    std::size_t stored_ = 0;  // the characters a memo would hold
    bool endsWithLineBreak_ = false;
  };

  // Makes `section` the one being written, ending the one before.
  void Open(Section& section);

  std::ostream& out_;
  const std::size_t capacity_;
  std::array<Section, 3> sections_;
  Section* open_ = nullptr;
  std::string terminal_;  // a piece as written, when it differs from the piece taken
};
