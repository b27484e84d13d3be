#include "MemoRowsQt.h"

#include "classlib/core/CodePage.h"
#include "classlib/forms/qt/Widgets.h"

std::string ShownRows(const MemoWidget& memo) {
  const MemoView& view = memo.View();
  std::string shown;
  Row row = view.Layout().RowAt(0);
  while (true) {
    shown += Cp1252ToUtf8(view.Text().substr(row.start, row.end - row.start));
    if (row.Last()) break;
    if (!row.Wrapped()) shown += '\n';
    row = view.Layout().RowAt(row.next);
  }
  return shown;
}
