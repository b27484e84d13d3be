/*
 * Reads a Qt memo widget's shown rows through its view's layout.
 */
#include "MemoRowsQt.h"

#include "MemoRows.h"
#include "classlib/forms/qt/Widgets.h"

std::string ShownRows(const MemoWidget& memo) { return RowsOf(memo.View()); }
