#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Drives the window program from outside, as a user and a screen reader would: starts it,
// finds its windows, reads what they show and hands them clicks and keys.

// Waits until `condition` holds, or for `timeout`; gives whether it held.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds timeout = std::chrono::seconds(20));

// A window's place: for a control in its parent's client area, for a window on the screen.
struct Place {
  int left;
  int top;
  int width;
  int height;
  bool operator==(const Place&) const = default;
  friend void PrintTo(const Place& p, std::ostream* out) {
    *out << "{" << p.left << ", " << p.top << ", " << p.width << ", " << p.height << "}";
  }
};

std::string ClassOf(HWND window);
// The window's text as it shows it (UTF-16 made UTF-8).
std::string TextOf(HWND window);
void SetTextOf(HWND window, const std::string& utf8);
// The width the first `characters` characters of an edit control's text take in it, in pixels.
int TextWidthIn(HWND edit, int characters);
// The width `text` (UTF-8) takes in the system's default GUI font, in pixels.
int TextWidthInGuiFont(const std::string& text);
Place PlaceOf(HWND window);
// Where an edit control's selection starts and ends.
std::pair<int, int> SelectionOf(HWND edit);

// The program started in `workingDirectory` with a show command, as a shortcut or another
// program starts it, and its main window found.
class ProgramWindow {
 public:
  ProgramWindow(const std::string& program, const std::string& workingDirectory,
                WORD showCommand = SW_SHOWNORMAL);
  ~ProgramWindow();
  ProgramWindow(const ProgramWindow&) = delete;
  ProgramWindow& operator=(const ProgramWindow&) = delete;

  HWND Window() const noexcept { return window_; }
  // The window's controls in their order among its children, which is the tab order.
  std::vector<HWND> Controls() const;
  HWND Control(int index) const { return Controls().at(static_cast<std::size_t>(index)); }
  // The control with the keyboard focus, if any.
  HWND Focus() const;

  // Clicks a button, by the message a click sends it; returns at once.
  void Click(HWND button) const;
  // Presses and lets go a key at the keyboard (with Shift, when asked). The program takes the
  // keys in turn, but maybe after this returns.
  void PressKey(WORD key, bool withShift = false) const;
  // Clicks the left mouse button at a point of the screen.
  void ClickAtScreen(POINT point) const;
  // Presses and lets go a key with Ctrl held.
  void PressWithControl(WORD key) const;
  // Types characters (UTF-8) at the keyboard, whatever its layout.
  void Type(const std::string& utf8) const;

  // The program's message box, once one shows; null when none comes.
  HWND WaitForBox() const;

  // Asks the window to close and gives the program's exit code once it ends (-1 if it does not).
  int CloseAndWait();

 private:
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
};

// What a message box shows, read from its own controls.
struct BoxContent {
  std::string title;
  std::string text;
  std::vector<std::string> buttons;
  bool errorIcon = false;  // its icon is drawn as the system's error icon
};

BoxContent ReadBox(HWND box);
// The control that shows a box's message.
HWND MessageOf(HWND box);
// A window's place on the screen.
RECT ScreenRectOf(HWND window);
// The clipboard's text (UTF-16 made UTF-8), or "-" when it holds none.
std::string ClipboardText();
void EmptyTheClipboard();
// Presses the box's OK button and waits until the box is gone.
bool CloseBox(HWND box);
