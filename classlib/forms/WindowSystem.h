#pragma once

#include <string>

class TForm;

// What the application object asks of the window system it runs on.

// The running program's file, as a path with "/" between its parts, in UTF-8.
std::string ExecutablePath();

// Gives the program's windows the application icon, when the program carries one.
void UseApplicationIcon();

// Shows `main` with `showCommand` and handles events until it is closed.
void RunUntilClosed(TForm& main, int showCommand);

// Lets go of the mouse, should a control hold it when an event handler fails.
void ReleaseMouseCapture();
