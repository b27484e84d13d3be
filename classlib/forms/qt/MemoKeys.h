#pragma once

#include <optional>

#include "classlib/core/MemoView.h"

class QKeyEvent;

// What a key pressed in a memo does there, by the desktop's own key bindings: none for a key
// that moves or edits nothing (typed text and the clipboard's keys are the widget's to take).
struct MemoKeyPress {
  MemoKey key;
  bool extend = false;  // the selection is dragged along
};

std::optional<MemoKeyPress> MemoKeyFor(const QKeyEvent& event);
