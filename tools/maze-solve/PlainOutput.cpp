#include "PlainOutput.h"

#include <cstdint>
#include <stdexcept>

#include "TextRuns.h"
#include "classlib/core/CodePage.h"
#include "classlib/core/TerminalText.h"

namespace {

// Printable ASCII, which a terminal shows as it is.
bool IsPlainOnTerminal(char c) noexcept {
  const auto code = static_cast<unsigned char>(c);
  return code >= 0x20 && code < 0x7F;
}

// The text as a terminal shows it, in UTF-8: each line break, whether a CR LF pair, a lone CR or
// a lone LF, one line feed, and every other control character escaped, so that nothing a file
// held can steer the terminal. Breaks are whole within a piece, as a memo pairs each piece
// appended.
void AppendForTerminal(std::string& terminal, std::string_view text) {
  AppendInRuns(terminal, text, IsPlainOnTerminal, [&](std::string_view rest) -> std::size_t {
    if (rest[0] == '\r' || rest[0] == '\n') {
      terminal += '\n';
      return rest.starts_with("\r\n") ? 2 : 1;
    }
    const char16_t character = Cp1252ToUnicode(static_cast<unsigned char>(rest[0]));
    if (IsControlCharacter(character)) {
      AppendEscapedControl(terminal, character);
    } else {
      terminal.append(Cp1252ToUtf8(rest.substr(0, 1)));
    }
    return 1;
  });
}

}  // namespace

PlainOutput::Stored PlainOutput::StoredForm(std::string_view text) noexcept {
  // One pass without branches, in blocks whose counts fit a byte: the compiler then does many
  // characters at a time.
  std::size_t lineFeeds = 0;
  unsigned special = 0;
  for (std::string_view rest = text; !rest.empty();) {
    const std::string_view block = rest.substr(0, 255);
    rest.remove_prefix(block.size());
    std::uint8_t blockLineFeeds = 0;
    std::uint8_t blockSpecial = 0;
    for (const char c : block) {
      const auto code = static_cast<std::uint8_t>(c);
      blockLineFeeds += code == '\n' ? 1 : 0;
      // A control character other than a line feed, DEL, or beyond ASCII.
      blockSpecial |= static_cast<std::uint8_t>(((code < 0x20) & (code != '\n')) | (code >= 0x7F));
    }
    lineFeeds += blockLineFeeds;
    special |= blockSpecial;
  }
  if (special == 0) return {text.size() + lineFeeds, true};
  return {PairedLength(text), false};
}

PlainOutput::PlainOutput(std::ostream& out, std::size_t capacity)
    : out_(out),
      capacity_(capacity),
      sections_{Section(*this, "Maze"), Section(*this, "Marks"), Section(*this, "Path")} {}

void PlainOutput::Finish(bool runFailed) {
  if (open_ != nullptr) open_->Close();
  open_ = nullptr;
  if (runFailed) return;
  for (Section* echo : {&sections_[0], &sections_[1]}) {
    if (!echo->IsWritten()) echo->Close();
  }
  if (!sections_[2].IsWritten()) out_ << "No way out was found.\n";
}

void PlainOutput::Open(Section& section) {
  if (open_ == &section) return;
  if (open_ != nullptr) open_->Close();
  open_ = &section;
}

void PlainOutput::Section::Clear() {
  if (IsWritten()) throw std::logic_error("a box written straight through cannot be cleared");
}

std::string PlainOutput::Section::Text() const {
  throw std::logic_error("a box written straight through keeps no text");
}

void PlainOutput::Section::SetText(std::string_view text) {
  RefuseReplacing();
  if (text.empty()) return;  // an empty box stays as it is
  const Stored stored = StoredForm(text);
  RefuseBeyondCapacity(stored.length);
  Write(text, stored);
}

void PlainOutput::Section::SetText(const TextSource& text) {
  RefuseReplacing();
  if (!text.PairedLengthAtMost(output_.capacity_)) RaiseBeyondMemoCapacity();
  text.WriteParts([&](std::string_view part) { Write(part, StoredForm(part)); });
}

void PlainOutput::Section::Append(std::string_view piece) {
  const Stored stored = StoredForm(piece);
  RefuseBeyondCapacity(stored_ + stored.length);
  Write(piece, stored);
}

std::size_t PlainOutput::Section::AppendRoom() const { return output_.capacity_ - stored_; }

void PlainOutput::Section::Close() {
  std::ostream& out = output_.out_;
  if (!IsWritten()) {
    out << heading_ << ":\n";  // an empty section
  } else if (!endsWithLineBreak_) {
    out << '\n';
  }
  out << '\n';
}

void PlainOutput::Section::RefuseBeyondCapacity(std::size_t stored) const {
  if (stored > output_.capacity_) RaiseBeyondMemoCapacity();
}

void PlainOutput::Section::RefuseReplacing() const {
  if (IsWritten()) throw std::logic_error("a box written straight through cannot be replaced");
}

void PlainOutput::Section::Write(std::string_view text, const Stored& stored) {
  if (text.empty()) return;
  std::ostream& out = output_.out_;
  if (!IsWritten()) {
    output_.Open(*this);
    out << heading_ << ":\n";
  }
  stored_ += stored.length;
  endsWithLineBreak_ = text.back() == '\n' || text.back() == '\r';
  if (stored.asItStands) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return;
  }
  std::string& terminal = output_.terminal_;
  terminal.clear();
  AppendForTerminal(terminal, text);
  out << terminal;
}
