/*
 * Turns a Qt key event into a memo key action. The desktop's standard key sequences are tried
 * first, in table order, and the first sequence the event matches wins, so an earlier entry takes
 * precedence over a later one. A few plain keys that the standard list leaves unbound are then
 * checked by key code.
 */
#include "classlib/forms/qt/MemoKeys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <array>

namespace {

// Pairs one standard key sequence with the press it stands for in a memo.
struct Binding {
  QKeySequence::StandardKey standard;
  MemoKeyPress press;
};

// Entries for the selecting keys set extend, so the same MemoKey that moves the cursor also drags
// the selection along.
constexpr std::array kBindings = {
    Binding{QKeySequence::MoveToPreviousChar, {MemoKey::Left}},
    Binding{QKeySequence::MoveToNextChar, {MemoKey::Right}},
    Binding{QKeySequence::MoveToPreviousWord, {MemoKey::WordLeft}},
    Binding{QKeySequence::MoveToNextWord, {MemoKey::WordRight}},
    Binding{QKeySequence::MoveToPreviousLine, {MemoKey::Up}},
    Binding{QKeySequence::MoveToNextLine, {MemoKey::Down}},
    Binding{QKeySequence::MoveToPreviousPage, {MemoKey::PageUp}},
    Binding{QKeySequence::MoveToNextPage, {MemoKey::PageDown}},
    Binding{QKeySequence::MoveToStartOfLine, {MemoKey::RowStart}},
    Binding{QKeySequence::MoveToEndOfLine, {MemoKey::RowEnd}},
    Binding{QKeySequence::MoveToStartOfDocument, {MemoKey::TextStart}},
    Binding{QKeySequence::MoveToEndOfDocument, {MemoKey::TextEnd}},
    Binding{QKeySequence::SelectPreviousChar, {MemoKey::Left, true}},
    Binding{QKeySequence::SelectNextChar, {MemoKey::Right, true}},
    Binding{QKeySequence::SelectPreviousWord, {MemoKey::WordLeft, true}},
    Binding{QKeySequence::SelectNextWord, {MemoKey::WordRight, true}},
    Binding{QKeySequence::SelectPreviousLine, {MemoKey::Up, true}},
    Binding{QKeySequence::SelectNextLine, {MemoKey::Down, true}},
    Binding{QKeySequence::SelectPreviousPage, {MemoKey::PageUp, true}},
    Binding{QKeySequence::SelectNextPage, {MemoKey::PageDown, true}},
    Binding{QKeySequence::SelectStartOfLine, {MemoKey::RowStart, true}},
    Binding{QKeySequence::SelectEndOfLine, {MemoKey::RowEnd, true}},
    Binding{QKeySequence::SelectStartOfDocument, {MemoKey::TextStart, true}},
    Binding{QKeySequence::SelectEndOfDocument, {MemoKey::TextEnd, true}},
    Binding{QKeySequence::DeleteStartOfWord, {MemoKey::WordBackspace}},
    Binding{QKeySequence::DeleteEndOfWord, {MemoKey::WordDelete}},
    Binding{QKeySequence::Delete, {MemoKey::Delete}},
    Binding{QKeySequence::SelectAll, {MemoKey::SelectAll}},
    Binding{QKeySequence::Undo, {MemoKey::Undo}},
    Binding{QKeySequence::Redo, {MemoKey::Redo}},
};

}  // namespace

std::optional<MemoKeyPress> MemoKeyFor(const QKeyEvent& event) {
  for (const Binding& binding : kBindings) {
    if (event.matches(binding.standard)) return binding.press;
  }
  // The keypad flag is dropped so that keypad Enter and keypad keys compare as the plain keys do.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  switch (event.key()) {
    // Backspace takes a character back with Shift too, as in the desktop's other text boxes.
    case Qt::Key_Backspace:
      // Masking Shift lets Shift+Backspace reach here as NoModifier and count as Backspace.
      // Ctrl+Backspace fails the test unless an earlier standard sequence already took it.
      if ((modifiers & ~Qt::ShiftModifier) == Qt::NoModifier) return MemoKeyPress{MemoKey::Backspace};
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Shift+Return is also a plain Return; any other modifier leaves the key to the widget.
      if ((modifiers & ~Qt::ShiftModifier) == Qt::NoModifier) return MemoKeyPress{MemoKey::Return};
      break;
    // Redo has Ctrl+Y too wherever the desktop's bindings leave it free.
    case Qt::Key_Y:
      // The test is an exact comparison, so Ctrl+Shift+Y is not Redo here.
      if (modifiers == Qt::ControlModifier) return MemoKeyPress{MemoKey::Redo};
      break;
    default:
      break;
  }
  // No action: the widget goes on to try the key as typed text or hands it to the frame.
  return std::nullopt;
}
