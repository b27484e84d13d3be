/*
 * Turns maze-gen's arguments into a GenRequest, or into an answer that ends the run.
 * ScanCommandLine first sorts the arguments against kGenOptions. A fresh GenArgumentReader then
 * takes each option in the order given, filling its request and remembering which mode flags
 * appeared. It checks the operands only after all options are known, so that a clash between modes
 * and the limits for a perfect maze are judged together. The first problem found becomes the
 * answer through WrongCommandLine.
 */
#include "GenArguments.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace {

constexpr KnownOption kGenOptions[] = {{"--seed", true}, {"--walls", true}, {"--perfect"}};

// The whole text as a number of type T, or none.
template <typename T>
std::optional<T> WholeNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed. "12x" stops at the x and gives none, as do an empty text, a
  // value out of T's range, and a leading plus, which from_chars does not accept.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int32_t> MazeSize(std::string_view text) {
  const auto size = WholeNumber<std::int32_t>(text);
  // Zero and negatives are refused here; values beyond int32 were already refused by the parse.
  if (!size || *size < 1) return std::nullopt;
  return size;
}

std::optional<double> WallChance(std::string_view text) {
  const auto chance = WholeNumber<double>(text);
  // Written as a negated range test so that a parsed "nan", which fails both comparisons, is
  // refused too.
  if (!chance || !(*chance >= 0.0 && *chance <= 1.0)) return std::nullopt;
  return chance;
}

class GenArgumentReader {
 public:
  std::variant<GenRequest, CommandLineAnswer> Read(const ScannedCommandLine& scanned) {
    for (const GivenOption& option : scanned.options) {
      // Parsing stops at the first bad option; the options after it and the operands are never
      // read.
      if (auto problem = Take(option)) return std::move(*problem);
    }
    return Finish(scanned.operands);
  }

 private:
  std::optional<CommandLineAnswer> Take(const GivenOption& option) {
    if (option.name == "--perfect") {
      perfect_ = true;
    } else if (option.name == "--seed") {
      // For an unsigned type, from_chars refuses a minus sign, so "-1" gives this error rather
      // than wrapping round.
      const auto seed = WholeNumber<std::uint64_t>(option.value);
      if (!seed) return WrongCommandLine("--seed takes a whole number from 0");
      request_.seed = *seed;
    } else {
      // Every name other than --perfect and --seed is taken as --walls, the only other entry in
      // kGenOptions.
      const auto chance = WallChance(option.value);
      if (!chance) return WrongCommandLine("--walls takes a chance from 0 to 1");
      request_.wallChance = *chance;
      // Needed because wallChance alone cannot tell an explicit --walls 0.3 from the default. A
      // repeated option simply overwrites the earlier value.
      walls_ = true;
    }
    return std::nullopt;
  }

  std::variant<GenRequest, CommandLineAnswer> Finish(const std::vector<std::string_view>& sizes) {
    // Checked here rather than in Take, so the clash is found whichever of the two options comes
    // first.
    if (perfect_ && walls_) return WrongCommandLine("--walls and --perfect exclude each other");
    if (sizes.size() != 2) return WrongCommandLine("expected ROWS COLS");
    const auto rows = MazeSize(sizes[0]);
    const auto cols = MazeSize(sizes[1]);
    if (!rows || !cols) return WrongCommandLine("ROWS and COLS must be whole numbers from 1");
    // Below 3 there is no room for the odd-numbered rooms inside the closed border.
    if (perfect_ && (*rows < 3 || *cols < 3)) {
      return WrongCommandLine("a perfect maze needs ROWS and COLS of at least 3");
    }
    // A perfect maze is carved in memory, and no solver takes more cells than this anyway.
    if (perfect_ && std::int64_t{*rows} * *cols > std::numeric_limits<std::int32_t>::max()) {
      // The product is taken in int64 so it cannot overflow. For example, 46341 x 46341 gives
      // 2147488281 cells and is refused, while 46340 x 46341 gives 2147441940 and passes.
      return WrongCommandLine("a perfect maze may have at most 2147483647 cells");
    }
    request_.rows = *rows;
    request_.cols = *cols;
    // Without --perfect the maze is random walls, with or without an explicit --walls.
    request_.kind = perfect_ ? GenRequest::Kind::Perfect : GenRequest::Kind::RandomWalls;
    return request_;
  }

  GenRequest request_;
  bool perfect_ = false;
  bool walls_ = false;
};

}  // namespace

// Any answer from the scanner is passed through as it stands; only a clean scan reaches the
// reader.
std::variant<GenRequest, CommandLineAnswer> ParseGenArguments(std::span<const char* const> args) {
  const auto scanned = ScanCommandLine(args, kGenOptions);
  if (const auto* answer = std::get_if<CommandLineAnswer>(&scanned)) return *answer;
  return GenArgumentReader().Read(std::get<ScannedCommandLine>(scanned));
}
