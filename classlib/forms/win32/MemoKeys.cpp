/*
 * Turns a virtual key and its modifiers into a memo action by Windows' bindings. Alt is settled
 * first, then navigation and edit keys, then Ctrl with a letter. HeldModifiers reads the
 * modifiers' state as of the message being handled.
 */
#include "classlib/forms/win32/MemoKeys.h"

namespace {

using Kind = MemoKeyAction::Kind;

MemoKeyAction Press(MemoKey key, bool extend = false) { return {Kind::Press, key, extend}; }
// The key is not used for commands, so it is always Left.
MemoKeyAction Command(Kind kind) { return {kind, MemoKey::Left, false}; }

// GetKeyState sets the high bit while the key is down.
bool IsDown(int virtualKey) { return (::GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

std::optional<MemoKeyAction> MemoKeyActionFor(WPARAM virtualKey, KeyModifiers held) {
  // With Alt, the keys are the window's (its menu, its mnemonics), and Ctrl with Alt is AltGr,
  // which types characters; only Alt+Backspace, undo in the system's text boxes, is the memo's.
  if (held.alt) {
    if (virtualKey == VK_BACK && !held.control) return Press(MemoKey::Undo);
    return std::nullopt;
  }
  const bool control = held.control;
  const bool shift = held.shift;
  switch (virtualKey) {
    case VK_LEFT:
      return Press(control ? MemoKey::WordLeft : MemoKey::Left, shift);
    case VK_RIGHT:
      return Press(control ? MemoKey::WordRight : MemoKey::Right, shift);
    case VK_UP:
      return Press(MemoKey::Up, shift);
    case VK_DOWN:
      return Press(MemoKey::Down, shift);
    case VK_HOME:
      return Press(control ? MemoKey::TextStart : MemoKey::RowStart, shift);
    case VK_END:
      return Press(control ? MemoKey::TextEnd : MemoKey::RowEnd, shift);
    case VK_PRIOR:
      return Press(MemoKey::PageUp, shift);
    case VK_NEXT:
      return Press(MemoKey::PageDown, shift);
    case VK_BACK:
      return Press(control ? MemoKey::WordBackspace : MemoKey::Backspace);
    case VK_DELETE:
      // Shift+Delete cuts, Ctrl+Insert copies and Shift+Insert pastes, but only when the other
      // modifier is not held. Otherwise Delete deletes and Insert falls through.
      if (shift && !control) return Command(Kind::Cut);
      return Press(control ? MemoKey::WordDelete : MemoKey::Delete);
    case VK_INSERT:
      if (control && !shift) return Command(Kind::Copy);
      if (shift && !control) return Command(Kind::Paste);
      break;
    case VK_TAB:
      // Ctrl+Tab falls through and ends as no action.
      if (!control) return MemoKeyAction{Kind::NextControl, MemoKey::Left, shift};
      break;
    default:
      break;
  }
  // Letter keys' virtual codes are their uppercase characters.
  if (!control) return std::nullopt;
  switch (virtualKey) {
    case 'A':
      return Press(MemoKey::SelectAll);
    case 'C':
      return Command(Kind::Copy);
    case 'X':
      return Command(Kind::Cut);
    case 'V':
      return Command(Kind::Paste);
    case 'Z':
      return Press(shift ? MemoKey::Redo : MemoKey::Undo);
    case 'Y':
      return Press(MemoKey::Redo);
    default:
      return std::nullopt;
  }
}

// Listed in the order of KeyModifiers' fields: control, shift, alt.
KeyModifiers HeldModifiers() { return {IsDown(VK_CONTROL), IsDown(VK_SHIFT), IsDown(VK_MENU)}; }
