/*
 * Reads back the tests' SVG output by plain text search: AttributeOf finds an element by its id
 * and cuts out one attribute's value, and VerticesOf pulls letters and integers from path data
 * through PathTokens and follows them to absolute vertices. CellsPaintedBy builds on VerticesOf,
 * turning each drawn stroke along a row into the (row, column) cells it covers. XmlProblemsIn runs
 * xmllint on a written file, when a program for it is configured, to check that the file is
 * well-formed.
 */
#include "SvgReading.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include "tests/support/ProgramRun.h"

namespace {

// Appends rather than prepending a literal to a temporary: GCC 12 at -O3 warns falsely
// (-Wrestrict) about `"literal" + std::string(...)`.
std::string Concatenated(std::string_view first, std::string_view second, std::string_view third) {
  // Reserving the whole length first lets the three appends fill one buffer without regrowing it.
  std::string text;
  text.reserve(first.size() + second.size() + third.size());
  return text.append(first).append(second).append(third);
}

}  // namespace

std::optional<std::string> AttributeOf(std::string_view svg, std::string_view id,
                                       std::string_view attribute) {
  // Only the first element with this id counts; the quotes keep id "a" from matching id="ab".
  const std::size_t idAt = svg.find(Concatenated("id=\"", id, "\""));
  if (idAt == std::string_view::npos) return std::nullopt;
  const std::size_t start = svg.rfind('<', idAt);
  // The element runs from the last '<' before the id up to the next '>'; when no '>' follows, the
  // subtraction is huge and substr keeps the rest of the text.
  const std::string_view element = svg.substr(start, svg.find('>', idAt) - start);
  // The leading space keeps attribute "x" from matching inside "dx=\"".
  const std::string key = Concatenated(" ", attribute, "=\"");
  const std::size_t keyAt = element.find(key);
  if (keyAt == std::string_view::npos) return std::nullopt;
  const std::size_t valueAt = keyAt + key.size();
  // The value runs to the next quote as written, with no entities decoded.
  return std::string(element.substr(valueAt, element.find('"', valueAt) - valueAt));
}

namespace {

// Splits path data into command letters and numbers.
class PathTokens {
 public:
  explicit PathTokens(std::string_view data) : data_(data) {}

  // Separators are spaces and commas only, so other whitespace in path data stops the reading.
  bool AtEnd() {
    SkipSeparators();
    return at_ == data_.size();
  }
  bool NextIsCommand() {
    SkipSeparators();
    // VerticesOf asks this only after AtEnd has returned false, so at_ points at a character.
    return std::isalpha(static_cast<unsigned char>(data_[at_])) != 0;
  }
  char Command() { return NextIsCommand() ? data_[at_++] : throw std::runtime_error("no command"); }
  // Only integers are read: "1.5" gives 1 and leaves ".5", which the next Number rejects with a
  // throw.
  std::int64_t Number() {
    SkipSeparators();
    std::int64_t value = 0;
    const auto [end, error] =
        std::from_chars(data_.data() + at_, data_.data() + data_.size(), value);
    if (error != std::errc()) throw std::runtime_error("no number at " + std::to_string(at_));
    // Moves past the digits that from_chars consumed, so the next token starts after them.
    at_ = static_cast<std::size_t>(end - data_.data());
    return value;
  }

 private:
  void SkipSeparators() {
    while (at_ < data_.size() && (data_[at_] == ' ' || data_[at_] == ',')) ++at_;
  }

  std::string_view data_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<PathVertex> VerticesOf(std::string_view pathData) {
  std::vector<PathVertex> vertices;
  PathTokens tokens(pathData);
  std::int64_t x = 0, y = 0;
  // Data that opens with a number keeps command 0, which falls through to the throw below.
  char command = 0;
  while (!tokens.AtEnd()) {
    // Without a new letter the previous command repeats, which gives the implicit repeats.
    if (tokens.NextIsCommand()) command = tokens.Command();
    const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
    const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(command)));
    if (kind == 'h') {
      // A horizontal line changes x only and keeps y.
      x = tokens.Number() + (relative ? x : 0);
    } else if (kind == 'm' || kind == 'l') {
      const std::int64_t nextX = tokens.Number(), nextY = tokens.Number();
      x = nextX + (relative ? x : 0);
      y = nextY + (relative ? y : 0);
    } else {
      throw std::runtime_error(std::string("unexpected path command ") + command);
    }
    vertices.push_back({x, y, kind != 'm'});
    // "M1 2 3 4" gives (1,2) undrawn and then (3,4) drawn, because the second pair is read as L.
    if (kind == 'm') command = relative ? 'l' : 'L';  // pairs after a move are lines
  }
  return vertices;
}

std::vector<std::pair<std::int64_t, std::int64_t>> CellsPaintedBy(std::string_view pathData) {
  std::vector<std::pair<std::int64_t, std::int64_t>> cells;
  const auto vertices = VerticesOf(pathData);
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    const PathVertex& from = vertices[i - 1];
    const PathVertex& to = vertices[i];
    // A move draws nothing and only serves as the start of the next stroke.
    if (!to.drawn) continue;
    if (to.y != from.y || to.x < from.x) throw std::runtime_error("not a run along a row");
    // Columns from.x up to but not including to.x: "M2 5h3" paints (5,2), (5,3) and (5,4); a
    // stroke of zero length paints nothing.
    for (std::int64_t col = from.x; col < to.x; ++col) cells.emplace_back(to.y, col);
  }
  return cells;
}

std::string XmlProblemsIn(const std::string& file) {
  // With no xmllint configured, the empty text reports the file as having no problems.
  if (std::string_view(XMLLINT_PROGRAM).empty()) return "";
  const ProgramRun run = RunProgram(XMLLINT_PROGRAM, {"--noout", file});
  // On success xmllint's standard error, which holds any warnings, is returned as it is; a nonzero
  // status is put before that text.
  return run.exitStatus == 0 ? run.err : "exit " + std::to_string(run.exitStatus) + ": " + run.err;
}
