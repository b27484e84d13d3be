/*
 * Sends one key press to the active window in a single SendInput batch, with any held modifier
 * going down before the key and up after it.
 */
#include "KeyboardInput.h"

#include <vector>

void PressKey(WORD key, WORD held) {
  std::vector<INPUT> inputs;
  // Appends one keyboard event; `up` picks the release flag, otherwise a press.
  const auto add = [&inputs](WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  if (held != 0) add(held, false);
  add(key, false);
  add(key, true);
  if (held != 0) add(held, true);
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}
