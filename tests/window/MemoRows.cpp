/*
 * Joins the rows a memo's layout gives into one UTF-8 string, and builds what its held text should
 * give, for tests to compare.
 */
#include "MemoRows.h"

#include "classlib/core/CodePage.h"
#include "classlib/core/MemoView.h"
#include "classlib/core/TextSteps.h"

std::string RowsOf(const MemoView& view) {
  std::string shown;
  Row row = view.Layout().RowAt(0);
  while (true) {
    shown += Cp1252ToUtf8(view.Text().substr(row.start, row.end - row.start));
    if (row.Last()) break;
    // Only a row ended by a line break adds one; the last row adds none.
    if (!row.Wrapped()) shown += '\n';
    row = view.Layout().RowAt(row.next);
  }
  return shown;
}

std::string AsShownRows(std::string_view held) {
  std::string rows;
  rows.reserve(held.size());
  for (std::size_t pos = 0; pos < held.size();) {
    const std::size_t breakLength = BreakLengthAt(held, pos);
    // A break of any length becomes a single '\n'.
    rows += breakLength > 0 ? '\n' : held[pos];
    pos += breakLength > 0 ? breakLength : 1;
  }
  return Cp1252ToUtf8(rows);
}
