#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reads back what the tests need of maze-solve's pictures, independently of how they are made.

// The value of `attribute` on the element whose id is `id`; none when there is no such element
// or it lacks the attribute.
std::optional<std::string> AttributeOf(std::string_view svg, std::string_view id,
                                       std::string_view attribute);

struct PathVertex {
  std::int64_t x;
  std::int64_t y;
  bool drawn;  // reached by a line, not by a move
};

// Every point that path data of M, m, L, l, H and h commands (implicit repeats included) visits.
std::vector<PathVertex> VerticesOf(std::string_view pathData);

// The cells, as (row, column), that a path of horizontal strokes through the middle of rows
// paints, the rows being given at their top edge.
std::vector<std::pair<std::int64_t, std::int64_t>> CellsPaintedBy(std::string_view pathData);

// What xmllint finds wrong with the file as XML: nothing when it is well-formed. Where the
// tests run under Wine there is no xmllint for them to start; nothing is found there, and the
// pictures are instead compared byte for byte with the ones the tests check at home.
std::string XmlProblemsIn(const std::string& file);
