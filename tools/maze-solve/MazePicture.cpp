/*
 * Builds maze-solve's SVG picture as one string in a fixed order: header and title, a page
 * rectangle with the caption, the cell grid, then the trail and markers. OutcomeTitle supplies the
 * caption, and its length goes into LayOut, whose margins, caption band and sizes every later part
 * reads. Cells are sorted into wall, open and explored, and each kind becomes one run-length path.
 * The kind with the longest path data becomes a plain filled rectangle beneath the other two.
 * Later elements paint over earlier ones, so the order of the appends decides what shows.
 */
#include "MazePicture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "CellRunPath.h"
#include "OutcomeTitle.h"
#include "PictureLayout.h"
#include "SvgNumber.h"

namespace {

constexpr std::string_view kPageColour = "#ffffff";
constexpr std::string_view kInkColour = "#1f2933";
constexpr std::string_view kTrailColour = "#e8391d";
constexpr std::string_view kStartColour = "#159a49";
constexpr std::string_view kExitColour = "#6a1b9a";

// kCellKinds is the count of kinds and sizes both the style and run arrays.
enum CellKind { kWall, kOpen, kExplored, kCellKinds };

struct CellStyle {
  std::string_view id;
  std::string_view colour;
};

// Indexed by CellKind, so the entries must stay in the enum's order.
constexpr std::array<CellStyle, kCellKinds> kCellStyles = {{
    {"walls", "#263238"},
    {"open", "#f7f5ef"},
    {"explored", "#bcd9f2"},
}};

// A wall wins over any mark; an open cell counts as explored when the search marked it.
CellKind KindOf(const SearchedMaze& searched, std::int32_t row, std::int32_t col) {
  if (searched.maze[row][col] != 0) return kWall;
  return searched.marks[row][col] != 0 ? kExplored : kOpen;
}

// Splits each row into maximal runs of one kind, left to right, which is the order
// CellRunPath::Add requires. With no marks, the row 1 1 0 0 0 1 gives wall runs (0, 2) and (5, 1)
// and an open run (2, 3).
std::array<CellRunPath, kCellKinds> CellRuns(const SearchedMaze& searched) {
  std::array<CellRunPath, kCellKinds> runs;
  const std::int32_t cols = searched.maze.Cols();
  for (std::int32_t row = 0; row < searched.maze.Rows(); ++row) {
    std::int32_t col = 0;
    while (col < cols) {
      const std::int32_t first = col;
      const CellKind kind = KindOf(searched, row, col);
      while (col < cols && KindOf(searched, row, col) == kind) ++col;
      runs[kind].Add(row, first, col - first);
    }
  }
  return runs;
}

// Appends ` name="value"` for a number.
void AppendAttribute(std::string& svg, std::string_view name, std::int64_t value) {
  svg.append(" ").append(name).append("=\"");
  AppendInteger(svg, value);
  svg += '"';
}

void AppendFractionAttribute(std::string& svg, std::string_view name, double value) {
  svg.append(" ").append(name).append("=\"");
  AppendFraction(svg, value);
  svg += '"';
}

void AppendHeader(std::string& svg, const Layout& layout, std::string_view caption) {
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\"";
  // The pixel size is the layout's units times pixelsPerCell. The viewBox begins a margin to the
  // left and a margin plus the caption band above, so the grid keeps its top-left corner at 0,0.
  AppendAttribute(svg, "width", layout.Width() * layout.pixelsPerCell);
  AppendAttribute(svg, "height", layout.Height() * layout.pixelsPerCell);
  svg += " viewBox=\"";
  AppendInteger(svg, -layout.margin);
  svg += ' ';
  AppendInteger(svg, -layout.margin - layout.captionBand);
  svg += ' ';
  AppendInteger(svg, layout.Width());
  svg += ' ';
  AppendInteger(svg, layout.Height());
  svg += "\">\n<title>";
  svg += caption;  // plain words and digits: nothing to escape
  svg += "</title>\n";
}

void AppendPageAndCaption(std::string& svg, const Layout& layout, std::string_view caption) {
  svg += "<rect";
  AppendAttribute(svg, "x", -layout.margin);
  AppendAttribute(svg, "y", -layout.margin - layout.captionBand);
  AppendAttribute(svg, "width", layout.Width());
  AppendAttribute(svg, "height", layout.Height());
  svg.append(" fill=\"").append(kPageColour).append("\"/>\n");

  svg += "<text id=\"caption\"";
  AppendFractionAttribute(svg, "x", static_cast<double>(layout.cols) / 2);
  // The baseline sits in the middle of the caption band, lowered by 0.35 of the font size. With
  // margin 2, band 4 and size 2, that gives -2 - 2 + 0.7 = -3.3.
  const double baseline = static_cast<double>(-layout.margin) -
                          static_cast<double>(layout.captionBand) / 2 + layout.captionSize * 0.35;
  AppendFractionAttribute(svg, "y", baseline);
  AppendFractionAttribute(svg, "font-size", layout.captionSize);
  svg.append(" font-family=\"sans-serif\" text-anchor=\"middle\" fill=\"")
      .append(kInkColour)
      .append("\">")
      .append(caption)
      .append("</text>\n");
}

// The grid is filled with the colour that has the most runs and only the other two are drawn
// over it, which keeps the file smallest.
void AppendCells(std::string& svg, const Layout& layout, const SearchedMaze& searched) {
  const auto runs = CellRuns(searched);
  // max_element keeps the first of equal sizes, so a tie goes to the lower kind: walls, then open,
  // then explored.
  const auto longest = std::max_element(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
    return a.Data().size() < b.Data().size();
  });
  const auto background = static_cast<std::size_t>(longest - runs.begin());

