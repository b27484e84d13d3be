#include "GenArguments.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The whole text as a number of type T, or none.
template <typename T>
std::optional<T> WholeNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int32_t> MazeSize(std::string_view text) {
  const auto size = WholeNumber<std::int32_t>(text);
  if (!size || *size < 1) return std::nullopt;
  return size;
}

std::optional<double> WallChance(std::string_view text) {
  const auto chance = WholeNumber<double>(text);
  if (!chance || !(*chance >= 0.0 && *chance <= 1.0)) return std::nullopt;
  return chance;
}

class GenArgumentParser {
 public:
  explicit GenArgumentParser(std::span<const char* const> args) : args_(args) {}

  std::variant<GenRequest, UsageError> Parse() {
    for (next_ = 0; next_ < args_.size();) {
      if (const auto error = TakeArgument()) return *error;
    }
    return Finish();
  }

 private:
  std::optional<UsageError> TakeArgument() {
    const std::string_view arg = args_[next_++];
    if (arg == "--help" || arg == "-h") return UsageError{};
    if (arg == "--perfect") {
      perfect_ = true;
    } else if (arg == "--seed") {
      const auto seed = WholeNumber<std::uint64_t>(OptionValue());
      if (!seed) return UsageError{"--seed takes a whole number from 0"};
      request_.seed = *seed;
    } else if (arg == "--walls") {
      const auto chance = WallChance(OptionValue());
      if (!chance) return UsageError{"--walls takes a chance from 0 to 1"};
      request_.wallChance = *chance;
      walls_ = true;
    } else if (arg.starts_with("--")) {
      return UsageError{"unknown option " + std::string(arg)};
    } else {
      sizes_.push_back(arg);
    }
    return std::nullopt;
  }

  std::string_view OptionValue() { return next_ < args_.size() ? args_[next_++] : ""; }

  std::variant<GenRequest, UsageError> Finish() {
    if (perfect_ && walls_) return UsageError{"--walls and --perfect exclude each other"};
    if (sizes_.size() != 2) return UsageError{"expected ROWS COLS"};
    const auto rows = MazeSize(sizes_[0]);
    const auto cols = MazeSize(sizes_[1]);
    if (!rows || !cols) return UsageError{"ROWS and COLS must be whole numbers from 1"};
    if (perfect_ && (*rows < 3 || *cols < 3)) {
      return UsageError{"a perfect maze needs ROWS and COLS of at least 3"};
    }
    // A perfect maze is carved in memory, and no solver takes more cells than this anyway.
    if (perfect_ && std::int64_t{*rows} * *cols > std::numeric_limits<std::int32_t>::max()) {
      return UsageError{"a perfect maze may have at most 2147483647 cells"};
    }
    request_.rows = *rows;
    request_.cols = *cols;
    request_.kind = perfect_ ? GenRequest::Kind::Perfect : GenRequest::Kind::RandomWalls;
    return request_;
  }

  std::span<const char* const> args_;
  std::size_t next_ = 0;
  GenRequest request_;
  std::vector<std::string_view> sizes_;
  bool perfect_ = false;
  bool walls_ = false;
};

}  // namespace

std::variant<GenRequest, UsageError> ParseGenArguments(std::span<const char* const> args) {
  return GenArgumentParser(args).Parse();
}
