// The window's scrolling: scroll bars that show when the client area is smaller than the
// controls' extent, and move the controls as they are dragged, clicked or turned by the wheel.

#include <windows.h>

#include <algorithm>

#include "classlib/forms/win32/Widgets.h"

namespace {

// A click on a scroll bar's arrow moves this far, at 96 DPI.
constexpr int kDesignedLine = 16;

// The offset along a bar: across or down.
LONG& Along(POINT& offset, int bar) { return bar == SB_HORZ ? offset.x : offset.y; }

SIZE ClientSize(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  return {client.right, client.bottom};
}

}  // namespace

SIZE FormWindow::Extent() const {
  SIZE extent{};
  for (const auto& [id, control] : controls_) {
    const Bounds bounds = Scaled(control.designed, dpi_);
    extent.cx = std::max<LONG>(extent.cx, bounds.left + bounds.width);
    extent.cy = std::max<LONG>(extent.cy, bounds.top + bounds.height);
  }
  return extent;
}

// A bar that shows or hides changes the client area, and so maybe the other bar: they are set
// until the client area stays as it is. The system hides a bar whose page holds its range.
void FormWindow::UpdateScrollBars() {
  if (updatingScrollBars_ || handle_ == nullptr) return;
  updatingScrollBars_ = true;
  const SIZE extent = Extent();
  SIZE client = ClientSize(handle_);
  for (int round = 0; round < 3; ++round) {
    for (const int bar : {SB_HORZ, SB_VERT}) {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
      info.nMax = std::max<LONG>((bar == SB_HORZ ? extent.cx : extent.cy) - 1, 0);
      info.nPage = static_cast<UINT>(std::max<LONG>(bar == SB_HORZ ? client.cx : client.cy, 0));
      info.nPos = Along(scrolled_, bar);
      ::SetScrollInfo(handle_, bar, &info, TRUE);
    }
    const SIZE now = ClientSize(handle_);
    if (now.cx == client.cx && now.cy == client.cy) break;
    client = now;
  }
  updatingScrollBars_ = false;
  // A larger client area may leave less to scroll.
  ScrollTo(scrolled_);
}

// Within the room there is to scroll; the controls move by what the offset changes.
void FormWindow::ScrollTo(POINT offset) {
  const SIZE extent = Extent();
  const SIZE client = ClientSize(handle_);
  offset.x = std::clamp<LONG>(offset.x, 0, std::max<LONG>(extent.cx - client.cx, 0));
  offset.y = std::clamp<LONG>(offset.y, 0, std::max<LONG>(extent.cy - client.cy, 0));
  if (offset.x == scrolled_.x && offset.y == scrolled_.y) return;
  scrolled_ = offset;
  LayOut();
  ::SetScrollPos(handle_, SB_HORZ, scrolled_.x, TRUE);
  ::SetScrollPos(handle_, SB_VERT, scrolled_.y, TRUE);
  ::InvalidateRect(handle_, nullptr, TRUE);
}

void FormWindow::ScrollBy(int bar, int distance) {
  POINT offset = scrolled_;
  Along(offset, bar) += distance;
  ScrollTo(offset);
}

void FormWindow::FollowScrollBar(int bar, WORD request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  if (!::GetScrollInfo(handle_, bar, &info)) return;
  const int line = Scaled(kDesignedLine, dpi_);
  const int page = std::max(static_cast<int>(info.nPage) - line, line);
  POINT offset = scrolled_;
  LONG& along = Along(offset, bar);
  switch (request) {
    case SB_LINEUP:
      along -= line;
      break;
    case SB_LINEDOWN:
      along += line;
      break;
    case SB_PAGEUP:
      along -= page;
      break;
    case SB_PAGEDOWN:
      along += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      along = info.nTrackPos;
      break;
    case SB_TOP:
      along = 0;
      break;
    case SB_BOTTOM:
      along = info.nMax;
      break;
    default:
      return;
  }
  ScrollTo(offset);
}

bool FormWindow::ScrollByKey(WPARAM key) {
  switch (key) {
    case VK_PRIOR:
      FollowScrollBar(SB_VERT, SB_PAGEUP);
      return true;
    case VK_NEXT:
      FollowScrollBar(SB_VERT, SB_PAGEDOWN);
      return true;
    case VK_HOME:
      FollowScrollBar(SB_VERT, SB_TOP);
      return true;
    case VK_END:
      FollowScrollBar(SB_VERT, SB_BOTTOM);
      return true;
    default:
      return false;
  }
}

// A notch of the wheel (120) scrolls as many lines as the system asks for, or a page.
void FormWindow::Wheel(int bar, int delta) {
  UINT linesANotch = 3;
  ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &linesANotch, 0);
  const SIZE client = ClientSize(handle_);
  const int line = Scaled(kDesignedLine, dpi_);
  const int perNotch = linesANotch == WHEEL_PAGESCROLL
                           ? static_cast<int>(bar == SB_HORZ ? client.cx : client.cy)
                           : static_cast<int>(linesANotch) * line;
  int& remainder = wheelRemainder_[bar == SB_HORZ ? 0 : 1];
  remainder += delta;
  const int notches = remainder / WHEEL_DELTA;
  remainder -= notches * WHEEL_DELTA;
  // Turning the wheel away from the user scrolls up, tilting it right scrolls right.
  if (notches != 0) ScrollBy(bar, bar == SB_HORZ ? notches * perNotch : -notches * perNotch);
}

// The least scrolling that shows the whole control, or its top left corner when it is larger
// than the client area.
void FormWindow::ScrollIntoView(HWND control) {
  if (control == nullptr || ::GetParent(control) != handle_ || ::IsIconic(handle_)) return;
  RECT place{};
  ::GetWindowRect(control, &place);
  ::MapWindowPoints(nullptr, handle_, reinterpret_cast<POINT*>(&place), 2);
  const SIZE client = ClientSize(handle_);
  const auto needed = [](LONG start, LONG end, LONG size) -> LONG {
    if (end > size) return std::min(end - size, start);
    return start < 0 ? start : 0;
  };
  ScrollBy(SB_HORZ, needed(place.left, place.right, client.cx));
  ScrollBy(SB_VERT, needed(place.top, place.bottom, client.cy));
}