  svg += "<rect id=\"grid\"";
  // The grid rectangle has no x or y, so it starts at 0,0 and covers exactly rows x cols units.
  AppendAttribute(svg, "width", layout.cols);
  AppendAttribute(svg, "height", layout.rows);
  svg.append(" fill=\"").append(kCellStyles[background].colour).append("\"/>\n");
  // Strokes one unit wide, shifted down half a unit, fill each run's row exactly; crispEdges asks
  // renderers not to antialias their edges.
  svg +=
      "<g transform=\"translate(0 0.5)\" fill=\"none\" stroke-width=\"1\" "
      "shape-rendering=\"crispEdges\">\n";
  for (std::size_t kind = 0; kind < runs.size(); ++kind) {
    // The background kind is already painted, and an empty path would add an element that draws
    // nothing.
    if (kind == background || runs[kind].Data().empty()) continue;
    svg.append("<path id=\"").append(kCellStyles[kind].id).append("\" stroke=\"");
    svg.append(kCellStyles[kind].colour).append("\" d=\"").append(runs[kind].Data());
    svg += "\"/>\n";
  }
  svg += "</g>\n";
}

// One step of the trail as a relative line: two numbers, each -1, 0 or 1, a blank before each
// one that has no minus sign to set it apart.
void AppendStep(std::string& svg, std::int64_t fromCol, std::int64_t fromRow, std::int64_t toCol,
                std::int64_t toRow) {
  // From (3, 4) a step to (4, 4) writes " 1 0", and a step back writes "-1 0", whose minus needs
  // no blank before it.
  for (const std::int64_t delta : {toCol - fromCol, toRow - fromRow}) {
    if (delta >= 0) svg += ' ';
    AppendInteger(svg, delta);
  }
}

// From the start cell through the report's cells and the last cell to the exit, a vertex in
// every cell's centre. Each step after the start is relative, a few characters whatever the
// size of the maze.
void AppendTrail(std::string& svg, const Layout& layout, const std::vector<PathEntry>& trail) {
  svg.append("<path id=\"trail\" fill=\"none\" stroke=\"").append(kTrailColour).append("\"");
  AppendFractionAttribute(svg, "stroke-width", layout.trailWidth);
  svg += " stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"M";
  // With no trail cells, the line starts at the last cell and draws only the diagonal step to the
  // exit.
  std::int64_t col = trail.empty() ? layout.cols - 1 : trail.front().col;
  std::int64_t row = trail.empty() ? layout.rows - 1 : trail.front().row;
  AppendInteger(svg, col);
  svg += ' ';
  AppendInteger(svg, row);
  svg += 'l';
  const auto stepTo = [&](std::int64_t nextCol, std::int64_t nextRow) {
    AppendStep(svg, col, row, nextCol, nextRow);
    col = nextCol;
    row = nextRow;
  };
  // The first trail cell is the absolute move, so relative steps begin with the second.
  for (std::size_t i = 1; i < trail.size(); ++i) stepTo(trail[i].col, trail[i].row);
  // The last cell follows the report's cells, and the exit lies one diagonal step beyond it.
  if (!trail.empty()) stepTo(layout.cols - 1, layout.rows - 1);
  stepTo(layout.cols, layout.rows);
  svg += "\"/>\n";
}

void AppendMarker(std::string& svg, const Layout& layout, std::string_view id, std::int64_t col,
                  std::int64_t row, std::string_view colour) {
  svg.append("<circle id=\"").append(id).append("\"");
  AppendAttribute(svg, "cx", col);
  AppendAttribute(svg, "cy", row);
  AppendFractionAttribute(svg, "r", layout.markerRadius);
  svg.append(" fill=\"").append(colour).append("\" stroke=\"").append(kPageColour).append("\"");
  // The page-coloured ring, a quarter of the radius wide, sets the marker off from the cells under
  // it.
  AppendFractionAttribute(svg, "stroke-width", layout.markerRadius / 4);
  svg += "/>\n";
}

// Points at cell centres: the group shifts whole cells by half a cell.
void AppendWayAndMarkers(std::string& svg, const Layout& layout, const SearchedMaze& searched) {
  svg += "<g transform=\"translate(0.5 0.5)\">\n";
  // A trail exists only when a way out was found; the markers come after it so they are drawn on
  // top.
  if (searched.trail) AppendTrail(svg, layout, *searched.trail);
  // Below two rows or columns the start lies outside the grid and no search was made.
  if (layout.rows >= 2 && layout.cols >= 2) AppendMarker(svg, layout, "start", 1, 1, kStartColour);
  // The exit marker is always drawn, at (cols, rows), diagonally beyond the grid's last corner.
  AppendMarker(svg, layout, "exit", layout.cols, layout.rows, kExitColour);
  svg += "</g>\n";
}

}  // namespace

// The caption is made first because the layout is sized from its length in characters.
std::string MazePicture(const SearchedMaze& searched) {
  const std::string caption = OutcomeTitle(searched);
  const Layout layout = LayOut(searched.maze.Rows(), searched.maze.Cols(), caption.size());
  std::string svg;
  AppendHeader(svg, layout, caption);
  AppendPageAndCaption(svg, layout, caption);
  AppendCells(svg, layout, searched);
  AppendWayAndMarkers(svg, layout, searched);
  svg += "</svg>\n";
  return svg;
}
