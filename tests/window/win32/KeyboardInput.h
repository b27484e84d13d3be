#pragma once

#include <windows.h>

// Keys pressed at the keyboard, as a user presses them: they go to the active window.

// Presses and lets go `key`, with `held` (VK_SHIFT, VK_CONTROL, ...) held down around it when
// one is given.
void PressKey(WORD key, WORD held = 0);
