#pragma once

#include <windows.h>

#include <optional>

#include "classlib/core/MemoView.h"

// What a key pressed in a memo does, by Windows' bindings: a step of the memo's view, or one
// of the edit menu's commands, or moving on to the next control.
struct MemoKeyAction {
  enum class Kind { Press, Copy, Cut, Paste, NextControl };
  Kind kind = Kind::Press;
  MemoKey key = MemoKey::Left;
  bool extend = false;  // with Shift: the selection follows; for NextControl, backwards
};

struct KeyModifiers {
  bool control = false;
  bool shift = false;
  bool alt = false;
};

// The key's action, or none for a key the memo leaves to others (or to WM_CHAR, as typed text).
std::optional<MemoKeyAction> MemoKeyActionFor(WPARAM virtualKey, KeyModifiers modifiers);

// The modifiers held down as the key being handled was pressed.
KeyModifiers HeldModifiers();
